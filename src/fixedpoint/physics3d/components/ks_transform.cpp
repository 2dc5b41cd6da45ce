/*
 * Gives an object one fixed-point pose, whether a body holds it or the transform's own fields do.
 * Getters ask the collider's body first and fall back to the fields; SetPosition and SetRotation
 * write both, and the other moves and turns end in those two. The scene's pose is taken once,
 * before the first such write, and from then on OnFrame only copies the pose outwards to the scene
 * transform.
 */
#include "fixedpoint/physics3d/components/ks_transform.h"

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/lockstep/state_tracker.h"
#include "fixedpoint/physics3d/components/ks_collider.h"
#include "fixedpoint/physics3d/components/ks_rigid_body.h"
#include "platform/scene/time.h"

namespace lumen::Keelson {

using namespace KeelsonExtensions;

KSCollider* KSTransform::ksCollider() const { return object().Get<KSCollider>(); }

Physics3D::RigidBody* KSTransform::Body() const { return ksCollider() ? ksCollider()->Body() : nullptr; }

KSVector KSTransform::position() const {
  const auto* body = Body();
  // A body's position is its centre. With a centre 1 up and a scale of 2, a body at height 5 means
  // an object at height 3. SetPosition adds the same offset, so the two must change together.
  return body ? body->position - ksCollider()->ScaledCenter() : _position;
}

void KSTransform::SetPosition(const KSVector& value) {
  // Comes before the write: a first adoption after it would replace the new value with the
  // scene's.
  AdoptScenePose();
  _position = value;
  if (auto* body = Body()) body->SetPosition(value + ksCollider()->ScaledCenter());
}

KSQuaternion KSTransform::rotation() const {
  const auto* body = Body();
  return body ? KSQuaternion::CreateFromMatrix(body->orientation) : _rotation;
}

void KSTransform::SetRotation(const KSQuaternion& value) {
  AdoptScenePose();
  _rotation = value;
  if (auto* body = Body()) body->SetOrientation(KSMatrix::CreateFromQuaternion(value));
}

void KSTransform::SetPose(const KSVector& position, const KSQuaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

KSVector KSTransform::ToWorldAxes(const KSVector& local) const {
  return KSVector::Transform(local, KSMatrix::CreateFromQuaternion(rotation()));
}

void KSTransform::LookAt(const KSVector& target) {
  SetRotation(KSQuaternion::CreateFromMatrix(KSMatrix::CreateFromLookAt(position(), target)));
}

void KSTransform::Translate(const KSVector& translation, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? ToWorldAxes(translation) : translation));
}

void KSTransform::Translate(const KSVector& translation, const KSTransform& relativeTo) {
  Translate(relativeTo.ToWorldAxes(translation), Space::World);
}

void KSTransform::Turn(const KSQuaternion& turn, Space relativeTo) {
  // The order of the factors picks the axes: a turn on the right is about the object's own axes,
  // one on the left about the world's.
  KSQuaternion turned = relativeTo == Space::Self ? rotation() * turn : turn * rotation();
  // Keeps rounding errors from piling up over many small turns.
  turned.Normalize();
  SetRotation(turned);
}

void KSTransform::Rotate(const KSVector& eulerAngles, Space relativeTo) {
  Turn(KSQuaternion::Euler(eulerAngles), relativeTo);
}

void KSTransform::Rotate(const KSVector& axis, FP angle, Space relativeTo) {
  Turn(KSQuaternion::AngleAxis(angle, axis), relativeTo);
}

void KSTransform::RotateAround(const KSVector& point, const KSVector& axis, FP angle) {
  // Swings the offset from the point, not the position itself: from x = 3 around x = 1, half a
  // turn about y takes the offset 2 to -2 and the object to x = -1. The matrix takes radians, the
  // quaternion in Rotate degrees.
  SetPosition(point +
              KSVector::Transform(position() - point, KSMatrix::AngleAxis(angle * FP::Deg2Rad, axis)));
  Rotate(axis, angle);
}

void KSTransform::AdoptScenePose() {
  // Sets the flag and returns its old value in one go, so the lines below run only once.
  if (std::exchange(_serialized, true)) return;
  _position = ToKSVector(transform().Position());
  _rotation = ToKSQuaternion(transform().Rotation());
  _scale = ToKSVector(transform().LocalScale());
}

void KSTransform::Initialize() {
  if (std::exchange(initialized_, true)) return;
  if (const SceneObject* parent = object().Parent()) ksParent = parent->Get<KSTransform>();
  AdoptScenePose();
  // Beside a collider the pose lives in the body, so only a transform without one registers its
  // own fields for tracking.
  if (!ksCollider()) StateTracker::AddTracking(*this);
}

void KSTransform::PlaceBody(Physics3D::RigidBody& body, const KSVector& scaledCenter) {
  AdoptScenePose();
  // Reads the field and not position(), which would ask the collider for the very body that is
  // still being made.
  body.SetPosition(_position + scaledCenter);
  body.SetOrientation(KSMatrix::CreateFromQuaternion(_rotation));
}

void KSTransform::OnFrame() {
  using enum KSRigidBody::InterpolateMode;
  const KSRigidBody* rb = object().Get<KSRigidBody>();
  const auto mode = rb ? rb->interpolation : None;
  // Also the path without a KSRigidBody, so rb is set wherever it is used below.
  if (mode == None) {
    transform().SetPosition(ToVector(position()));
    transform().SetRotation(ToQuaternion(rotation()));
    transform().SetLocalScale(ToVector(_scale));
    return;
  }
  // A frame of 0.02 s gives 0.02 * 10 = 0.2, so a fifth of the remaining gap is closed.
  const float fraction = Time::Delta() * DELTA_TIME_FACTOR;
  // Extrapolating does not blend but shows the position ahead of the body: at 0.02 s a frame and a
  // speed of 5, by 5 * 0.02 * 10 = 1.
  transform().SetPosition(mode == Interpolate ? Lerp(transform().Position(), ToVector(position()), fraction)
                                              : ToVector(position() + rb->velocity() * FP(Time::Delta()) *
                                                                          FP(DELTA_TIME_FACTOR)));
  transform().SetRotation(Lerp(transform().Rotation(), ToQuaternion(rotation()), fraction));
  transform().SetLocalScale(Lerp(transform().LocalScale(), ToVector(_scale), fraction));
}

std::span<const MemberInfo> KSTransform::Members() const {
  constexpr auto kTracked = MemberInfo::Mark::addTracking;
  // Static, because the returned span only points at the array.
  static const MemberInfo members[] = {MemberInfo::Field("_position", &KSTransform::_position, kTracked),
                                       MemberInfo::Field("_rotation", &KSTransform::_rotation, kTracked),
                                       MemberInfo::Field("_scale", &KSTransform::_scale, kTracked)};
  return members;
}

}  // namespace lumen::Keelson
