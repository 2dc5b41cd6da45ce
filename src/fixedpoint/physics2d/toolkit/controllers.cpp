/*
 * Steers bodies in each update by forces, or for the speed limits by setting velocities outright.
 * Every Update first passes a list of bodies through Subjects, which drops those that the
 * controller must leave alone. The force field draws random numbers body by body, so its outcome
 * depends on the order of the world's list.
 */
#include "fixedpoint/physics2d/toolkit/controllers.h"

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {
namespace {

std::vector<Body*> Subjects(const Controller& controller, std::vector<Body*> bodies) {
  // The list is a copy, so the world's own is untouched. A disabled controller gets an empty one.
  std::erase_if(bodies, [&](const Body* body) {
    return !controller.Enabled || !body->IsDynamic() || !body->Enabled() ||
           body->ControllerFilter.IsIgnored(controller.Type);
  });
  return bodies;
}

// The part of a body that lies in the tank.
SubmergedArea WetPart(const Body& body, const AABB& tank) {
  SubmergedArea wet;
  for (const Fixture* fixture : body.FixtureList) {
    const Shape& shape = *fixture->Shape;
    if (fixture->IsSensor() || !AABB::TestOverlap(shape.ComputeAABB(body.GetTransform(), 0), tank)) continue;
    const SubmergedArea part =
        shape.ComputeSubmergedArea(KSVector2::up, tank.UpperBound.y, body.GetTransform());
    if (part.Area <= 0) continue;
    wet.Area += part.Area;
    // A running mean weighted by area: after a part of area 1, one of area 3 moves the centroid
    // 3/4 of the way to its own.
    wet.Centroid += (part.Area / wet.Area) * (part.Centroid - wet.Centroid);
  }
  return wet;
}

}  // namespace

void GravityController::Pull(Body& body, KSVector2 source, FP sourceMass) const {
  const KSVector2 offset = source - body.WorldCenter();
  const FP distance = offset.magnitude();
  // The lower bound avoids a division by zero, and keeps a body that is itself a source from
  // pulling itself.
  if (distance <= std::max(MinRadius, Settings::LinearSlop) || distance > MaxRadius) return;
  const FP spread = Falloff == GravityType::Linear ? distance : distance * distance;
  body.ApplyForce((Strength * sourceMass * body.Mass() / spread) * offset.normalized(), body.WorldCenter());
}

void GravityController::Update(FP) {
  for (Body* body : Subjects(*this, World->BodyList)) {
    for (const Body* source : Bodies) Pull(*body, source->WorldCenter(), source->Mass());
    for (const KSVector2 point : Points) Pull(*body, point, 1);
  }
}

void VelocityLimitController::Update(FP) {
  for (Body* body : Subjects(*this, Bodies)) {
    if (MaxLinearVelocity && body->LinearVelocity().magnitude() > *MaxLinearVelocity) {
      body->SetLinearVelocity(*MaxLinearVelocity * body->LinearVelocity().normalized());
    }
    if (MaxAngularVelocity && FP::Abs(body->AngularVelocity()) > *MaxAngularVelocity) {
      body->SetAngularVelocity(*MaxAngularVelocity * FP::Sign(body->AngularVelocity()));
    }
  }
}

void BuoyancyController::Update(FP) {
  for (Body* body : Subjects(*this, World->BodyList)) {
    const auto [area, centroid] = WetPart(*body, Container);
    if (area <= 0) continue;
    const KSVector2 flow = Velocity - body->GetLinearVelocityFromWorldPoint(centroid);
    // The lift is the weight of the displaced fluid: area 2, density 3 and gravity -10 give 60
    // upwards. It acts at the wet centroid, so it can also turn the body.
    body->ApplyForce(area * (LinearDragCoefficient * flow - Density * World->Gravity), centroid);
    body->ApplyTorque(-AngularDragCoefficient * area * body->_inertia / body->Mass() *
                      body->AngularVelocity());
  }
}

FP AbstractForceController::Decay(FP distance) const {
  if (DecayMode == DecayModes::None || distance <= DecayStart) return 1;
  if (DecayMode == DecayModes::InverseSquare) {
    // The added 1 makes the fade begin at full strength: 1 past DecayStart, 1/4 is left.
    const FP beyond = FP::One + distance - DecayStart;
    return FP::One / (beyond * beyond);
  }
  if (distance >= DecayEnd) return 0;
  // From 2 to 6, a distance of 3 leaves 3/4. Equal bounds never reach this division, as the line
  // above returns first.
  return DecayMode == DecayModes::Step ? FP::One : (DecayEnd - distance) / (DecayEnd - DecayStart);
}

void AbstractForceController::Update(FP dt) {
  if (ImpulseLength) {
    // The last step acts in full even if less time than dt remains.
    if (remaining_ <= 0) return;
    remaining_ -= dt;
  }
  for (Body* body : Subjects(*this, World->BodyList)) {
    const KSVector2 offset = body->WorldCenter() - Position;
    const FP strength = Strength * Decay(offset.magnitude()) * (FP::One - Variation * random_.NextFP());
    if (strength != 0) body->ApplyForce(strength * ForceDirection(offset), body->WorldCenter());
  }
}

KSVector2 SimpleWindForce::ForceDirection(KSVector2 offset) {
  // Maps a draw of 0.75 to half of Divergence, and 0.5 to no turn.
  const Rot gust(Divergence * (FP(2) * random_.NextFP() - 1));
  return MathUtils::Mul(gust, Direction.value_or(offset).normalized());
}

}  // namespace lumen::Keelson::Physics2D
