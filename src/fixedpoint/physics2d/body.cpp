/*
 * Runs a rigid body's life in its world: its fixtures, mass, motion and pose. The pose is held
 * twice: _xf places the body's origin, while _sweep tracks the centre of mass from the start to
 * the end of a step. SetTransform writes both; after a change to the sweep alone,
 * SynchronizeTransform must derive _xf before SynchronizeFixtures passes it to the broad phase.
 * Adding a fixture with density, removing one, or changing the type or fixed rotation recomputes
 * the mass and replaces values set by hand.
 */
#include "fixedpoint/physics2d/body.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/joint.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {
namespace {

using namespace MathUtils;

DynamicTreeBroadPhase& BroadPhaseOf(const Body& body) { return body._world->ContactManager.BroadPhase; }

// Finds one contact per call, so that DestroyFixture can search afresh after each removal instead
// of holding an edge across it.
Contact* FindContactOf(const Fixture* fixture) {
  for (ContactEdge* edge = fixture->Body->ContactList; edge; edge = edge->Next) {
    if (edge->Contact->Involves(fixture)) return edge->Contact;
  }
  return nullptr;
}

}  // namespace

Body::Body(World* world, KSVector2 position, FP rotation, UserDataPtr userData)
    : BodyId(_bodyIdCounter++), UserData(std::move(userData)), _world(world), _xf(position, rotation) {
  // Both ends of the sweep start at the same pose, so a new body has no movement to sweep.
  _sweep.C0 = _sweep.C = position;
  _sweep.A0 = _sweep.A = rotation;
}

// Defaulted here, where Fixture is a complete type, as the owning pointers need in order to delete
// it.
Body::~Body() = default;

Fixture* Body::CreateFixture(const Shape& shape, UserDataPtr userData) {
  // ownedFixtures_ owns the object; FixtureList holds plain pointers to the fixtures in use, and
  // that is the list the other methods walk.
  ownedFixtures_.push_back(std::unique_ptr<Fixture>(new Fixture(this, shape, std::move(userData))));
  Fixture* fixture = ownedFixtures_.back().get();
  // A disabled body stays out of the broad phase; SetEnabled creates the proxies later.
  if (_enabled) fixture->CreateProxies(BroadPhaseOf(*this), _xf);
  FixtureList.push_back(fixture);
  // Without density the fixture adds no mass, so the present mass data, even if set by hand, can
  // stay.
  if (shape._density > 0) ResetMassData();
  _world->_worldHasNewFixture = true;
  _world->FixtureAdded(fixture);
  return fixture;
}

void Body::DestroyFixture(Fixture* fixture) {
  if (fixture->Body != this) throw std::invalid_argument("The fixture belongs to another body");
  // Proxies and contacts go first, while the fixture is still attached to the body.
  fixture->DestroyProxies(BroadPhaseOf(*this));
  while (Contact* contact = FindContactOf(fixture)) _world->ContactManager.Destroy(contact);
  std::erase(FixtureList, fixture);
  fixture->Destroy();
  ResetMassData();
}

void Body::Dispose() {
  // The exchange sets the flag before the call, so a second Dispose does nothing.
  if (!std::exchange(IsDisposed, true)) _world->RemoveBody(this);
}

Body* Body::Clone(World* world) const {
  // A null world means this body's own. Fixtures are not copied here; DeepClone adds them.
  Body* clone = (world ? world : _world)->NewBody(_xf.p, _sweep.A, UserData);
  clone->_sleepingAllowed = _sleepingAllowed;
  clone->_enabled = _enabled;
  clone->_fixedRotation = _fixedRotation;
  // This call reads _fixedRotation while resetting the mass, then wakes the body and clears its
  // forces. The flag must therefore be copied before it, and the waking state, velocities and
  // forces after it.
  clone->SetBodyType(_bodyType);
  clone->_awake = _awake;
  clone->_linearVelocity = _linearVelocity;
  clone->_angularVelocity = _angularVelocity;
  clone->_linearDamping = _linearDamping;
  clone->_angularDamping = _angularDamping;
  clone->_force = _force;
  clone->_torque = _torque;
  clone->GravityScale = GravityScale;
  clone->IsBullet = IsBullet;
  clone->IgnoreGravity = IgnoreGravity;
  clone->IgnoreCCD = IgnoreCCD;
  clone->disabled = disabled;
  clone->PhysicsLogicFilter = PhysicsLogicFilter;
  clone->ControllerFilter = ControllerFilter;
  return clone;
}

