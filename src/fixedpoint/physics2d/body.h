#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixedpoint/physics2d/body_filters.h"
#include "fixedpoint/physics2d/category.h"
#include "fixedpoint/physics2d/geometry.h"
#include "fixedpoint/physics2d/user_data.h"
#include "fixedpoint/physics_interfaces.h"

namespace lumen::Keelson::Physics2D {

class Fixture;
class Shape;
class World;
struct ContactEdge;
struct JointEdge;

enum class BodyType { Static, Kinematic, Dynamic };

// A query body makes no contacts; it collects the first body, or all bodies, that its shape overlaps.
enum class BodySpecialSensor { None, ActiveOnce, ActiveAll };

// A rigid body. Made by BodyFactory::CreateBody and owned by its world: it stays at its address until the
// world goes, even after it was removed.
class Body final : public IBody2D {
 public:
  ~Body() override;
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // The fixture takes a copy of the shape.
  Fixture* CreateFixture(const Shape& shape, UserDataPtr userData = nullptr);
  void DestroyFixture(Fixture* fixture);
  // Asks the world to remove the body.
  void Dispose();
  // A new body like this one, without or with its fixtures, in this body's world unless another is given.
  Body* Clone(World* world = nullptr) const;
  Body* DeepClone(World* world = nullptr) const;

  // A change of type recomputes the mass from the densities and ends every contact.
  Physics2D::BodyType BodyType() const { return _bodyType; }
  void SetBodyType(Physics2D::BodyType value);
  bool IsStatic() const { return _bodyType == Physics2D::BodyType::Static; }
  bool IsKinematic() const { return _bodyType == Physics2D::BodyType::Kinematic; }
  bool IsDynamic() const { return _bodyType == Physics2D::BodyType::Dynamic; }
  // A body that is not enabled is out of the broad phase and is not simulated.
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool Awake() const { return _awake; }
  void SetAwake(bool value);
  bool IsActive() const { return _awake && !IsStatic(); }
  bool SleepingAllowed() const { return _sleepingAllowed; }
  void SetSleepingAllowed(bool value);
  BodySpecialSensor SpecialSensor() const { return _specialSensor; }
  void SetSpecialSensor(BodySpecialSensor value);
  bool IsSpecialSensor() const { return _specialSensor != BodySpecialSensor::None; }

  // Mass. Only a dynamic body takes these writes; SetMass leaves the inertia alone.
  FP Mass() const { return _mass; }
  void SetMass(FP value);
  FP Inertia() const;  // About the body's origin.
  void SetInertia(FP value);
  KSVector2 LocalCenter() const { return _sweep.LocalCenter; }
  void SetLocalCenter(KSVector2 value);
  bool FixedRotation() const { return _fixedRotation; }
  void SetFixedRotation(bool value);
  void ResetMassData();

  // Pose. SetTransform and the two setters also search for new contacts.
  KSVector2 Position() const { return _xf.p; }
  void SetPosition(KSVector2 value) { SetTransform(value, _sweep.A); }
  FP Rotation() const { return _sweep.A; }
  void SetRotation(FP value) { SetTransform(_xf.p, value); }
  FP Revolutions() const { return _sweep.A / FP::PiTimes2; }
  KSVector2 WorldCenter() const { return _sweep.C; }
  const Transform& GetTransform() const { return _xf; }
  void SetTransform(KSVector2 position, FP angle);
  void SetTransformIgnoreContacts(KSVector2 position, FP angle);
  KSVector2 GetWorldPoint(KSVector2 localPoint) const { return MathUtils::Mul(_xf, localPoint); }
  KSVector2 GetLocalPoint(KSVector2 worldPoint) const { return MathUtils::MulT(_xf, worldPoint); }
  KSVector2 GetWorldVector(KSVector2 localVector) const { return MathUtils::Mul(_xf.q, localVector); }
  KSVector2 GetLocalVector(KSVector2 worldVector) const { return MathUtils::MulT(_xf.q, worldVector); }

  // Motion. Damping is a constant deceleration, so a damped body comes to an exact stop.
  KSVector2 LinearVelocity() const { return _linearVelocity; }
  void SetLinearVelocity(KSVector2 value);
  FP AngularVelocity() const { return _angularVelocity; }
  void SetAngularVelocity(FP value);
  FP LinearDamping() const { return _linearDamping; }
  void SetLinearDamping(FP value) { _linearDamping = value; }
  FP AngularDamping() const { return _angularDamping; }
  void SetAngularDamping(FP value) { _angularDamping = value; }
  KSVector2 GetLinearVelocityFromWorldPoint(KSVector2 worldPoint) const;
  KSVector2 GetLinearVelocityFromLocalPoint(KSVector2 localPoint) const;
  void ResetDynamics();

  // Forces last one step. Points are in world coordinates. Only a dynamic body responds.
  void ApplyForce(KSVector2 force, KSVector2 point);
  void ApplyTorque(FP torque);
  void ApplyLinearImpulse(KSVector2 impulse, KSVector2 point);
  void ApplyAngularImpulse(FP impulse);

