#pragma once

#include "fixedpoint/physics3d/world.h"

namespace lumen::Keelson::Physics3D {

// A world between two steps. It can be written back into that world any number of times.
class WorldSnapshot {
 public:
  explicit WorldSnapshot(const World& world);

  // Removes the bodies that came later, and brings none back that have left. Answers the bodies that were
  // disabled since and are enabled again.
  std::vector<RigidBody*> Restore(World& world) const;

 private:
  void RestoreLinks(World& world) const;

  std::map<std::shared_ptr<RigidBody>, BodyState, NewestFirst> bodies_;
  // Each with its accumulated impulse.
  std::vector<std::pair<std::shared_ptr<Constraint>, KSVector>> constraints_;
  ArbiterMap arbiters_;
  ArbiterMap triggerArbiters_;
  SweepAndPrune broadPhase_;
  int rigidBodyInstanceCount_ = RigidBody::instanceCount;
  int constraintInstanceCount_ = Constraint::instanceCount;
};

}  // namespace lumen::Keelson::Physics3D
