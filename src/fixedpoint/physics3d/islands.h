#pragma once

#include "fixedpoint/physics3d/constraints.h"
#include "fixedpoint/physics3d/contact.h"

namespace lumen::Keelson::Physics3D {

// Bodies that act on each other through contacts and constraints. They are solved together and sleep
// together. A static body that is not kinematic belongs to none, so it does not link what rests on it.
struct CollisionIsland {
  // Islands follow from the arbiters and constraints alone, and keep their order. So each step finds them
  // anew, and a snapshot has nothing of them to save.
  static std::vector<CollisionIsland> Find(const std::vector<Arbiter*>& arbiters,
                                           const std::vector<Constraint*>& constraints);

  void Solve(FP timestep, int iterations, const ContactSettings& settings) const;

  std::vector<RigidBody*> bodies;
  std::vector<Arbiter*> arbiters;
  std::vector<Constraint*> constraints;
};

}  // namespace lumen::Keelson::Physics3D
