/*
 * Solves joints that are described as rows, each a measured quantity with its rate of change per
 * body. Poses builds the measures, from the solver's positions or from the bodies' present ones.
 * In each step InitVelocityConstraints fetches the rows, makes them independent and applies the
 * carried-over impulses. SolveVelocityConstraints then refines the impulses in rows_, and
 * SolvePositionConstraints rebuilds the rows from the current positions to remove the remaining
 * error. The reactions and the breaking test read the impulses left in rows_.
 */
#include "fixedpoint/physics2d/toolkit/row_joint.h"

#include <algorithm>

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {
namespace {

using MathUtils::Cross;
using MathUtils::Dot;

// How much a unit impulse on one measure changes the speed of another.
FP Coupling(const Measure& a, const Measure& b) {
  FP sum;
  for (const Measure::Term& first : a.terms) {
    for (const Measure::Term& second : b.terms) {
      if (first.body != second.body) continue;
      sum += first.body->_invMass * Dot(first.linear, second.linear) +
             first.body->_invI * first.angular * second.angular;
    }
  }
  return sum;
}

FP EffectiveMass(const Measure& measure) {
  const FP response = Coupling(measure, measure);
  // A row that cannot move anything, such as one already covered by other rigid rows, gets mass 0
  // and so no impulse, instead of a division by almost nothing.
  return response > Settings::Epsilon ? FP::One / response : FP::Zero;
}

FP Speed(const Measure& measure, const SolverData& data) {
  FP speed;
  for (const auto& [body, linear, angular] : measure.terms) {
    const Velocity& velocity = data.velocities[body->IslandIndex];
    speed += Dot(linear, velocity.v) + angular * velocity.w;
  }
  return speed;
}

void Displace(const Measure& measure, FP impulse, const SolverData& data) {
  for (const auto& [body, linear, angular] : measure.terms) {
    Position& position = data.positions[body->IslandIndex];
    position.c += (body->_invMass * impulse) * linear;
    position.a += body->_invI * impulse * angular;
  }
}

}  // namespace

Measure Measure::Plus(const Measure& other, FP factor) const {
  Measure sum{value + factor * other.value, terms};
  for (const Term& added : other.terms) {
    auto term = std::ranges::find(sum.terms, added.body, &Term::body);
    if (term == sum.terms.end()) term = sum.terms.insert(term, {added.body});
    term->linear += factor * added.linear;
    term->angular += factor * added.angular;
  }
  return sum;
}

Position Poses::Of(const Body* body) const {
  // No body stands for the world: centre and angle zero, so that an anchor's local point is a
  // world point.
  if (!body) return {};
  return solved_.empty() ? Position{body->WorldCenter(), body->Rotation()} : solved_[body->IslandIndex];
}

KSVector2 Poses::Arm(Anchor anchor) const {
  if (!anchor.body) return anchor.local;
  return MathUtils::Mul(Rot(Of(anchor.body).a), anchor.local - anchor.body->LocalCenter());
}

KSVector2 Poses::Gap(Anchor from, Anchor to) const {
  return (Of(to.body).c + Arm(to)) - (Of(from.body).c + Arm(from));
}

Measure Poses::Offset(Anchor from, Anchor to, KSVector2 worldAxis) const {
  Measure measure{Dot(Gap(from, to), worldAxis)};
  // The rates of the value: a point at an arm from the centre moves along the axis by the body's
  // speed plus its spin times Cross(arm, axis). The two ends count with opposite signs.
  if (from.body) measure.terms.push_back({from.body, -worldAxis, -Cross(Arm(from), worldAxis)});
  if (to.body) measure.terms.push_back({to.body, worldAxis, Cross(Arm(to), worldAxis)});
  return measure;
}

Measure Poses::Slide(Anchor from, Anchor to, KSVector2 localAxis) const {
  const KSVector2 axis = MathUtils::Mul(Rot(Of(from.body).a), localAxis);
  Measure measure = Offset(from, to, axis);
  // The axis turns with the first body, which changes the value even if the anchors stand still.
  // The first term must belong to that body, so from needs one.
  measure.terms.front().angular -= Cross(Gap(from, to), axis);
  return measure;
}

// The direction turns too, but across the gap, so this adds nothing to the rate of the length.
Measure Poses::Distance(Anchor from, Anchor to) const { return Offset(from, to, Gap(from, to).normalized()); }

Measure Poses::Angle(const Body* body) const { return {Of(body).a, {{body, KSVector2::zero, 1}}}; }

RowJoint::Row RowJoint::Row::Spring(Measure measure, FP frequency, FP dampingRatio) {
  return {frequency > 0 ? Kind::spring : Kind::rigid, std::move(measure), frequency, dampingRatio};
}

RowJoint::Row RowJoint::Row::Drive(Measure measure, FP speed, FP maxForce) {
  return {.kind = Kind::drive, .measure = std::move(measure), .speed = speed, .maxForce = maxForce};
}

// Caps this row together with the one directly before it, so it cannot be used on a joint's first
// row.
RowJoint::Row RowJoint::Row::SharingLimit(FP force) const {
  Row row = *this;
  row.sharedMaxForce = force;
  return row;
}

// Takes out of every row what the rigid rows already hold. One pass then solves the rigid rows exactly, and
// the others no longer disturb them.
std::vector<RowJoint::Row> RowJoint::IndependentRows(const SolverData& data) const {
  std::vector<Row> rows = Rows(Poses(data), data.step);
  for (const Row& rigid : rows) {
    if (rigid.kind != Row::Kind::rigid) continue;
    const FP mass = EffectiveMass(rigid.measure);
    for (Row& other : rows) {
      // Earlier rigid rows have already been taken out of this one. Removing it from them again
      // would bring the coupling back.
      if (other.kind == Row::Kind::off || (other.kind == Row::Kind::rigid && &other <= &rigid)) continue;
      other.measure = other.measure.Plus(rigid.measure, -Coupling(other.measure, rigid.measure) * mass);
    }
  }
  return rows;
}

void RowJoint::Prepare(ActiveRow& active, const TimeStep& step) {
  Row& row = active.row;
  active.mass = EffectiveMass(row.measure);
  active.softness = 0;
  if (row.kind == Row::Kind::atLeast) {
    // A limit lets the measure use up what is left of its slack within this step.
    row.speed = -std::max(row.measure.value, FP::Zero) * step.inv_dt;
  } else if (row.kind == Row::Kind::spring && active.mass > 0) {
    // The implicit step of a damped spring, with its stiffness and damping per unit of mass.
    const FP omega = FP::PiTimes2 * row.frequency;
    // The spring acts on the value at the end of the step, value + dt * speed, which puts dt *
    // omega * omega beside the damping. The solved speed plus softness * impulse then equals
    // row.speed. Softness needs the plain mass, so it is set before the mass is reduced.
    const FP resistance = FP(2) * row.dampingRatio * omega + step.dt * omega * omega;
    const FP give = FP::One / (step.dt * resistance);
    row.speed = -row.measure.value * omega * omega / resistance;
    active.softness = give / active.mass;
    active.mass /= FP::One + give;
  }
}

void RowJoint::SetImpulse(ActiveRow& active, FP impulse, const SolverData& data) {
  const FP change = impulse - active.impulse;
  active.impulse = impulse;
  for (const auto& [body, linear, angular] : active.row.measure.terms) {
    Velocity& velocity = data.velocities[body->IslandIndex];
    velocity.v += (body->_invMass * change) * linear;
    velocity.w += body->_invI * change * angular;
  }
}

void RowJoint::InitVelocityConstraints(const SolverData& data) {
  std::vector<Row> rows = IndependentRows(data);
  rows_.resize(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Impulses are matched by index, so a joint should return its rows in a steady order. A row
    // whose kind has changed starts from zero. The old impulse is read before its slot is
    // overwritten, and dtRatio fits it to the new step length.
    const bool carriesOver = Settings::EnableWarmstarting && rows[i].kind == rows_[i].row.kind;
    const FP impulse = carriesOver ? rows_[i].impulse * data.step.dtRatio : FP::Zero;
    rows_[i] = {std::move(rows[i])};
    Prepare(rows_[i], data.step);
    SetImpulse(rows_[i], impulse, data);
  }
}

void RowJoint::SolveVelocityConstraints(const SolverData& data) {
  for (size_t i = 0; i < rows_.size(); ++i) {
    ActiveRow& active = rows_[i];
    const Row& row = active.row;
    FP impulse = active.impulse +
                 active.mass * (row.speed - Speed(row.measure, data) - active.softness * active.impulse);
    // The bounds apply to the accumulated impulse, not to the change, so a later pass can take
    // back what an earlier one gave too much.
    if (row.kind == Row::Kind::atLeast) impulse = std::max(impulse, FP::Zero);
    if (row.maxForce)
      impulse = MathUtils::Clamp(impulse, -*row.maxForce * data.step.dt, *row.maxForce * data.step.dt);
    SetImpulse(active, impulse, data);

    if (!row.sharedMaxForce) continue;
    ActiveRow& partner = rows_[i - 1];
    const FP total = KSVector2(partner.impulse, active.impulse).magnitude();
    const FP allowed = *row.sharedMaxForce * data.step.dt;
    if (total <= allowed) continue;
    // Scales both parts alike to keep the direction. Impulses 3 and 4 have a total of 5; with 2.5
    // allowed they become 1.5 and 2.
    for (ActiveRow* component : {&partner, &active})
      SetImpulse(*component, component->impulse * allowed / total, data);
  }
}

bool RowJoint::SolvePositionConstraints(const SolverData& data) {
  FP worst;
  for (const Row& row : IndependentRows(data)) {
    const bool violated = row.kind == Row::Kind::atLeast && row.measure.value < 0;
    if (row.kind != Row::Kind::rigid && !violated) continue;
    // Each pass corrects a bounded amount, so a large error is worked off over several passes
    // instead of in one jump.
    const FP error =
        MathUtils::Clamp(row.measure.value, -Settings::MaxLinearCorrection, Settings::MaxLinearCorrection);
    Displace(row.measure, -error * EffectiveMass(row.measure), data);
    worst = std::max(worst, FP::Abs(error));
  }
  return worst <= Settings::LinearSlop;
}

// Sums the impulses of all rows on body B, or on body A if there is no B. Multiplied by inv_dt,
// they become a force and a torque.
Measure::Term RowJoint::Reaction() const {
  Measure total;
  for (const ActiveRow& active : rows_) total = total.Plus(active.row.measure, active.impulse);
  const auto term = std::ranges::find(total.terms, BodyB ? BodyB : BodyA, &Measure::Term::body);
  return term == total.terms.end() ? Measure::Term{} : *term;
}

KSVector2 RowJoint::GetReactionForce(FP inv_dt) const { return inv_dt * Reaction().linear; }

FP RowJoint::GetReactionTorque(FP inv_dt) const { return inv_dt * Reaction().angular; }

void RowJoint::Validate(FP inv_dt) {
  if (Breakpoint <= 0) return;
  const FP force = Reaction().linear.magnitude() * inv_dt;
  if (force <= Breakpoint) return;
  // Switched off before Broke is raised, so a handler finds the joint disabled. Torque does not
  // count towards the breakpoint.
  Enabled = false;
  Broke(this, force);
}

std::vector<RowJoint::Property> RowJoint::Properties() {
  std::vector<Property> properties = OwnProperties();
  properties.insert(
      properties.begin(),
      {{"Enabled", &Enabled}, {"CollideConnected", &CollideConnected}, {"Breakpoint", &Breakpoint}});
  return properties;
}

}  // namespace lumen::Keelson::Physics2D
