#pragma once

#include "fixedpoint/components/force_mode.h"
#include "fixedpoint/physics3d/rigid_body.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

class KSCollider;
class KSTransform;

// Makes the body of the KSCollider beside it dynamic. While there is no 3D world, pushes do nothing and
// velocities read zero.
class KSRigidBody : public Component {
 public:
  enum class InterpolateMode { None, Interpolate, Extrapolate };

  // These four are kept until a body is made, and never make one.
  FP mass() const;
  void SetMass(FP value);
  bool useGravity() const;
  void SetUseGravity(bool value);
  bool isKinematic() const;
  void SetIsKinematic(bool value);
  KSRigidBodyConstraints constraints() const;
  void SetConstraints(KSRigidBodyConstraints value);

  void AddForce(const KSVector& force, ForceMode mode = ForceMode::Force);
  // An impulse takes a point relative to the body's centre, a force a point in the world.
  void AddForce(const KSVector& force, const KSVector& position, ForceMode mode = ForceMode::Impulse);
  void AddTorque(const KSVector& torque);

  KSVector position() const;
  void MovePosition(const KSVector& value);
  KSQuaternion rotation() const;
  void MoveRotation(const KSQuaternion& value);
  void LookAt(const KSVector& target);

  KSVector velocity() const;
  void SetVelocity(const KSVector& value);
  KSVector angularVelocity() const;
  void SetAngularVelocity(const KSVector& value);

  KSCollider* ksCollider() const;
  KSTransform& ksTransform() const;

  // For the collider: gives a new body the kept values.
  void Configure(Physics3D::RigidBody& body);

  InterpolateMode interpolation = InterpolateMode::None;

 private:
  Physics3D::RigidBody* Body() const;
  Physics3D::RigidBody* ExistingBody() const;

  FP _mass = 1;
  bool _useGravity = true;
  bool _isKinematic = false;
  KSRigidBodyConstraints _constraints = KSRigidBodyConstraints::None;
};

}  // namespace lumen::Keelson
