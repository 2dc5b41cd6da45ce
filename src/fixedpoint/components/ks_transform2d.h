#pragma once

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/trackable.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

class KSCollider2D;
class KSRigidBody2D;

// An object's fixed-point position and rotation (degrees, counter-clockwise). Beside a collider it reads and
// moves that collider's body; alone it just holds the values.
//
// The scene transform follows only when UpdateMe is called, and a rebuild starts each body from the scene
// transform: so call UpdateMe after a move that must outlast one. While disabled, the component neither
// writes the scene transform nor reads it at a rebuild.
class KSTransform2D : public Component, public IKSTransform, public Trackable {
 public:
  KSVector2 position() const;
  void SetPosition(KSVector2 value);
  FP rotation() const;
  void SetRotation(FP degrees);
  const KSVector& scale() const { return _scale; }
  void SetScale(const KSVector& value) { _scale = value; }
  void SetPose(const KSVector& position, const KSQuaternion& rotation) override;

  // Finds the collider and puts its body in place. Forced, it does so again, from the scene transform.
  void Initialize(bool force);
  void Initialize() override { Initialize(false); }
  // Shows the fixed-point state on the scene transform, smoothed as the rigid body asks.
  void UpdateMe();

  std::span<const MemberInfo> Members() const override;

  Ref<KSCollider2D> ksCollider;
  Ref<KSTransform2D> ksParent;
  Ref<KSRigidBody2D> rb;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // How fast the smoothed modes catch up, per second.
  static constexpr float DELTA_TIME_FACTOR = 10;

  IBody2D* Body() const;
  void UpdateEditMode();
  void UpdatePlayMode();
  void GlideTowardsState();

  KSVector2 _position;
  FP _rotation;
  KSVector _scale = KSVector::one;
  // The stored values count for more than the scene's.
  bool _serialized = false;
  bool initialized_ = false;
};

}  // namespace lumen::Keelson