  // These write to every fixture.
  void SetFriction(FP value);
  void SetRestitution(FP value);
  void SetIsSensor(bool value);
  void SetCollidesWith(Category value);
  void SetCollisionCategories(Category value);
  void SetCollisionGroup(std::int16_t value);
  void SetIgnoreCCDWith(Category value);

  std::string Checkum() const override;
  bool KSDisabled() const override { return disabled; }
  void SetKSDisabled(bool value) override { disabled = value; }
  bool KSIsStatic() const override { return IsStatic(); }
  void SetKSIsStatic(bool value) override;
  void KSUpdate() override {}
  KSVector2 KSPosition() const override { return Position(); }
  void SetKSPosition(KSVector2 value) override { SetPosition(value); }
  FP KSOrientation() const override { return Rotation(); }
  void SetKSOrientation(FP value) override { SetRotation(value); }
  bool KSAffectedByGravity() const override { return !IgnoreGravity; }
  void SetKSAffectedByGravity(bool value) override { IgnoreGravity = !value; }
  bool KSIsKinematic() const override { return IsKinematic(); }
  void SetKSIsKinematic(bool value) override;
  KSVector2 KSLinearVelocity() const override { return _linearVelocity; }
  void SetKSLinearVelocity(KSVector2 value) override { SetLinearVelocity(value); }
  FP KSAngularVelocity() const override { return _angularVelocity; }
  void SetKSAngularVelocity(FP value) override { SetAngularVelocity(value); }
  FP KSLinearDamping() const override { return _linearDamping; }
  void SetKSLinearDamping(FP value) override { _linearDamping = value; }
  FP KSAngularDamping() const override { return _angularDamping; }
  void SetKSAngularDamping(FP value) override { _angularDamping = value; }
  void KSApplyForce(KSVector2 force) override { ApplyForce(force, _xf.p); }
  void KSApplyForce(KSVector2 force, KSVector2 position) override { ApplyForce(force, position); }
  void KSApplyImpulse(KSVector2 force) override { ApplyLinearImpulse(force, _xf.p); }
  void KSApplyImpulse(KSVector2 force, KSVector2 position) override { ApplyLinearImpulse(force, position); }
  void KSApplyTorque(KSVector2 force) override;

  // For the world and the solver.
  bool ShouldCollide(const Body* other) const;
  void SynchronizeTransform();
  void SynchronizeFixtures();
  // Takes the body back to the fraction `alpha` of the step.
  void Advance(FP alpha);
  void DestroyContacts();

  // The next body's id. Ids differ between machines and must decide nothing.
  static inline int _bodyIdCounter = 0;

  const int BodyId;
  int IslandIndex = 0;
  FP GravityScale = 1;
  UserDataPtr UserData;
  bool IsBullet = false;  // Continuous collision against dynamic bodies too.
  bool IgnoreGravity = false;
  bool IgnoreCCD = false;
  bool IsDisposed = false;
  bool disabled = false;  // Still moves, but collides with nothing.
  std::vector<Fixture*> FixtureList;
  JointEdge* JointList = nullptr;
  ContactEdge* ContactList = nullptr;  // Newest first; this order is the solver's.
  std::vector<std::shared_ptr<IBodyConstraint>> bodyConstraints;
  Physics2D::PhysicsLogicFilter PhysicsLogicFilter;
  Physics2D::ControllerFilter ControllerFilter;

  // Raw state, for the engine and for snapshots. Everyone else uses the setters, which also wake the body,
  // recompute its mass or look for contacts.
  World* _world;
  BodySpecialSensor _specialSensor = BodySpecialSensor::None;
  std::vector<Body*> _specialSensorResults;
  Physics2D::BodyType _bodyType = Physics2D::BodyType::Static;
  bool _sleepingAllowed = true;
  bool _awake = true;
  bool _enabled = true;
  bool _fixedRotation = false;
  bool _island = false;
  // When the body last took part in an impact, in steps from the start of this one: a blow that has just set
  // it moving goes on through the balls that it meets within the blow's time.
  FP _struckAt = kLongAgo;
  static constexpr int kLongAgo = -10;
  Transform _xf;
  Sweep _sweep;
  KSVector2 _linearVelocity;
  FP _angularVelocity;
  KSVector2 _force;
  FP _torque;
  FP _linearDamping;
  FP _angularDamping;
  FP _mass;
  FP _invMass;
  FP _inertia;  // About the centre of mass.
  FP _invI;
  FP _sleepTime;

 private:
  friend class World;
  Body(World* world, KSVector2 position, FP rotation, UserDataPtr userData);

  void MoveCenterOfMass(KSVector2 localCenter);

  std::vector<std::unique_ptr<Fixture>> ownedFixtures_;  // Destroyed ones too.
};

}  // namespace lumen::Keelson::Physics2D
