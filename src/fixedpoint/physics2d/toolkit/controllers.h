#pragma once

#include <optional>
#include <vector>

#include "fixedpoint/math/ks_random.h"
#include "fixedpoint/physics2d/aabb.h"
#include "fixedpoint/physics2d/controller.h"

namespace lumen::Keelson::Physics2D {

class Body;

// Pulls every body towards some bodies and points.
class GravityController final : public Controller {
 public:
  enum class GravityType { Linear, DistanceSquared };

  explicit GravityController(FP strength)
      : Controller(ControllerType::GravityController), Strength(strength) {}
  void Update(FP dt) override;

  // The acceleration at a distance of 1 from a point, or from a body of mass 1.
  FP Strength;
  GravityType Falloff = GravityType::DistanceSquared;
  FP MinRadius;
  FP MaxRadius = FP::MaxValue;
  std::vector<Body*> Bodies;
  std::vector<KSVector2> Points;

 private:
  void Pull(Body& body, KSVector2 source, FP sourceMass) const;
};

// Caps the speeds of some bodies.
class VelocityLimitController final : public Controller {
 public:
  VelocityLimitController() : Controller(ControllerType::VelocityLimitController) {}
  void Update(FP dt) override;

  std::optional<FP> MaxLinearVelocity;
  std::optional<FP> MaxAngularVelocity;
  std::vector<Body*> Bodies;
};

// A tank of fluid whose surface is the top of a box. It lifts, brakes and carries what is in it.
class BuoyancyController final : public Controller {
 public:
  BuoyancyController(const AABB& container, FP density)
      : Controller(ControllerType::BuoyancyController), Container(container), Density(density) {}
  void Update(FP dt) override;

  AABB Container;
  FP Density;
  FP LinearDragCoefficient = 2;
  FP AngularDragCoefficient = 1;
  KSVector2 Velocity;
};

// A force field that fades with the distance from a point, and may vary at random or blow only for a while.
class AbstractForceController : public Controller {
 public:
  enum class DecayModes { None, Step, Linear, InverseSquare };

  void Update(FP dt) final;
  // Starts the time of ImpulseLength anew.
  void Trigger() { remaining_ = ImpulseLength.value_or(0); }

  FP Strength = 1;
  KSVector2 Position;
  DecayModes DecayMode = DecayModes::None;
  // The force is whole up to DecayStart, and with Step and Linear gone from DecayEnd on.
  FP DecayStart;
  FP DecayEnd;
  // Up to this share of the strength is missing, at random.
  FP Variation;
  // When set, the field acts only for that long after each Trigger.
  std::optional<FP> ImpulseLength;

 protected:
  AbstractForceController() : Controller(ControllerType::AbstractForceController) {}

  // A unit vector, from the body's offset from Position.
  virtual KSVector2 ForceDirection(KSVector2 offset) = 0;

  KSRandom random_{0};

 private:
  FP Decay(FP distance) const;

  FP remaining_;
};

// Blows along a direction, or without one away from its position.
class SimpleWindForce final : public AbstractForceController {
 public:
  std::optional<KSVector2> Direction;
  // Gusts stray up to this angle to either side.
  FP Divergence;

 private:
  KSVector2 ForceDirection(KSVector2 offset) override;
};

}  // namespace lumen::Keelson::Physics2D
