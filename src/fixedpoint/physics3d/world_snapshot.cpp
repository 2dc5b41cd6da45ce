/*
 * Saves a world between two steps and writes it back into the same objects. The constructor copies
 * body states, constraint impulses, contact maps and the broad phase, and shares the bodies and
 * constraints themselves. Restore first detaches later bodies, then writes the states, and only
 * then calls RestoreLinks, which judges by the world's body list who has left.
 */
#include "fixedpoint/physics3d/world_snapshot.h"

namespace lumen::Keelson::Physics3D {

WorldSnapshot::WorldSnapshot(const World& world)
    : arbiters_(world.arbiterMap),
      triggerArbiters_(world.arbiterTriggerMap),
      broadPhase_(world.CollisionSystem.broadPhase) {
  // Only the BodyState part is copied. The shared pointer keeps the body alive, so pointers to it
  // in the copied maps stay valid after it leaves the world.
  for (const auto& body : world.RigidBodies()) bodies_.emplace(body, static_cast<const BodyState&>(*body));
  for (const auto& constraint : world.Constraints())
    constraints_.emplace_back(constraint, constraint->accumulatedImpulse);
}

std::vector<RigidBody*> WorldSnapshot::Restore(World& world) const {
  // Runs over a copy of the list, since Detach takes bodies out of the world's own.
  for (const auto present = world.RigidBodies(); const auto& body : present) {
    const auto known = bodies_.find(body);
    // Being found by NewestFirst's order does not prove identity, so the pointers must match too.
    if (known == bodies_.end() || known->first != body) world.Detach(body.get());
  }

  std::vector<RigidBody*> enabled;
  for (const auto& body : world.RigidBodies()) {
    BodyState state = bodies_.at(body);
    // Has to be asked before the assignment below overwrites the body's flag.
    if (body->disabled && !state.disabled) enabled.push_back(body.get());
    // A body that was static in the snapshot keeps its present velocities.
    if (state.isStatic) {
      state.linearVelocity = body->linearVelocity;
      state.angularVelocity = body->angularVelocity;
    }
    static_cast<BodyState&>(*body) = std::move(state);
  }

  RestoreLinks(world);
  // Bodies and constraints made from here on continue the snapshot's numbering.
  RigidBody::instanceCount = rigidBodyInstanceCount_;
  Constraint::instanceCount = constraintInstanceCount_;
  return enabled;
}

// Whatever names a body that has left stays out.
void WorldSnapshot::RestoreLinks(World& world) const {
  // A null body has not left, so a constraint with one empty end stays.
  const auto hasLeft = [&](const RigidBody* body) { return body && !world.RigidBodies().Contains(body); };

  world.constraints_.Clear();
  for (const auto& [constraint, impulse] : constraints_) {
    constraint->accumulatedImpulse = impulse;
    if (!hasLeft(constraint->body1) && !hasLeft(constraint->body2)) world.constraints_.Add(constraint);
  }

  world.arbiterMap = arbiters_;
  world.arbiterTriggerMap = triggerArbiters_;
  for (ArbiterMap* arbiters : {&world.arbiterMap, &world.arbiterTriggerMap}) {
    for (const BodyPair pair : arbiters->Pairs()) {
      if (hasLeft(pair.body1) || hasLeft(pair.body2)) arbiters->Remove(pair);
    }
  }

  world.CollisionSystem.broadPhase = broadPhase_;
  // Reads the snapshot's list, because RemoveEntity works on the world's copy.
  for (const RigidBody* body : broadPhase_.bodyList) {
    if (hasLeft(body)) world.CollisionSystem.broadPhase.RemoveEntity(body);
  }
}

}  // namespace lumen::Keelson::Physics3D
