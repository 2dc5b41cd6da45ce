#pragma once

#include <cstdint>
#include <memory>

#include "fixedpoint/math/ks_quaternion.h"
#include "fixedpoint/physics3d/shapes.h"
#include "fixedpoint/physics_interfaces.h"

namespace lumen::Keelson {

// Flags for what a 3D body may not change.
enum class KSRigidBodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr KSRigidBodyConstraints operator|(KSRigidBodyConstraints a, KSRigidBodyConstraints b) {
  return static_cast<KSRigidBodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}

namespace Physics3D {

struct BodyMaterial {
  FP kineticFriction = 0.25;
  FP staticFriction = 0.5;
  FP restitution;
};

// All of a body that can change; a copy is its snapshot. Where the body has a setter, use that.
struct BodyState {
  std::shared_ptr<const Shape> shape;
  BodyMaterial material;

  KSVector position;
  KSMatrix orientation = KSMatrix::Identity;
  KSMatrix invOrientation = KSMatrix::Identity;
  BBox boundingBox;

  KSVector linearVelocity;
  KSVector angularVelocity;
  // How far the body will come in the next step, when speculative contacts are on.
  KSVector sweptDirection;
  // They last one step.
  KSVector force;
  KSVector torque;

  FP inverseMass;
  KSMatrix inertia;
  KSMatrix invInertia;
  KSMatrix invInertiaWorld;
  bool useShapeMassProperties = true;

  bool isActive = true;
  bool isStatic = false;
  bool isKinematic = false;
  bool affectedByGravity = true;
  // A trigger: it reports overlaps and pushes nothing.
  bool isColliderOnly = false;
  // A point of mass that never turns.
  bool isParticle = false;
  // Still moves, but collides with nothing.
  bool disabled = false;
  bool AllowDeactivation = true;
  bool EnableSpeculativeContacts = false;
  FP inactiveTime;

  KSRigidBodyConstraints _freezeConstraints = KSRigidBodyConstraints::None;
  KSVector _freezePosition;
  KSQuaternion _freezeRotationQuat;
};

// A body of the 3D engine. Make the world first: it restarts the numbering that orders the bodies.
class RigidBody final : public IBody, public BodyState {
 public:
  explicit RigidBody(std::shared_ptr<const Shape> shape, const BodyMaterial& material = {});
  RigidBody(const RigidBody&) = delete;
  RigidBody& operator=(const RigidBody&) = delete;

  void SetPosition(const KSVector& value);
  void SetOrientation(const KSMatrix& value);
  // Brings what follows from the pose and the shape up to date.
  void Update();

  // Keeps the mass.
  void SetShape(std::shared_ptr<const Shape> value);
  // Also takes the new shape's own mass, unless the mass properties were given outright.
  void Resize(std::shared_ptr<const Shape> value);

  FP Mass() const { return FP::One / inverseMass; }
  // Scales the shape's inertia to match. Throws std::invalid_argument unless it is above zero.
  void SetMass(FP value);
  // The shape's own.
  void SetMassProperties();
  void SetMassProperties(const KSMatrix& givenInertia, FP mass, bool setAsInverseValues);

  void SetIsActive(bool value);
  void SetIsStatic(bool value);
  // A kinematic body is static and weightless, and stays so when the flag is cleared.
  void SetIsKinematic(bool value);
  bool IsStaticNonKinematic() const { return !isActive || (isStatic && !isKinematic); }
  // A new value holds the present pose.
  void SetFreezeConstraints(KSRigidBodyConstraints value);

  // Both throw std::logic_error for a static body.
  void ApplyImpulse(const KSVector& impulse) { ApplyImpulse(impulse, KSVector::zero); }
  void ApplyImpulse(const KSVector& impulse, const KSVector& relativePosition);
  void AddForce(const KSVector& added) { force += added; }
  void AddForce(const KSVector& added, const KSVector& worldPoint);
  void AddTorque(const KSVector& added) { torque += added; }

  // For the world and the solver.
  KSVector ToWorldAxes(const KSVector& local) const { return KSVector::Transform(local, orientation); }
  KSVector ToOwnAxes(const KSVector& world) const { return KSVector::Transform(world, invOrientation); }
  KSVector SpinFrom(const KSVector& angularImpulse) const {
    return KSVector::Transform(angularImpulse, invInertiaWorld);
  }
  // Leaves a static body untouched, so that islands which share one can be solved side by side.
  void Push(const KSVector& linearImpulse, const KSVector& angularImpulse);
  void IntegrateForces(FP timestep, const KSVector& gravity);
  void IntegratePose(FP timestep);
  void SweptExpandBoundingBox(FP timestep);
  // Puts the frozen coordinates back; the velocities stay.
  void PostStep();

  std::string Checkum() const override { return position.ToString() + "|" + orientation.ToString(); }
  bool KSDisabled() const override { return disabled; }
  void SetKSDisabled(bool value) override { disabled = value; }
  bool KSIsStatic() const override { return isStatic; }
  void SetKSIsStatic(bool value) override { SetIsStatic(value); }
  void KSUpdate() override { Update(); }

  static inline int instanceCount = 0;
  const int instance;
  const std::int32_t hashCode;
};

// Two bodies, in the order in which they met. As a key it stands for the pair in either order: pairs sort by
// the sum of their bodies' hash codes, and then by their numbers.
struct BodyPair {
  RigidBody* body1;
  RigidBody* body2;

  bool Holds(const RigidBody* body) const { return body1 == body || body2 == body; }
  bool operator<(const BodyPair& other) const;
};

}  // namespace Physics3D
}  // namespace lumen::Keelson
