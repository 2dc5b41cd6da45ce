/*
 * Builds compound joints out of simpler constraints and hands these to the world as a group. A
 * constructor just fills the list of parts; they enter the world when Activate adds them, in list
 * order. The joint shares ownership of its parts, so it still holds them after Deactivate.
 */
#include "fixedpoint/physics3d/joints.h"

#include "fixedpoint/physics3d/world.h"

namespace lumen::Keelson::Physics3D {

void Joint::Activate() {
  for (const auto& part : parts_) world_.AddConstraint(part);
}

void Joint::Deactivate() {
  for (const auto& part : parts_) world_.RemoveConstraint(part.get());
}

// Pinning two points on the axis leaves the bodies free to turn about the line through them. The
// axis is not normalized: position (0, 1, 0) with axis (0, 0, 1) pins points at z = 0.5 and z =
// -0.5, and an axis twice as long sets them two units apart.
HingeJoint::HingeJoint(World& world, RigidBody* body1, RigidBody* body2, const KSVector& position,
                       const KSVector& hingeAxis)
    : Joint(world),
      PointOnPointConstraint1(std::make_shared<PointOnPoint>(body1, body2, position + hingeAxis * FP::Half)),
      PointOnPointConstraint2(std::make_shared<PointOnPoint>(body1, body2, position - hingeAxis * FP::Half)) {
  parts_ = {PointOnPointConstraint1, PointOnPointConstraint2};
}

FP HingeJoint::AppliedImpulse() const {
  return PointOnPointConstraint1->AppliedImpulse() + PointOnPointConstraint2->AppliedImpulse();
}

PrismaticJoint::PrismaticJoint(World& world, RigidBody* body1, RigidBody* body2)
    : PrismaticJoint(world, body1, body2, body1->position, body2->position) {}

PrismaticJoint::PrismaticJoint(World& world, RigidBody* body1, RigidBody* body2, FP minimumDistance,
                               FP maximumDistance)
    : PrismaticJoint(world, body1, body2) {
  using enum PointPointDistance::DistanceBehavior;
  const auto limit = [&](PointPointDistance::DistanceBehavior behavior, FP distance) {
    auto constraint = std::make_shared<PointPointDistance>(body1, body2, body1->position, body2->position);
    constraint->behavior = behavior;
    constraint->distance = distance;
    // The delegated constructor has already filled the list, and limits go to its front, so the
    // order ends up as maximum, minimum, fixed angle, point on line.
    parts_.insert(parts_.begin(), constraint);
    return constraint;
  };
  MinimumDistanceConstraint = limit(LimitMinimumDistance, minimumDistance);
  MaximumDistanceConstraint = limit(LimitMaximumDistance, maximumDistance);
}

PrismaticJoint::PrismaticJoint(World& world, RigidBody* body1, RigidBody* body2, const KSVector& pointOnBody1,
                               const KSVector& pointOnBody2)
    : Joint(world),
      FixedAngleConstraint(std::make_shared<FixedAngle>(body1, body2)),
      PointOnLineConstraint(std::make_shared<PointOnLine>(body1, body2, pointOnBody1, pointOnBody2)) {
  parts_ = {FixedAngleConstraint, PointOnLineConstraint};
}

}  // namespace lumen::Keelson::Physics3D
