/*
 * Groups bodies that share contacts or constraints into islands and solves each island as a unit.
 * All links are made before anything is sorted into an island, because a later link can still
 * merge two groups and change their name. The maps order bodies by instance instead of address, so
 * memory layout does not affect the order of islands or bodies.
 */
#include "fixedpoint/physics3d/islands.h"

#include "fixedpoint/physics3d/hash_list.h"

namespace lumen::Keelson::Physics3D {
namespace {

// Disjoint sets of bodies, each named by one of its members.
class Groups {
 public:
  // The name of the group that the pair makes; null when neither body can be in one.
  RigidBody* Link(RigidBody* body1, RigidBody* body2) {
    RigidBody* first = NameOf(body1);
    RigidBody* second = NameOf(body2);
    // Joins whole groups with one write: linking A with B, then B with C, names all three A. For a
    // pair already joined it changes nothing.
    if (first && second) towardsName_[second] = first;
    return first ? first : second;
  }

  // Walks to the body that points at itself and shortens the path on the way: in a chain A, B, C
  // it points A straight at C. A new body starts as its own name.
  RigidBody* NameOf(RigidBody* body) {
    if (!body || (body->isStatic && !body->isKinematic)) return nullptr;
    towardsName_.try_emplace(body, body);
    while (towardsName_[body] != body) body = towardsName_[body] = towardsName_[towardsName_[body]];
    return body;
  }

  const auto& Members() const { return towardsName_; }

 private:
  std::map<RigidBody*, RigidBody*, NewestFirst> towardsName_;
};

bool IsAwake(const Constraint& constraint) {
  return constraint.body1->isActive && (!constraint.body2 || constraint.body2->isActive);
}

}  // namespace

std::vector<CollisionIsland> CollisionIsland::Find(const std::vector<Arbiter*>& arbiters,
                                                   const std::vector<Constraint*>& constraints) {
  Groups groups;
  for (const Arbiter* arbiter : arbiters) groups.Link(arbiter->body1, arbiter->body2);
  for (const Constraint* constraint : constraints) groups.Link(constraint->body1, constraint->body2);

  std::map<RigidBody*, CollisionIsland, NewestFirst> byName;
  // NameOf may rewrite links during this walk, but each body is already a key, so nothing is
  // inserted.
  for (const auto& [body, next] : groups.Members()) byName[groups.NameOf(body)].bodies.push_back(body);
  for (Arbiter* arbiter : arbiters) {
    if (RigidBody* name = groups.Link(arbiter->body1, arbiter->body2))
      byName[name].arbiters.push_back(arbiter);
  }
  for (Constraint* constraint : constraints) {
    if (RigidBody* name = groups.Link(constraint->body1, constraint->body2))
      byName[name].constraints.push_back(constraint);
  }

  std::vector<CollisionIsland> islands;
  for (auto& [name, island] : byName) islands.push_back(std::move(island));
  return islands;
}

void CollisionIsland::Solve(FP timestep, int iterations, const ContactSettings& settings) const {
  // Without gravity to balance them, a sleeping island's kept impulses would only stir it.
  if (std::ranges::none_of(bodies, &RigidBody::isActive)) return;

  // A contact is solved even if one of its bodies sleeps, while a constraint with a sleeping body
  // is passed over.
  const auto pass = [&](auto onContact, auto onConstraint) {
    for (Arbiter* arbiter : arbiters) std::ranges::for_each(arbiter->contactList, onContact);
    for (Constraint* constraint : constraints) {
      if (IsAwake(*constraint)) onConstraint(*constraint);
    }
  };
  pass([&](Contact& contact) { contact.PrepareForIteration(timestep, settings); },
       [&](Constraint& constraint) { constraint.PrepareForIteration(timestep); });
  for (int i = 0; i < iterations; ++i) {
    pass([&](Contact& contact) { contact.Iterate(settings); },
         [](Constraint& constraint) { constraint.Iterate(); });
  }
}

}  // namespace lumen::Keelson::Physics3D
