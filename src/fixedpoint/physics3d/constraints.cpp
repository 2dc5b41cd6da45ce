/*
 * Solves joints through impulses on the bodies' velocities, or corrects a pose outright after the
 * step. PrepareForIteration must come first in a step: it derives effective mass and bias from the
 * present poses and applies the accumulated impulse again as a first guess. Iterate can then run
 * repeatedly, each run adding the impulse still lacking. PointConstraint does this for a single
 * row, and PointOnLine and PointPointDistance change only how MakeRow builds it.
 */
#include "fixedpoint/physics3d/constraints.h"

namespace lumen::Keelson::Physics3D {
namespace {

// A rotation's axis, as long as its angle.
KSVector RotationVector(const KSMatrix& q) {
  // The axis has length 2 sin(angle) and the trace less 1 is 2 cos(angle), so Atan2 needs no
  // scaling: a quarter turn gives Atan2(2, 0), which is pi/2.
  const KSVector axis(q.M23 - q.M32, q.M31 - q.M13, q.M12 - q.M21);
  return Unit(axis) * FP::Atan2(Length(axis), q.Trace() - 1);
}

}  // namespace

Constraint::Constraint(RigidBody* body1, RigidBody* body2)
    : instance(++instanceCount), body1(body1), body2(body2) {
  for (RigidBody* body : {body1, body2}) {
    if (body) body->Update();
  }
}

FixedAngle::FixedAngle(RigidBody* body1, RigidBody* body2)
    : SoftConstraint(body1, body2, 0.05, 0),
      initialOrientation1(body1->orientation),
      initialOrientation2(body2->orientation) {}

void FixedAngle::PrepareForIteration(FP timestep) {
  softnessOverDt_ = softness / timestep;
  effectiveMass_ = KSMatrix::Inverse(body1->invInertiaWorld + body2->invInertiaWorld +
                                     Diagonal(KSVector(softnessOverDt_)));
  // The turn that would let body 1 catch up with what body 2 has turned since the start.
  const KSMatrix lag = body1->invOrientation * initialOrientation1 *
                       KSMatrix::Transpose(initialOrientation2) * body2->orientation;
  // With a lag of 0.1 radians, a factor of 0.05 and a timestep of 0.02, body 1 is asked to turn
  // 0.25 radians per second faster than body 2.
  bias_ = RotationVector(lag) * (-biasFactor / timestep);
  Apply(accumulatedImpulse);
}

void FixedAngle::Iterate() {
  const KSVector error =
      body1->angularVelocity - body2->angularVelocity + bias_ + accumulatedImpulse * softnessOverDt_;
  const KSVector impulse = -KSVector::Transform(error, effectiveMass_);
  accumulatedImpulse += impulse;
  Apply(impulse);
}

void FixedAngle::Apply(const KSVector& impulse) {
  body1->Push(KSVector::zero, impulse);
  body2->Push(KSVector::zero, -impulse);
}

PointConstraint::PointConstraint(RigidBody* body1, RigidBody* body2, const KSVector& anchor1,
                                 const KSVector& anchor2, FP biasFactor, FP softness)
    : SoftConstraint(body1, body2, biasFactor, softness),
      localAnchor1(body1->ToOwnAxes(anchor1 - body1->position)),
      localAnchor2(body2->ToOwnAxes(anchor2 - body2->position)) {}

PointConstraint::Row PointConstraint::MakeRow(const KSVector& r1, const KSVector& r2,
                                              const KSVector& gap) const {
  const KSVector n = Unit(gap);
  // The row times the four velocities is the speed at which the points part, so a positive impulse
  // drives them apart and a negative one pulls them together.
  return {{-n, -(r1 % n), n, r2 % n}, Length(gap)};
}

void PointConstraint::PrepareForIteration(FP timestep) {
  const KSVector r1 = body1->ToWorldAxes(localAnchor1);
  const KSVector r2 = body2->ToWorldAxes(localAnchor2);
  row_ = MakeRow(r1, r2, (body2->position + r2) - (body1->position + r1));
  if (row_.skipConstraint) return;

  const auto& j = row_.jacobian;
  softnessOverDt_ = softness / timestep;
  const FP response = body1->inverseMass + body1->SpinFrom(j[1]) * j[1] + body2->inverseMass +
                      body2->SpinFrom(j[3]) * j[3] + softnessOverDt_;
  effectiveMass_ = response == 0 ? FP::Zero : FP::One / response;
  bias_ = row_.error * biasFactor / timestep;
  Apply(AppliedImpulse());
}

void PointConstraint::Iterate() {
  if (row_.skipConstraint) return;
  const auto& j = row_.jacobian;
  const FP speed = j[0] * body1->linearVelocity + j[1] * body1->angularVelocity +
                   j[2] * body2->linearVelocity + j[3] * body2->angularVelocity;
  const FP before = AppliedImpulse();
  // The limits hold for the sum, not for the single change, so a later iteration can take back
  // some of what an earlier one gave.
  accumulatedImpulse.x = KSMath::Clamp(before - effectiveMass_ * (speed + bias_ + before * softnessOverDt_),
                                       row_.lowestImpulse, row_.highestImpulse);
  Apply(AppliedImpulse() - before);
}

void PointConstraint::Apply(FP impulse) {
  body1->Push(row_.jacobian[0] * impulse, row_.jacobian[1] * impulse);
  body2->Push(row_.jacobian[2] * impulse, row_.jacobian[3] * impulse);
}

// The two points must differ, because their difference gives the line its direction.
PointOnLine::PointOnLine(RigidBody* body1, RigidBody* body2, const KSVector& lineStartPointBody1,
                         const KSVector& pointBody2)
    : PointConstraint(body1, body2, lineStartPointBody1, pointBody2, FP::Half, 0),
      lineNormal_(body1->ToOwnAxes((lineStartPointBody1 - pointBody2).normalized())) {}

PointConstraint::Row PointOnLine::MakeRow(const KSVector& r1, const KSVector& r2, const KSVector& gap) const {
  const KSVector line = body1->ToWorldAxes(lineNormal_).normalized();
  // Only the part of the gap across the line counts, so sliding along it stays free. For a line
  // along x and a gap of (3, 2, 0), t is (0, 1, 0) and the error is -2.
  const KSVector t = Unit(-gap % line) % line;
  return {{t, (r1 + gap) % t, -t, -r2 % t}, -Length(line % gap)};
}

PointConstraint::Row PointPointDistance::MakeRow(const KSVector& r1, const KSVector& r2,
                                                 const KSVector& gap) const {
  Row row = PointConstraint::MakeRow(r1, r2, gap);
  row.error -= distance;
  if (behavior == DistanceBehavior::LimitMaximumDistance) {
    // With distance 2 and a gap of 2.5 the error is 0.5, and only impulses that pull are let
    // through; at 1.5 the row is skipped.
    row.highestImpulse = 0;
    row.skipConstraint = row.error <= 0;
  } else if (behavior == DistanceBehavior::LimitMinimumDistance) {
    row.lowestImpulse = 0;
    row.skipConstraint = row.error >= 0;
  }
  return row;
}

void Constraint2D::PostStep() {
  KSQuaternion rotation = KSQuaternion::CreateFromMatrix(body1->orientation);
  rotation.Normalize();
  body1->position.z = 0;
  body1->SetOrientation(
      KSMatrix::CreateFromQuaternion({0, 0, freezeZAxis_ ? FP::Zero : rotation.z, rotation.w}));
  // A static body has its pose flattened too, but its velocities are left alone.
  if (body1->isStatic) return;
  body1->linearVelocity.z = 0;
  body1->angularVelocity = {0, 0, freezeZAxis_ ? FP::Zero : body1->angularVelocity.z};
}

}  // namespace lumen::Keelson::Physics3D
