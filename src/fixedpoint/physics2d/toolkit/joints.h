#pragma once

// The kinds of joint. Constructors take points and axes in world coordinates, and the bodies' present pose as
// the joint's rest. Angles are radians. Wake the bodies after changing a joint's values.

#include <memory>

#include "fixedpoint/physics2d/toolkit/row_joint.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {

// A joint that is attached at one point of each body.
class AnchoredJoint : public RowJoint {
 public:
  KSVector2 WorldAnchorA() const { return BodyA->GetWorldPoint(LocalAnchorA); }
  KSVector2 WorldAnchorB() const { return BodyB->GetWorldPoint(LocalAnchorB); }

  KSVector2 LocalAnchorA;
  KSVector2 LocalAnchorB;

 protected:
  AnchoredJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA, KSVector2 anchorB);

  Anchor A() const { return {BodyA, LocalAnchorA}; }
  Anchor B() const { return {BodyB, LocalAnchorB}; }
  std::vector<Property> WithAnchors(std::vector<Property> properties);
};

// A rod between two points, or with a frequency a spring.
class DistanceJoint final : public AnchoredJoint {
 public:
  DistanceJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA = {}, KSVector2 anchorB = {});
  std::string_view TypeName() const override { return "Distance"; }

  FP Length;
  FP Frequency;
  FP DampingRatio;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// Keeps two points from moving farther apart than a length.
class RopeJoint final : public AnchoredJoint {
 public:
  RopeJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA = {}, KSVector2 anchorB = {});
  std::string_view TypeName() const override { return "Rope"; }

  FP MaxLength;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// A joint with one free coordinate, which limits can bound and a motor can drive.
class AxisJoint : public AnchoredJoint {
 public:
  virtual Measure Coordinate(const Poses& poses) const = 0;

  FP ReferenceAngle;
  bool LimitEnabled = false;
  FP LowerLimit;
  FP UpperLimit;
  bool MotorEnabled = false;
  FP MotorSpeed;
  // A torque where the coordinate is an angle.
  FP MaxMotorForce;

 protected:
  AxisJoint(Body* bodyA, Body* bodyB, KSVector2 anchor);

  std::vector<Row> WithMotorAndLimits(const Poses& poses, Measure firstHeld, Measure secondHeld) const;
  std::vector<Property> OwnProperties() override;
};

// A hinge.
class RevoluteJoint final : public AxisJoint {
 public:
  RevoluteJoint(Body* bodyA, Body* bodyB, KSVector2 anchor = {}) : AxisJoint(bodyA, bodyB, anchor) {}
  std::string_view TypeName() const override { return "Revolute"; }

  Measure Coordinate(const Poses& poses) const override;
  FP JointAngle() const { return Coordinate({}).value; }

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
};

// A slide along an axis of body A, without turning.
class PrismaticJoint final : public AxisJoint {
 public:
  PrismaticJoint(Body* bodyA, Body* bodyB, KSVector2 anchor = {}, KSVector2 axis = KSVector2::right);
  std::string_view TypeName() const override { return "Prismatic"; }

  Measure Coordinate(const Poses& poses) const override;
  FP JointTranslation() const { return Coordinate({}).value; }

  KSVector2 LocalAxis;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// A wheel that turns, driven or freely, on a sprung slide.
class WheelJoint final : public AnchoredJoint {
 public:
  WheelJoint(Body* bodyA, Body* bodyB, KSVector2 anchor = {}, KSVector2 axis = KSVector2::up);
  std::string_view TypeName() const override { return "Wheel"; }

  KSVector2 LocalAxis;
  FP Frequency = 2;
  FP DampingRatio = 0.7;
  bool MotorEnabled = false;
  FP MotorSpeed;
  FP MaxMotorTorque;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// Glues two bodies together. With a frequency the angle gives like a spring.
class WeldJoint final : public AnchoredJoint {
 public:
  WeldJoint(Body* bodyA, Body* bodyB, KSVector2 anchor = {});
  std::string_view TypeName() const override { return "Weld"; }

  FP ReferenceAngle;
  FP Frequency;
  FP DampingRatio;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// Brakes the motion of two bodies against each other.
class FrictionJoint final : public AnchoredJoint {
 public:
  FrictionJoint(Body* bodyA, Body* bodyB, KSVector2 anchor = {})
      : AnchoredJoint(bodyA, bodyB, anchor, anchor) {}
  std::string_view TypeName() const override { return "Friction"; }

  FP MaxForce;
  FP MaxTorque;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// Drives body B towards a pose in body A's frame, with limited strength.
class MotorJoint final : public RowJoint {
 public:
  MotorJoint(Body* bodyA, Body* bodyB);
  std::string_view TypeName() const override { return "Motor"; }

  KSVector2 LinearOffset;
  FP AngularOffset;
  FP MaxForce = 1;
  FP MaxTorque = 1;
  // The share of the remaining way that each step tries to cover.
  FP CorrectionFactor = 0.3;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// A rope over two fixed wheels: length A + Ratio * length B stays Constant.
class PulleyJoint final : public AnchoredJoint {
 public:
  PulleyJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA = {}, KSVector2 anchorB = {},
              KSVector2 groundA = {}, KSVector2 groundB = {}, FP ratio = 1);
  std::string_view TypeName() const override { return "Pulley"; }
  void ShiftOrigin(KSVector2 newOrigin) override;

  KSVector2 GroundAnchorA;
  KSVector2 GroundAnchorB;
  FP Ratio;
  FP Constant;

 private:
  Measure Rope(const Poses& poses) const;
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// Couples two hinges or slides: coordinate A + Ratio * coordinate B stays Constant. Remove it before either.
class GearJoint final : public RowJoint {
 public:
  GearJoint(std::shared_ptr<AxisJoint> jointA, std::shared_ptr<AxisJoint> jointB, FP ratio = 1);
  std::string_view TypeName() const override { return "Gear"; }

  const std::shared_ptr<AxisJoint> JointA;
  const std::shared_ptr<AxisJoint> JointB;
  FP Ratio;
  FP Constant;

 private:
  Measure Total(const Poses& poses) const;
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// Holds the angle between two bodies, and leaves their positions free.
class AngleJoint final : public RowJoint {
 public:
  AngleJoint(Body* bodyA, Body* bodyB);
  std::string_view TypeName() const override { return "Angle"; }

  FP TargetAngle;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

// Drags a point of a body after a target in the world, on a spring of limited strength.
class FixedMouseJoint final : public RowJoint {
 public:
  explicit FixedMouseJoint(Body* body, KSVector2 grip = {});
  std::string_view TypeName() const override { return "FixedMouse"; }
  void ShiftOrigin(KSVector2 newOrigin) override { Target -= newOrigin; }

  KSVector2 LocalAnchor;
  KSVector2 Target;
  FP MaxForce;
  FP Frequency = 5;
  FP DampingRatio = 0.7;

 private:
  std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const override;
  std::vector<Property> OwnProperties() override;
};

namespace JointFactory {

// Makes a joint and queues it for World::ProcessAddedJoints: Create<RevoluteJoint>(world, door, frame, pin).
template <std::derived_from<Joint> Kind, class... Args>
std::shared_ptr<Kind> Create(World& world, Args... args) {
  auto joint = std::make_shared<Kind>(args...);
  world.AddJoint(joint);
  return joint;
}

}  // namespace JointFactory
}  // namespace lumen::Keelson::Physics2D
