#include "fixedpoint/physics2d/toolkit/joints.h"

namespace lumen::Keelson::Physics2D {
namespace {

FP AngleBetween(const Body* from, const Body* to) { return to->Rotation() - from->Rotation(); }

}  // namespace

AnchoredJoint::AnchoredJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA, KSVector2 anchorB)
    : RowJoint(bodyA, bodyB),
      LocalAnchorA(bodyA->GetLocalPoint(anchorA)),
      LocalAnchorB(bodyB->GetLocalPoint(anchorB)) {}

auto AnchoredJoint::WithAnchors(std::vector<Property> properties) -> std::vector<Property> {
  properties.insert(properties.begin(), {{"LocalAnchorA", &LocalAnchorA}, {"LocalAnchorB", &LocalAnchorB}});
  return properties;
}

DistanceJoint::DistanceJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA, KSVector2 anchorB)
    : AnchoredJoint(bodyA, bodyB, anchorA, anchorB), Length(KSVector2::Distance(anchorA, anchorB)) {}

auto DistanceJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return {Row::Spring(poses.Distance(A(), B()).Minus(Length), Frequency, DampingRatio)};
}

auto DistanceJoint::OwnProperties() -> std::vector<Property> {
  return WithAnchors({{"Length", &Length}, {"Frequency", &Frequency}, {"DampingRatio", &DampingRatio}});
}

RopeJoint::RopeJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA, KSVector2 anchorB)
    : AnchoredJoint(bodyA, bodyB, anchorA, anchorB), MaxLength(KSVector2::Distance(anchorA, anchorB)) {}

auto RopeJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return {Row::AtLeast(poses.Distance(A(), B()).Minus(MaxLength).Negated())};
}

auto RopeJoint::OwnProperties() -> std::vector<Property> { return WithAnchors({{"MaxLength", &MaxLength}}); }

AxisJoint::AxisJoint(Body* bodyA, Body* bodyB, KSVector2 anchor)
    : AnchoredJoint(bodyA, bodyB, anchor, anchor), ReferenceAngle(AngleBetween(bodyA, bodyB)) {}

auto AxisJoint::WithMotorAndLimits(const Poses& poses, Measure firstHeld, Measure secondHeld) const
    -> std::vector<Row> {
  const Measure coordinate = Coordinate(poses);
  return {Row::Rigid(std::move(firstHeld)), Row::Rigid(std::move(secondHeld)),
          Row::Drive(coordinate, MotorSpeed, MaxMotorForce).If(MotorEnabled),
          Row::AtLeast(coordinate.Minus(LowerLimit)).If(LimitEnabled),
          Row::AtLeast(coordinate.Minus(UpperLimit).Negated()).If(LimitEnabled)};
}

auto AxisJoint::OwnProperties() -> std::vector<Property> {
  return WithAnchors({{"ReferenceAngle", &ReferenceAngle},
                      {"LimitEnabled", &LimitEnabled},
                      {"LowerLimit", &LowerLimit},
                      {"UpperLimit", &UpperLimit},
                      {"MotorEnabled", &MotorEnabled},
                      {"MotorSpeed", &MotorSpeed},
                      {"MaxMotorForce", &MaxMotorForce}});
}

Measure RevoluteJoint::Coordinate(const Poses& poses) const {
  return poses.Turn(BodyA, BodyB).Minus(ReferenceAngle);
}

auto RevoluteJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return WithMotorAndLimits(poses, poses.Offset(A(), B(), KSVector2::right),
                            poses.Offset(A(), B(), KSVector2::up));
}

PrismaticJoint::PrismaticJoint(Body* bodyA, Body* bodyB, KSVector2 anchor, KSVector2 axis)
    : AxisJoint(bodyA, bodyB, anchor), LocalAxis(bodyA->GetLocalVector(axis.normalized())) {}

