#pragma once

#include "fixedpoint/physics3d/rigid_body.h"

namespace lumen::Keelson::Physics3D {

// Ties bodies together, or one body to a rule. Points are given in world coordinates, as the bodies stand
// now.
class Constraint {
 public:
  virtual ~Constraint() = default;
  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;

  // A velocity constraint is solved with the contacts; a position constraint overwrites poses afterwards.
  virtual void PrepareForIteration(FP /*timestep*/) {}
  virtual void Iterate() {}
  virtual void PostStep() {}

  static inline int instanceCount = 0;
  const int instance;
  RigidBody* const body1;
  // May be null.
  RigidBody* const body2;
  // All that a constraint carries from step to step. One that has a single row uses only x.
  KSVector accumulatedImpulse;

 protected:
  Constraint(RigidBody* body1, RigidBody* body2);
};

// A velocity constraint that gives a little, and mends a share of its error in each step.
class SoftConstraint : public Constraint {
 public:
  FP biasFactor;
  FP softness;

 protected:
  SoftConstraint(RigidBody* body1, RigidBody* body2, FP biasFactor, FP softness)
      : Constraint(body1, body2), biasFactor(biasFactor), softness(softness) {}

  FP softnessOverDt_;
};

// Keeps the bodies turned against each other as they are now.
class FixedAngle final : public SoftConstraint {
 public:
  FixedAngle(RigidBody* body1, RigidBody* body2);

  void PrepareForIteration(FP timestep) override;
  void Iterate() override;
  const KSVector& AppliedImpulse() const { return accumulatedImpulse; }

  KSMatrix initialOrientation1;
  KSMatrix initialOrientation2;

 private:
  void Apply(const KSVector& impulse);

  KSMatrix effectiveMass_;
  KSVector bias_;
};

// A constraint of one row between a point on each body.
class PointConstraint : public SoftConstraint {
 public:
  void PrepareForIteration(FP timestep) final;
  void Iterate() final;
  FP AppliedImpulse() const { return accumulatedImpulse.x; }

  KSVector localAnchor1;
  KSVector localAnchor2;

 protected:
  struct Row {
    // For body 1's linear and angular velocity, then body 2's.
    std::array<KSVector, 4> jacobian;
    FP error;
    FP lowestImpulse = FP::MinValue;
    FP highestImpulse = FP::MaxValue;
    bool skipConstraint = false;
  };

  PointConstraint(RigidBody* body1, RigidBody* body2, const KSVector& anchor1, const KSVector& anchor2,
                  FP biasFactor, FP softness);

  // From the arms of the two points and the way from the first to the second.
  virtual Row MakeRow(const KSVector& r1, const KSVector& r2, const KSVector& gap) const;

 private:
  void Apply(FP impulse);

  Row row_;
  FP effectiveMass_;
  FP bias_;
};

// A ball joint.
class PointOnPoint final : public PointConstraint {
 public:
  PointOnPoint(RigidBody* body1, RigidBody* body2, const KSVector& anchor)
      : PointConstraint(body1, body2, anchor, anchor, 0.05, 0.01) {}
};

// Keeps body 2's point on the line through both points, which turns with body 1.
class PointOnLine final : public PointConstraint {
 public:
  PointOnLine(RigidBody* body1, RigidBody* body2, const KSVector& lineStartPointBody1,
              const KSVector& pointBody2);

 private:
  Row MakeRow(const KSVector& r1, const KSVector& r2, const KSVector& gap) const override;

  // In body 1's frame.
  KSVector lineNormal_;
};

class PointPointDistance final : public PointConstraint {
 public:
  enum class DistanceBehavior { LimitDistance, LimitMaximumDistance, LimitMinimumDistance };

  PointPointDistance(RigidBody* body1, RigidBody* body2, const KSVector& anchor1, const KSVector& anchor2)
      : PointConstraint(body1, body2, anchor1, anchor2, 0.1, 0.01),
        distance(KSVector::Distance(anchor1, anchor2)) {}

  FP distance;
  DistanceBehavior behavior = DistanceBehavior::LimitDistance;

 private:
  Row MakeRow(const KSVector& r1, const KSVector& r2, const KSVector& gap) const override;
};

// Pins a child to its parent's position. The parent's rotation does not move it.
class ConstraintHierarchy final : public Constraint {
 public:
  ConstraintHierarchy(RigidBody* parent, RigidBody* child, const KSVector& childOffset)
      : Constraint(parent, child), childOffset_(childOffset) {}

  void PostStep() override { body2->SetPosition(body1->position + childOffset_); }

 private:
  KSVector childOffset_;
};

// Keeps a body in the x-y plane, turning only about z, or not at all.
class Constraint2D final : public Constraint {
 public:
  Constraint2D(RigidBody* body, bool freezeZAxis) : Constraint(body, nullptr), freezeZAxis_(freezeZAxis) {}

  void PostStep() override;

 private:
  bool freezeZAxis_;
};

}  // namespace lumen::Keelson::Physics3D
