#pragma once

#include "fixedpoint/physics3d/constraints.h"

namespace lumen::Keelson::Physics3D {

class World;

// Constraints that enter and leave a world together.
class Joint {
 public:
  void Activate();
  void Deactivate();

 protected:
  explicit Joint(World& world) : world_(world) {}

  // In the order in which they are added.
  std::vector<std::shared_ptr<Constraint>> parts_;

 private:
  World& world_;
};

// Two ball joints, one unit apart along the axis.
class HingeJoint final : public Joint {
 public:
  HingeJoint(World& world, RigidBody* body1, RigidBody* body2, const KSVector& position,
             const KSVector& hingeAxis);

  FP AppliedImpulse() const;

  const std::shared_ptr<PointOnPoint> PointOnPointConstraint1;
  const std::shared_ptr<PointOnPoint> PointOnPointConstraint2;
};

// A slide without turning, along the line through both bodies or through a point on each.
class PrismaticJoint final : public Joint {
 public:
  PrismaticJoint(World& world, RigidBody* body1, RigidBody* body2);
  PrismaticJoint(World& world, RigidBody* body1, RigidBody* body2, FP minimumDistance, FP maximumDistance);
  PrismaticJoint(World& world, RigidBody* body1, RigidBody* body2, const KSVector& pointOnBody1,
                 const KSVector& pointOnBody2);

  const std::shared_ptr<FixedAngle> FixedAngleConstraint;
  const std::shared_ptr<PointOnLine> PointOnLineConstraint;
  // Null without limits.
  std::shared_ptr<PointPointDistance> MinimumDistanceConstraint;
  std::shared_ptr<PointPointDistance> MaximumDistanceConstraint;
};

}  // namespace lumen::Keelson::Physics3D
