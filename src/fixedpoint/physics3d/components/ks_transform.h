#pragma once

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/trackable.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

namespace Physics3D {
class RigidBody;
}
class KSCollider;
class KSRigidBody;

enum class Space { World, Self };

// An object's fixed-point pose in 3D; angles are degrees. Beside a collider it reads and moves that
// collider's body; alone it holds the values. It shows them on the scene transform every frame, and never
// reads back.
class KSTransform : public Component, public IKSTransform, public Trackable {
 public:
  KSVector position() const;
  void SetPosition(const KSVector& value);
  KSQuaternion rotation() const;
  void SetRotation(const KSQuaternion& value);
  // It never reaches the body.
  const KSVector& scale() const { return _scale; }
  void SetScale(const KSVector& value) { _scale = value; }
  void SetPose(const KSVector& position, const KSQuaternion& rotation) override;

  KSVector forward() const { return ToWorldAxes(KSVector::forward); }
  KSVector right() const { return ToWorldAxes(KSVector::right); }
  KSVector up() const { return ToWorldAxes(KSVector::up); }
  KSVector eulerAngles() const { return rotation().eulerAngles(); }

  void LookAt(const KSTransform& other) { LookAt(other.position()); }
  void LookAt(const KSVector& target);
  void Translate(const KSVector& translation, Space relativeTo = Space::Self);
  void Translate(const KSVector& translation, const KSTransform& relativeTo);
  void Rotate(const KSVector& eulerAngles, Space relativeTo = Space::Self);
  void Rotate(const KSVector& axis, FP angle, Space relativeTo = Space::Self);
  void RotateAround(const KSVector& point, const KSVector& axis, FP angle);
  void RotateAround(const KSVector& axis, FP angle) { Rotate(axis, angle); }

  void Initialize() override;
  // Puts a newly made body where the object stands.
  void PlaceBody(Physics3D::RigidBody& body, const KSVector& scaledCenter);

  std::span<const MemberInfo> Members() const override;

  Ref<KSTransform> ksParent;

 protected:
  void OnCreate() override { AdoptScenePose(); }
  void OnStart() override { Initialize(); }
  void OnFrame() override;

 private:
  // How fast the smoothed modes catch up, per second.
  static constexpr float DELTA_TIME_FACTOR = 10;

  KSCollider* ksCollider() const;
  Physics3D::RigidBody* Body() const;
  KSVector ToWorldAxes(const KSVector& local) const;
  void Turn(const KSQuaternion& turn, Space relativeTo);
  // Unless the stored values were taken or written before.
  void AdoptScenePose();

  KSVector _position;
  KSQuaternion _rotation = KSQuaternion::identity;
  KSVector _scale = KSVector::one;
  bool _serialized = false;
  bool initialized_ = false;
};

}  // namespace lumen::Keelson
