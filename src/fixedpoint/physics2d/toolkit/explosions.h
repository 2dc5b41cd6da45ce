#pragma once

#include <vector>

#include "fixedpoint/physics2d/body_filters.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {

// Something that acts on a world's bodies once, when asked.
class PhysicsLogic {
 public:
  // What one body received, in the order in which the bodies were found.
  struct Push {
    Body* body;
    KSVector2 impulse;
  };

  bool IsActiveOn(const Body& body) const;

 protected:
  PhysicsLogic(World& world, PhysicsLogicType type) : world_(world), type_(type) {}

  World& world_;

 private:
  PhysicsLogicType type_;
};

// Pushes every body whose centre is in reach straight away from the blast, even through walls.
class SimpleExplosion final : public PhysicsLogic {
 public:
  explicit SimpleExplosion(World& world) : PhysicsLogic(world, PhysicsLogicType::Explosion) {}

  // The impulse falls evenly from `impulse` at the blast to nothing at the radius.
  std::vector<Push> Activate(KSVector2 position, FP radius, FP impulse);
};

// Sends its impulse out along rays, so that a body gets the share that it catches and shields what is behind.
class RealExplosion final : public PhysicsLogic {
 public:
  explicit RealExplosion(World& world) : PhysicsLogic(world, PhysicsLogicType::Explosion) {}

  // `impulse` is that of all rays together, each of which fades evenly to nothing at the radius.
  std::vector<Push> Activate(KSVector2 position, FP radius, FP impulse);

  int RayCount = 180;
};

}  // namespace lumen::Keelson::Physics2D
