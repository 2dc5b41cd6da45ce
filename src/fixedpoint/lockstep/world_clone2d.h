#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/lockstep/clone_records2d.h"
#include "fixedpoint/lockstep/resource_pool.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson {

// Everything that the next steps of a 2D world depend on, joints apart. It points to the world's bodies and
// fixtures, so it fits only the world that it was taken from. Any other kind of world throws std::bad_cast.
class WorldClone2D final : public IWorldClone {
 public:
  using IWorldClone::Clone;

  // That of the last Clone that asked for one.
  const std::string& checksum() const override { return checksum_; }
  void Clone(IWorld& world, bool doChecksum) override;
  // Removes the bodies made since, and brings no removed body back. May be repeated.
  void Restore(IWorld& world) override;

 private:
  using ResourcePoolBodyClone2D = ResourcePool<BodyClone2D>;
  using ResourcePoolContactClone2D = ResourcePool<ContactClone2D>;

  static inline ResourcePoolBodyClone2D poolRigidBodyClone;
  static inline ResourcePoolContactClone2D poolContactClone;

  void Reset();
  void CloneBodies(const Physics2D::World& world);
  void CloneContacts(const Physics2D::World& world);

  const BodyClone2D* FindClone(const Physics2D::Body& body) const;
  void RemoveNewerBodies(Physics2D::World& world) const;
  void RestoreContacts(Physics2D::World& world);
  void RestoreBroadPhase(Physics2D::World& world) const;

  std::vector<std::shared_ptr<BodyClone2D>> clonedPhysics_;  // By ascending body id.
  std::vector<std::shared_ptr<ContactClone2D>> contactsClone_;
  // The engine's contact for each of those after a restore; null where a fixture has gone.
  std::vector<Physics2D::Contact*> restoredContacts_;
  IslandClone2D islandClone_;
  Physics2D::TOIInput toiClone_;
  Physics2D::DynamicTreeBroadPhase dynamicTreeClone_;
  int bodyCounter_ = 0;
  int fixtureCounter_ = 0;
  bool _worldHasNewFixture = false;
  bool _stepComplete = false;
  FP _invDt0;
  std::string checksum_;
};

}  // namespace lumen::Keelson