Body* Body::DeepClone(World* world) const {
  Body* clone = Clone(world);
  for (const Fixture* fixture : FixtureList) fixture->CloneOnto(clone);
  // The fixtures brought their own mass, which may not be the one that this body was given.
  clone->_mass = _mass;
  clone->_invMass = _invMass;
  clone->_inertia = _inertia;
  clone->_invI = _invI;
  clone->_sweep = _sweep;
  // Copied again, because each mass reset while fixtures are added may shift the centre and, on a
  // spinning body, alter this velocity.
  clone->_linearVelocity = _linearVelocity;
  return clone;
}

void Body::SetBodyType(Physics2D::BodyType value) {
  if (std::exchange(_bodyType, value) == value) return;
  ResetMassData();
  if (IsStatic()) {
    // A static body must not move: its motion is cleared and the sweep's start is drawn to its
    // end, so the proxies cover just the present pose.
    ResetDynamics();
    _sweep.A0 = _sweep.A;
    _sweep.C0 = _sweep.C;
    SynchronizeFixtures();
  }
  SetAwake(true);
  _force = KSVector2::zero;
  _torque = 0;
  // ShouldCollide depends on the type, so contacts made under the old one are dropped and the
  // proxies touched.
  DestroyContacts();
  for (const Fixture* fixture : FixtureList) fixture->TouchProxies(BroadPhaseOf(*this));
}

void Body::SetEnabled(bool value) {
  if (std::exchange(_enabled, value) == value) return;
  if (value) {
    for (Fixture* fixture : FixtureList) fixture->CreateProxies(BroadPhaseOf(*this), _xf);
  } else {
    for (Fixture* fixture : FixtureList) fixture->DestroyProxies(BroadPhaseOf(*this));
    // Without proxies the body takes no part in collision detection, so its existing contacts must
    // go too.
    DestroyContacts();
  }
}

void Body::SetAwake(bool value) {
  if (!value) ResetDynamics();
  // The timer restarts on falling asleep and on waking; waking a body that is already awake leaves
  // it running.
  if (!value || !_awake) _sleepTime = 0;
  _awake = value;
}

void Body::SetSleepingAllowed(bool value) {
  if (!value) SetAwake(true);
  _sleepingAllowed = value;
}

void Body::SetSpecialSensor(BodySpecialSensor value) {
  _specialSensor = value;
  if (IsSpecialSensor()) _specialSensorResults.clear();
}

void Body::SetMass(FP value) {
  if (!IsDynamic()) return;
  // A mass of zero or less becomes 1, so a dynamic body always has an inverse mass. Inertia is
  // left as it was.
  _mass = value > 0 ? value : FP::One;
  _invMass = FP::One / _mass;
}

// _inertia is kept about the centre of mass, but callers see it about the body's origin. With
// _inertia 1, mass 2 and a centre 3 away, this returns 1 + 2 * 9 = 19, and SetInertia(19) stores 1
// again.
FP Body::Inertia() const { return _inertia + _mass * _sweep.LocalCenter.LengthSquared(); }

void Body::SetInertia(FP value) {
  if (!IsDynamic() || value <= 0 || _fixedRotation) return;
  _inertia = value - _mass * _sweep.LocalCenter.LengthSquared();
  _invI = FP::One / _inertia;
}

void Body::SetLocalCenter(KSVector2 value) {
  if (IsDynamic()) MoveCenterOfMass(value);
}

void Body::SetFixedRotation(bool value) {
  if (std::exchange(_fixedRotation, value) == value) return;
  // Cleared before the mass reset, so that moving the centre adds no velocity from the old spin.
  _angularVelocity = 0;
  ResetMassData();
}

