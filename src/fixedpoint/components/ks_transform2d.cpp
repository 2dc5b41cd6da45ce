/*
 * Keeps an object's fixed-point pose and carries it between the scene transform, the stored fields
 * and the collider's body. Initialize finds the collider, takes the scene's pose where the stored
 * one does not count, and pushes the result into the body. From then on the getters read the body
 * if there is one, and the fields otherwise. UpdateMe carries the state back to the scene,
 * directly or smoothed.
 */
#include "fixedpoint/components/ks_transform2d.h"

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/lockstep/state_tracker.h"
#include "platform/scene/time.h"

namespace lumen::Keelson {

using namespace KeelsonExtensions;

IBody2D* KSTransform2D::Body() const { return ksCollider ? ksCollider->Body() : nullptr; }

KSVector2 KSTransform2D::position() const {
  const WorldLock lock;
  const IBody2D* body = Body();
  // The body sits at the shape's centre, not at the object's origin. With a scaled centre of (0,
  // 1), an object at (3, 0) has its body at (3, 1), and the offset is taken off again here.
  return body ? body->KSPosition() - ksCollider->ScaledCenter() : _position;
}

void KSTransform2D::SetPosition(KSVector2 value) {
  const WorldLock lock;
  _position = value;
  // Keeps OnCreate and an unforced Initialize from overwriting this value with the scene's.
  _serialized = true;
  if (IBody2D* body = Body()) body->SetKSPosition(value + ksCollider->ScaledCenter());
}

FP KSTransform2D::rotation() const {
  const WorldLock lock;
  const IBody2D* body = Body();
  return body ? body->KSOrientation() * FP::Rad2Deg : _rotation;
}

void KSTransform2D::SetRotation(FP degrees) {
  const WorldLock lock;
  _rotation = degrees;
  _serialized = true;
  if (IBody2D* body = Body()) body->SetKSOrientation(degrees * FP::Deg2Rad);
}

void KSTransform2D::SetPose(const KSVector& position, const KSQuaternion& rotation) {
  SetPosition({position.x, position.y});
  // Only the turn about z is kept, as position.z is dropped above.
  SetRotation(ToQuaternion(rotation).EulerAngles().z);
}

// Others may ask for the position before this component starts, and on a hidden object it never does.
void KSTransform2D::OnCreate() {
  if (!_serialized) UpdateEditMode();
}

void KSTransform2D::OnStart() {
  Initialize(false);
  rb = object().Get<KSRigidBody2D>();
}

void KSTransform2D::Initialize(bool force) {
  if (initialized_ && !force) return;
  ksCollider = object().Get<KSCollider2D>();
  if (const SceneObject* parent = object().Parent()) ksParent = parent->Get<KSTransform2D>();

  // A disabled transform's object (a potted ball) is moved at the pace of the frames, which differs between
  // players.
  if (!_serialized || (force && IsEnabled())) UpdateEditMode();
  // Without a collider the pose lives only in these fields, so the tracker has to record them.
  if (!ksCollider) StateTracker::AddTracking(*this);
  // Not a mere self-assignment: the setters push the stored pose into the body of the collider
  // just found.
  SetPosition(_position);
  SetRotation(_rotation);
  initialized_ = true;
}

void KSTransform2D::UpdateEditMode() {
  _position = ToKSVector2(transform().Position());
  _rotation = transform().EulerAngles().z;
  _scale = ToKSVector(transform().LocalScale());
}

void KSTransform2D::UpdateMe() {
  Initialize(false);
  if (IsEnabled()) UpdatePlayMode();
}

void KSTransform2D::UpdatePlayMode() {
  if (rb && rb->interpolation != KSRigidBody2D::InterpolateMode::None) return GlideTowardsState();
  transform().SetPosition(ToVector(position()));
  transform().SetEulerAngles({0, 0, rotation().AsFloat()});
  transform().SetLocalScale(ToVector(_scale));
}

void KSTransform2D::GlideTowardsState() {
  // At a frame of 0.02 seconds the fraction is 0.2, so a fifth of the remaining way is covered.
  const float fraction = Time::Delta() * DELTA_TIME_FACTOR;
  if (rb->interpolation == KSRigidBody2D::InterpolateMode::Interpolate) {
    transform().SetPosition(Lerp(transform().Position(), ToVector(position()), fraction));
  } else {
    // Aims ahead of the state: a velocity of 2 over 0.02 seconds leads by 0.4. Reading the
    // velocity throws if the rigid body has no collider.
    transform().SetPosition(
        ToVector(position() + rb->velocity() * FP(Time::Delta()) * FP(DELTA_TIME_FACTOR)));
  }
  transform().SetRotation(
      Lerp(transform().Rotation(), Quaternion::Euler({0, 0, rotation().AsFloat()}), fraction));
  transform().SetLocalScale(Lerp(transform().LocalScale(), ToVector(_scale), fraction));
}

std::span<const MemberInfo> KSTransform2D::Members() const {
  constexpr auto kTracked = MemberInfo::Mark::addTracking;
  static const MemberInfo members[] = {MemberInfo::Field("_position", &KSTransform2D::_position, kTracked),
                                       MemberInfo::Field("_rotation", &KSTransform2D::_rotation, kTracked),
                                       MemberInfo::Field("_scale", &KSTransform2D::_scale, kTracked)};
  return members;
}

}  // namespace lumen::Keelson
