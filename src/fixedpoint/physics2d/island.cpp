/*
 * Takes one group of bodies, contacts and joints through a time step, or through the rest of one
 * after an impact. The work is done in position and velocity arrays that run parallel to Bodies,
 * and WriteBack copies the results to the bodies. A caller resets the island, adds its members and
 * then solves. Solve goes from forces to speeds, positions, position correction, write-back,
 * reports and sleep; SolveTOI corrects positions first and applies no gravity, damping or joints.
 */
#include "fixedpoint/physics2d/island.h"

#include <algorithm>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/contact_manager.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/joint.h"

namespace lumen::Keelson::Physics2D {
namespace {

// The squared speeds below which a body counts as resting.
struct SleepTolerances {
  FP LinTolSqr = Settings::LinearSleepTolerance * Settings::LinearSleepTolerance;
  FP AngTolSqr = Settings::AngularSleepTolerance * Settings::AngularSleepTolerance;
};

// Fixed at the first call, which comes after the configuration has been applied.
const SleepTolerances& Tolerances() {
  static const SleepTolerances tolerances;
  return tolerances;
}

// Only grows the array, so its size may exceed the capacity asked for. With needed 10 and
// grownSize 20, an array of 12 is left alone and one of 8 becomes 20.
template <typename Item>
void MakeRoom(std::vector<Item>& items, int needed, int grownSize) {
  if (static_cast<int>(items.size()) < needed) items.resize(grownSize);
}

// Takes a fixed amount off the speed, not a share of it, and stops at zero without reversing: 5
// with a loss of 2 gives 3, and 1 with a loss of 2 gives 0.
KSVector2 Slowed(KSVector2 velocity, FP loss) {
  return KSVector2::MoveTowards(velocity, KSVector2::zero, loss);
}

FP Slowed(FP speed, FP loss) { return Slowed(KSVector2(speed, 0), loss).x; }

// Gravity is an acceleration, so it is scaled by GravityScale but not by the inverse mass. Damping
// comes last and works on the speed that the forces have already changed.
Velocity Accelerated(const Body& body, FP h, KSVector2 gravity) {
  KSVector2 acceleration = body._invMass * body._force;
  if (!body.IgnoreGravity) acceleration = body.GravityScale * gravity + acceleration;
  return {Slowed(body._linearVelocity + h * acceleration, h * body._linearDamping),
          Slowed(body._angularVelocity + h * body._invI * body._torque, h * body._angularDamping)};
}

// Shortens the velocity itself, not just the movement, so the cut stays with the body after
// write-back. With a limit of 2, a step that would cover 8 scales the velocity by 2 / 8.
void LimitToOneStep(Velocity& velocity, FP h) {
  const KSVector2 translation = h * velocity.v;
  if (translation.LengthSquared() > Settings::MaxTranslationSquared) {
    velocity.v *= Settings::MaxTranslation / translation.magnitude();
  }
  const FP rotation = h * velocity.w;
  if (rotation * rotation > Settings::MaxRotationSquared)
    velocity.w *= Settings::MaxRotation / FP::Abs(rotation);
}

bool IsResting(const Body& body) {
  return body._sleepingAllowed && body._angularVelocity * body._angularVelocity <= Tolerances().AngTolSqr &&
         body._linearVelocity.LengthSquared() <= Tolerances().LinTolSqr;
}

}  // namespace

// Fixes the sleep tolerances when the first island is built, at the latest, and not at the first
// sleep test.
Island::Island() { Tolerances(); }

void Island::Reset(int bodyCapacity, int contactCapacity, int jointCapacity, ContactManager* contactManager) {
  BodyCapacity = bodyCapacity;
  ContactCapacity = contactCapacity;
  JointCapacity = jointCapacity;
  _contactManager = contactManager;
  Clear();
  MakeRoom(Bodies, bodyCapacity, bodyCapacity);
  MakeRoom(_positions, bodyCapacity, bodyCapacity);
  MakeRoom(_velocities, bodyCapacity, bodyCapacity);
  MakeRoom(_contacts, contactCapacity, 2 * contactCapacity);
  MakeRoom(_joints, jointCapacity, 2 * jointCapacity);
}

void Island::Add(Body* body) {
  // The index is also the body's slot in _positions and _velocities.
  body->IslandIndex = BodyCount;
  Bodies[BodyCount++] = body;
}

void Island::DropDestroyedContacts() {
  const auto destroyed = [](const Contact* contact) { return !contact->IslandFlag; };
  const auto end = std::remove_if(_contacts.begin(), _contacts.begin() + ContactCount, destroyed);
  ContactCount = static_cast<int>(end - _contacts.begin());
}

void Island::Solve(const TimeStep& step, KSVector2 gravity) {
  const SolverData data{step, _positions, _velocities};
  IntegrateVelocities(step.dt, gravity);
  // Must follow IntegrateVelocities, which fills the arrays that the contact solver is handed.
  _contactSolver.Reset(data, Contacts(), true);
  if (ContactCount + JointCount > 0) SolveVelocities(data);
  IntegratePositions(step.dt);
  const bool positionSolved = SolvePositions(data);
  WriteBack();
  Report();
  if (Settings::AllowSleep) UpdateSleep(step.dt, positionSolved);
}

void Island::SolveTOI(const TimeStep& subStep, int toiIndexA, int toiIndexB, int pressedFrom) {
  for (int i = 0; i < BodyCount; ++i) {
    _positions[i] = {Bodies[i]->_sweep.C, Bodies[i]->_sweep.A};
    _velocities[i] = {Bodies[i]->_linearVelocity, Bodies[i]->_angularVelocity};
  }
  _contactSolver.Reset({subStep, _positions, _velocities}, Contacts(), false);
  for (int pass = 0; pass < Settings::SolverPositionIterations; ++pass) {
    if (_contactSolver.SolveTOIPositionConstraints(toiIndexA, toiIndexB)) break;
  }
  for (int index : {toiIndexA, toiIndexB}) {
    // The corrected place becomes the start of the sweep for these two bodies; the others keep
    // theirs.
    Bodies[index]->_sweep.C0 = _positions[index].c;
    Bodies[index]->_sweep.A0 = _positions[index].a;
  }

  // An impact's impulses are not stored: they are far too large to start the next step from.
  _contactSolver.InitializeVelocityConstraints();
  for (int pass = 0; pass < Settings::SolverVelocityIterations; ++pass)
    _contactSolver.SolveVelocityConstraints(0, pressedFrom);
  if (pressedFrom < ContactCount) SolvePressed(pressedFrom, ContactCount);
  IntegratePositions(subStep.dt);
  WriteBack();
  Report();
}

// The balls that the blow's balls press as they leave were still or parting when it began, so they are met
// once the blow has set the others moving, each where its pair would come to touch.
void Island::SolvePressed(int first, int last) {
  _contactSolver.InitializePressed(first, last);
  for (int pass = 0; pass < Settings::SolverVelocityIterations; ++pass)
    _contactSolver.SolveVelocityConstraints(first, last);
}

void Island::IntegrateVelocities(FP h, KSVector2 gravity) {
  for (int i = 0; i < BodyCount; ++i) {
    Body& body = *Bodies[i];
    // The sweep's start moves to where the body is now, so C0 and C span this step once WriteBack
    // has set C.
    body._sweep.C0 = body._sweep.C;
    body._sweep.A0 = body._sweep.A;
    _positions[i] = {body._sweep.C, body._sweep.A};
    _velocities[i] = body.IsDynamic() ? Accelerated(body, h, gravity)
                                      : Velocity{body._linearVelocity, body._angularVelocity};
  }
}

void Island::SolveVelocities(const SolverData& data) {
  _contactSolver.InitializeVelocityConstraints();
  if (Settings::EnableWarmstarting) _contactSolver.WarmStart();
  for (Joint* joint : Joints()) {
    if (joint->Enabled) joint->InitVelocityConstraints(data);
  }
  for (int pass = 0; pass < Settings::VelocityIterations; ++pass) {
    for (Joint* joint : Joints()) {
      if (!joint->Enabled) continue;
      joint->SolveVelocityConstraints(data);
      joint->Validate(data.step.inv_dt);
    }
    _contactSolver.SolveVelocityConstraints();
  }
  _contactSolver.StoreImpulses();
}

void Island::IntegratePositions(FP h) {
  for (int i = 0; i < BodyCount; ++i) {
    LimitToOneStep(_velocities[i], h);
    _positions[i].c += h * _velocities[i].v;
    _positions[i].a += h * _velocities[i].w;
  }
}

bool Island::SolvePositions(const SolverData& data) {
  for (int pass = 0; pass < Settings::PositionIterations; ++pass) {
    bool solved = _contactSolver.SolvePositionConstraints();
    for (Joint* joint : Joints()) {
      // The joint's call stands to the left of && so that it runs even when an earlier constraint
      // in this pass has failed.
      if (joint->Enabled) solved = joint->SolvePositionConstraints(data) && solved;
    }
    // A pass ends the loop only if the contacts and all enabled joints answered true. Running out
    // of passes returns false, which keeps Solve from putting the island to sleep.
    if (solved) return true;
  }
  return false;
}

void Island::WriteBack() {
  for (int i = 0; i < BodyCount; ++i) {
    Body& body = *Bodies[i];
    body._sweep.C = _positions[i].c;
    body._sweep.A = _positions[i].a;
    body._linearVelocity = _velocities[i].v;
    body._angularVelocity = _velocities[i].w;
    body.SynchronizeTransform();
  }
}

void Island::Report() {
  for (int i = 0; i < ContactCount; ++i) {
    // A handler may destroy contacts, which clears their flag.
    Contact* contact = _contacts[i];
    Fixture *a = contact->FixtureA, *b = contact->FixtureB;
    // Constraint i belongs to contact i, since the solver was reset with the contacts in this
    // order; the list must not be reordered in between.
    const ContactVelocityConstraint& constraint = _contactSolver.VelocityConstraint(i);
    if (contact->IslandFlag) a->AfterCollision(a, b, contact, constraint);
    if (contact->IslandFlag) b->AfterCollision(b, a, contact, constraint);
    if (contact->IslandFlag) _contactManager->PostSolve(contact, constraint);
  }
}

void Island::UpdateSleep(FP h, bool positionSolved) {
  FP shortestRest = Settings::MaxFP;
  for (Body* body : Members()) {
    if (body->IsStatic()) continue;
    body->_sleepTime = IsResting(*body) ? body->_sleepTime + h : FP::Zero;
    shortestRest = std::min(shortestRest, body->_sleepTime);
  }
  if (shortestRest < Settings::TimeToSleep || !positionSolved) return;
  for (Body* body : Members()) body->SetAwake(false);
}

}  // namespace lumen::Keelson::Physics2D
