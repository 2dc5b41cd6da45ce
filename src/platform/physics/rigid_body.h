#pragma once

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

class SphereCollider;

// Moves its object in float space, after the components of each physics step have run. With a SphereCollider
// that is not a trigger it bounces off and rolls along the other such colliders, at any speed. Two machines
// need not agree on its path, so no rule of a match may depend on it.
class RigidBody : public Component {
 public:
  void AddImpulse(Vector3 impulse);
  // Stops the body until it is pushed or given a velocity.
  void Sleep();
  bool IsSleeping() const;

  // A kinematic body is moved only through its transform.
  bool isKinematic = false;
  bool useGravity = true;
  Vector3 gravity{0, 0, 9.81f};  // Away from the viewer.
  float mass = 1;
  Vector3 velocity;
  Vector3 angularVelocity;  // Radians a second.
  // The share of each velocity that is lost in a second.
  float drag = 0;
  float angularDrag = 0.05f;
  // The share of the approach speed that a bounce gives back.
  float bounciness = 0;

 private:
  friend class PhysicsPass;

  void Advance(float seconds);
  void MoveAmongSolids(const SphereCollider& sphere, float seconds);
  void Bounce(Vector3 normal, float radius);

  bool sleeping_ = false;
};

}  // namespace lumen