Measure PrismaticJoint::Coordinate(const Poses& poses) const { return poses.Slide(A(), B(), LocalAxis); }

auto PrismaticJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return WithMotorAndLimits(poses, poses.Turn(BodyA, BodyB).Minus(ReferenceAngle),
                            poses.Slide(A(), B(), MathUtils::RightOf(LocalAxis)));
}

auto PrismaticJoint::OwnProperties() -> std::vector<Property> {
  std::vector<Property> properties = AxisJoint::OwnProperties();
  properties.push_back({"LocalAxis", &LocalAxis});
  return properties;
}

WheelJoint::WheelJoint(Body* bodyA, Body* bodyB, KSVector2 anchor, KSVector2 axis)
    : AnchoredJoint(bodyA, bodyB, anchor, anchor), LocalAxis(bodyA->GetLocalVector(axis.normalized())) {}

auto WheelJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return {Row::Rigid(poses.Slide(A(), B(), MathUtils::RightOf(LocalAxis))),
          Row::Spring(poses.Slide(A(), B(), LocalAxis), Frequency, DampingRatio),
          Row::Drive(poses.Turn(BodyA, BodyB), MotorSpeed, MaxMotorTorque).If(MotorEnabled)};
}

auto WheelJoint::OwnProperties() -> std::vector<Property> {
  return WithAnchors({{"LocalAxis", &LocalAxis},
                      {"Frequency", &Frequency},
                      {"DampingRatio", &DampingRatio},
                      {"MotorEnabled", &MotorEnabled},
                      {"MotorSpeed", &MotorSpeed},
                      {"MaxMotorTorque", &MaxMotorTorque}});
}

WeldJoint::WeldJoint(Body* bodyA, Body* bodyB, KSVector2 anchor)
    : AnchoredJoint(bodyA, bodyB, anchor, anchor), ReferenceAngle(AngleBetween(bodyA, bodyB)) {}

auto WeldJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return {Row::Spring(poses.Turn(BodyA, BodyB).Minus(ReferenceAngle), Frequency, DampingRatio),
          Row::Rigid(poses.Offset(A(), B(), KSVector2::right)),
          Row::Rigid(poses.Offset(A(), B(), KSVector2::up))};
}

auto WeldJoint::OwnProperties() -> std::vector<Property> {
  return WithAnchors(
      {{"ReferenceAngle", &ReferenceAngle}, {"Frequency", &Frequency}, {"DampingRatio", &DampingRatio}});
}

auto FrictionJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  const auto brake = [&](KSVector2 axis) { return Row{Row::Kind::drive, poses.Offset(A(), B(), axis)}; };
  return {Row::Drive(poses.Turn(BodyA, BodyB), 0, MaxTorque), brake(KSVector2::right),
          brake(KSVector2::up).SharingLimit(MaxForce)};
}

auto FrictionJoint::OwnProperties() -> std::vector<Property> {
  return WithAnchors({{"MaxForce", &MaxForce}, {"MaxTorque", &MaxTorque}});
}

MotorJoint::MotorJoint(Body* bodyA, Body* bodyB)
    : RowJoint(bodyA, bodyB),
      LinearOffset(bodyA->GetLocalPoint(bodyB->Position())),
      AngularOffset(AngleBetween(bodyA, bodyB)) {}

auto MotorJoint::Rows(const Poses& poses, const TimeStep& step) const -> std::vector<Row> {
  const FP rate = -CorrectionFactor * step.inv_dt;
  const auto approach = [&](KSVector2 axis) {
    const Measure error = poses.Offset({BodyA, LinearOffset}, {BodyB, KSVector2::zero}, axis);
    return Row{.kind = Row::Kind::drive, .measure = error, .speed = rate * error.value};
  };
  const Measure turn = poses.Turn(BodyA, BodyB).Minus(AngularOffset);
  return {Row::Drive(turn, rate * turn.value, MaxTorque), approach(KSVector2::right),
          approach(KSVector2::up).SharingLimit(MaxForce)};
}