void Body::ResetMassData() {
  _mass = _invMass = _inertia = _invI = 0;
  _sweep.LocalCenter = KSVector2::zero;
  if (IsKinematic()) {
    _sweep.C0 = _sweep.C = _xf.p;
    _sweep.A0 = _sweep.A;
    return;
  }

  KSVector2 center;
  for (const Fixture* fixture : FixtureList) {
    if (fixture->Shape->_density == 0) continue;
    const MassData& part = fixture->Shape->MassData;
    _mass += part.Mass;
    // Weighted by mass here and divided by the total below: masses 1 at x = 0 and 3 at x = 4 put
    // the centre at x = 3.
    center += part.Mass * part.Centroid;
    _inertia += part.Inertia;
  }
  // A static body keeps the summed mass and inertia, but its inverses stay zero.
  if (IsStatic()) {
    _sweep.C0 = _sweep.C = _xf.p;
    return;
  }

  // Only dynamic bodies get this far. One whose fixtures have no density ends up with mass 1 and
  // its centre at the origin.
  SetMass(_mass);
  center *= _invMass;
  if (_inertia > 0 && !_fixedRotation) {
    // Moves the summed inertia from the body's origin to the centre of mass, where _inertia is
    // kept.
    _inertia -= _mass * center.LengthSquared();
    _invI = FP::One / _inertia;
  } else {
    _inertia = 0;
  }
  MoveCenterOfMass(center);
}

// The body keeps its motion, so the new centre's velocity differs by the spin about the old one.
void Body::MoveCenterOfMass(KSVector2 localCenter) {
  // Read before the sweep is overwritten, since the velocity correction needs the distance between
  // the two centres.
  const KSVector2 oldCenter = _sweep.C;
  _sweep.LocalCenter = localCenter;
  _sweep.C0 = _sweep.C = Mul(_xf, localCenter);
  _linearVelocity += Cross(_angularVelocity, _sweep.C - oldCenter);
}

void Body::SetTransform(KSVector2 position, FP angle) {
  SetTransformIgnoreContacts(position, angle);
  // Looks for contacts at the new place at once, which SetTransformIgnoreContacts leaves undone.
  _world->ContactManager.FindNewContacts();
}

void Body::SetTransformIgnoreContacts(KSVector2 position, FP angle) {
  _xf.Set(position, angle);
  // Both ends of the sweep jump together, and the fixtures get the same pose twice, so the path in
  // between is not treated as movement.
  _sweep.C0 = _sweep.C = Mul(_xf, _sweep.LocalCenter);
  _sweep.A0 = _sweep.A = angle;
  for (Fixture* fixture : FixtureList) fixture->Synchronize(BroadPhaseOf(*this), _xf, _xf);
}

void Body::SetLinearVelocity(KSVector2 value) {
  if (IsStatic()) return;
  // A zero velocity does not wake a sleeping body, but is still stored.
  if (value.LengthSquared() > 0) SetAwake(true);
  _linearVelocity = value;
}

void Body::SetAngularVelocity(FP value) {
  if (IsStatic()) return;
  if (value * value > 0) SetAwake(true);
  _angularVelocity = value;
}

KSVector2 Body::GetLinearVelocityFromWorldPoint(KSVector2 worldPoint) const {
  // The centre's velocity plus the turning about it: a spin of 2 moves a point 3 to the right of
  // the centre upwards at 6.
  return _linearVelocity + Cross(_angularVelocity, worldPoint - _sweep.C);
}

KSVector2 Body::GetLinearVelocityFromLocalPoint(KSVector2 localPoint) const {
  return GetLinearVelocityFromWorldPoint(GetWorldPoint(localPoint));
}

void Body::ResetDynamics() {
  _torque = _angularVelocity = 0;
  _force = _linearVelocity = KSVector2::zero;
}

void Body::ApplyForce(KSVector2 force, KSVector2 point) {
  if (!IsDynamic()) return;
  _force += force;
  // The force's lever arm about the centre of mass gives the torque. ApplyTorque also wakes the
  // body, even when that torque is zero, so no separate call is needed.
  ApplyTorque(Cross(point - _sweep.C, force));
}

