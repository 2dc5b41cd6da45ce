#pragma once

#include "fixedpoint/components/force_mode.h"
#include "fixedpoint/math/ks_vector2.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

class IBody2D;
class KSCollider2D;
class KSTransform2D;
namespace Physics2D {
class Body;
}

// Makes the collider beside it move, and is the game's handle on that collider's body. Mass, gravity and the
// kinematic switch outlast a rebuild; velocities and forces do not.
class KSRigidBody2D : public Component {
 public:
  // How KSTransform2D shows the body. The smoothed modes feed frame timing into the next rebuild, so they are
  // not for anything that two players simulate.
  enum class InterpolateMode { None, Interpolate, Extrapolate };

  // These four are read when a body is made. Damping is a constant deceleration.
  FP damping;
  FP angularDamping;
  bool freezeZAxis = false;
  // Swept against other moving bodies too, not only against walls, so that it meets them when they touch
  // rather than at the end of the step in which they overlap.
  bool isBullet = false;
  InterpolateMode interpolation = InterpolateMode::None;

  // These use the body if there is one, and never make one. Switching to dynamic recomputes the body's mass
  // from its density, so set the mass afterwards.
  FP mass() const;
  void SetMass(FP value);
  bool useGravity() const;
  void SetUseGravity(bool value);
  bool isKinematic() const;
  void SetIsKinematic(bool value);

  // Those of the KSTransform2D; the rotation is in degrees.
  KSVector2 position() const;
  void SetPosition(KSVector2 value);
  FP rotation() const;
  void SetRotation(FP degrees);
  void MovePosition(KSVector2 position) { SetPosition(position); }
  void MoveRotation(FP degrees) { SetRotation(degrees); }

  // These make the body if need be, and throw when there can be none. Angular velocity is in radians a
  // second.
  KSVector2 velocity() const;
  void SetVelocity(KSVector2 value);
  FP angularVelocity() const;
  void SetAngularVelocity(FP value);
  void AddForce(KSVector2 force, ForceMode mode = ForceMode::Force);
  // At a point of the world. Mind the different default.
  void AddForce(KSVector2 force, KSVector2 position, ForceMode mode = ForceMode::Impulse);
  // The 2D engine does not support it, and throws.
  void AddTorque(KSVector2 torque);

  // Sets the velocity of a body that must exist already.
  void MoveDirectionPhysical(KSVector2 velocity);

  KSCollider2D* ksCollider() const;
  KSTransform2D* ksTransform() const;

 private:
  Physics2D::Body* PublishedBody() const;
  IBody2D& GetBody() const;
  template <class T>
  T& Require(T* found, const char* what) const;

  FP _mass = 1;
  bool _useGravity = true;
  bool _isKinematic = false;
  mutable Ref<KSCollider2D> _ksCollider;
  mutable Ref<KSTransform2D> _ksTransform;
};

}  // namespace lumen::Keelson