auto MotorJoint::OwnProperties() -> std::vector<Property> {
  return {{"LinearOffset", &LinearOffset},
          {"AngularOffset", &AngularOffset},
          {"MaxForce", &MaxForce},
          {"MaxTorque", &MaxTorque},
          {"CorrectionFactor", &CorrectionFactor}};
}

PulleyJoint::PulleyJoint(Body* bodyA, Body* bodyB, KSVector2 anchorA, KSVector2 anchorB, KSVector2 groundA,
                         KSVector2 groundB, FP ratio)
    : AnchoredJoint(bodyA, bodyB, anchorA, anchorB),
      GroundAnchorA(groundA),
      GroundAnchorB(groundB),
      Ratio(ratio),
      Constant(Rope({}).value) {}

Measure PulleyJoint::Rope(const Poses& poses) const {
  return poses.Distance({nullptr, GroundAnchorA}, A())
      .Plus(poses.Distance({nullptr, GroundAnchorB}, B()), Ratio);
}

void PulleyJoint::ShiftOrigin(KSVector2 newOrigin) {
  GroundAnchorA -= newOrigin;
  GroundAnchorB -= newOrigin;
}

auto PulleyJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return {Row::Rigid(Rope(poses).Minus(Constant))};
}

auto PulleyJoint::OwnProperties() -> std::vector<Property> {
  return WithAnchors({{"GroundAnchorA", &GroundAnchorA},
                      {"GroundAnchorB", &GroundAnchorB},
                      {"Ratio", &Ratio},
                      {"Constant", &Constant}});
}

GearJoint::GearJoint(std::shared_ptr<AxisJoint> jointA, std::shared_ptr<AxisJoint> jointB, FP ratio)
    : RowJoint(jointA->BodyB, jointB->BodyB),
      JointA(std::move(jointA)),
      JointB(std::move(jointB)),
      Ratio(ratio),
      Constant(Total({}).value) {}

Measure GearJoint::Total(const Poses& poses) const {
  return JointA->Coordinate(poses).Plus(JointB->Coordinate(poses), Ratio);
}

auto GearJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return {Row::Rigid(Total(poses).Minus(Constant))};
}

auto GearJoint::OwnProperties() -> std::vector<Property> {
  return {{"Ratio", &Ratio}, {"Constant", &Constant}};
}

AngleJoint::AngleJoint(Body* bodyA, Body* bodyB)
    : RowJoint(bodyA, bodyB), TargetAngle(AngleBetween(bodyA, bodyB)) {}

auto AngleJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  return {Row::Rigid(poses.Turn(BodyA, BodyB).Minus(TargetAngle))};
}

auto AngleJoint::OwnProperties() -> std::vector<Property> { return {{"TargetAngle", &TargetAngle}}; }

FixedMouseJoint::FixedMouseJoint(Body* body, KSVector2 grip)
    : RowJoint(body, nullptr),
      LocalAnchor(body->GetLocalPoint(grip)),
      Target(grip),
      MaxForce(FP(1000) * body->Mass()) {}

auto FixedMouseJoint::Rows(const Poses& poses, const TimeStep&) const -> std::vector<Row> {
  const auto pull = [&](KSVector2 axis) {
    return Row::Spring(poses.Offset({nullptr, Target}, {BodyA, LocalAnchor}, axis), Frequency, DampingRatio);
  };
  return {pull(KSVector2::right), pull(KSVector2::up).SharingLimit(MaxForce)};
}

auto FixedMouseJoint::OwnProperties() -> std::vector<Property> {
  return {{"LocalAnchor", &LocalAnchor},
          {"Target", &Target},
          {"MaxForce", &MaxForce},
          {"Frequency", &Frequency},
          {"DampingRatio", &DampingRatio}};
}

}  // namespace lumen::Keelson::Physics2D