void Body::ApplyTorque(FP torque) {
  if (!IsDynamic()) return;
  SetAwake(true);
  _torque += torque;
}

void Body::ApplyLinearImpulse(KSVector2 impulse, KSVector2 point) {
  if (!IsDynamic()) return;
  // Changes the velocity at once, whereas ApplyForce only adds to the stored force.
  _linearVelocity += _invMass * impulse;
  ApplyAngularImpulse(Cross(point - _sweep.C, impulse));
}

void Body::ApplyAngularImpulse(FP impulse) {
  if (!IsDynamic()) return;
  SetAwake(true);
  _angularVelocity += _invI * impulse;
}

void Body::SetFriction(FP value) {
  for (Fixture* fixture : FixtureList) fixture->SetFriction(value);
}

void Body::SetRestitution(FP value) {
  for (Fixture* fixture : FixtureList) fixture->SetRestitution(value);
}

void Body::SetIsSensor(bool value) {
  for (Fixture* fixture : FixtureList) fixture->SetIsSensor(value);
}

void Body::SetCollidesWith(Category value) {
  for (Fixture* fixture : FixtureList) fixture->SetCollidesWith(value);
}

void Body::SetCollisionCategories(Category value) {
  for (Fixture* fixture : FixtureList) fixture->SetCollisionCategories(value);
}

void Body::SetCollisionGroup(std::int16_t value) {
  for (Fixture* fixture : FixtureList) fixture->SetCollisionGroup(value);
}

void Body::SetIgnoreCCDWith(Category value) {
  for (Fixture* fixture : FixtureList) fixture->IgnoreCCDWith = value;
}

// Covers position and angle only; two bodies that differ just in velocity give the same text.
std::string Body::Checkum() const { return _xf.p.ToString() + '|' + _sweep.A.ToString(); }

// False always means dynamic, even for a body that was kinematic; SetKSIsKinematic(false) likewise
// frees a static one.
void Body::SetKSIsStatic(bool value) { SetBodyType(value ? BodyType::Static : BodyType::Dynamic); }

void Body::SetKSIsKinematic(bool value) { SetBodyType(value ? BodyType::Kinematic : BodyType::Dynamic); }

void Body::KSApplyTorque(KSVector2) { throw std::logic_error("A 2D body takes no vector as torque"); }

bool Body::ShouldCollide(const Body* other) const {
  // Tested first, so a special sensor meets even static bodies and those it is jointed to.
  if (IsSpecialSensor() || other->IsSpecialSensor()) return true;
  if (IsStatic() && other->IsStatic()) return false;
  for (const JointEdge* edge = JointList; edge; edge = edge->Next) {
    // One joint that forbids collision is enough, whatever other joints link the pair.
    if (edge->Other == other && !edge->Joint->CollideConnected) return false;
  }
  return true;
}

// The reverse of SetTransform: here the origin follows from the centre of mass and the angle.
void Body::SynchronizeTransform() { _xf = TransformAbout(_sweep.C, _sweep.A, _sweep.LocalCenter); }

void Body::SynchronizeFixtures() {
  // The proxies get the pose at the sweep's start as well as the current one, so they can cover
  // the whole move.
  const Transform start = TransformAbout(_sweep.C0, _sweep.A0, _sweep.LocalCenter);
  for (Fixture* fixture : FixtureList) fixture->Synchronize(BroadPhaseOf(*this), start, _xf);
}

void Body::Advance(FP alpha) {
  _sweep.Advance(alpha);
  // The end of the sweep is pulled back to the advanced start, which drops the rest of the step's
  // motion. The fixtures' proxies are not updated here.
  _sweep.C = _sweep.C0;
  _sweep.A = _sweep.A0;
  SynchronizeTransform();
}

// Takes the head of the list each time until none is left, so no edge is held across a removal.
void Body::DestroyContacts() {
  while (ContactList) _world->ContactManager.Destroy(ContactList->Contact);
}

}  // namespace lumen::Keelson::Physics2D
