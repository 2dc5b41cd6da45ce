/*
 * Takes a snapshot of a 2D physics world and later writes it back into that same world. Clone
 * copies bodies and contacts into pooled records, which Reset hands back before the next snapshot.
 * Restore works in a fixed order: newer bodies are removed, the remaining ones get their state
 * back, contacts are rebuilt, and then the island and the broad phase follow. The pools are
 * static, so all the snapshots in the program share them.
 */
#include "fixedpoint/lockstep/world_clone2d.h"

#include <algorithm>

#include "fixedpoint/lockstep/checksum_extractor.h"
#include "fixedpoint/physics2d/edge_list.h"
#include "fixedpoint/physics2d/fixture.h"

namespace lumen::Keelson {
namespace {

using Physics2D::Body;
using Physics2D::Contact;
using Physics2D::Fixture;

int IdOf(const std::shared_ptr<BodyClone2D>& clone) { return clone->BodyId; }

// Node A goes into body A's list but names body B, the one at the other end; node B mirrors it.
void LinkToBodies(Contact& contact) {
  Body *bodyA = contact.FixtureA->Body, *bodyB = contact.FixtureB->Body;
  contact._nodeA = {&contact, bodyB};
  contact._nodeB = {&contact, bodyA};
  LinkAtHead(bodyA->ContactList, contact._nodeA);
  LinkAtHead(bodyB->ContactList, contact._nodeB);
}

}  // namespace

void WorldClone2D::Clone(IWorld& anyWorld, bool doChecksum) {
  // The cast comes before Reset, so a world of the wrong kind throws while the previous snapshot
  // is still whole.
  const auto& world = dynamic_cast<Physics2D::World&>(anyWorld);
  Reset();
  if (doChecksum) checksum_ = ChecksumExtractor::GetEncodedChecksum();

  CloneBodies(world);
  CloneContacts(world);
  islandClone_.Clone(world.Island, world.ContactManager.ContactList);
  toiClone_ = world._input;
  dynamicTreeClone_ = world.ContactManager.BroadPhase;
  _worldHasNewFixture = world._worldHasNewFixture;
  _stepComplete = world._stepComplete;
  _invDt0 = world._invDt0;
  bodyCounter_ = Body::_bodyIdCounter;
  fixtureCounter_ = Fixture::_fixtureIdCounter;
}

void WorldClone2D::Reset() {
  for (auto& clone : clonedPhysics_) poolRigidBodyClone.GiveBack(std::move(clone));
  for (auto& clone : contactsClone_) poolContactClone.GiveBack(std::move(clone));
  clonedPhysics_.clear();
  contactsClone_.clear();
}

void WorldClone2D::CloneBodies(const Physics2D::World& world) {
  for (const Body* body : world.BodyList)
    clonedPhysics_.emplace_back(poolRigidBodyClone.GetNew())->Clone(*body);
  // FindClone does a binary search by id and relies on this order.
  std::ranges::sort(clonedPhysics_, {}, IdOf);
}

void WorldClone2D::CloneContacts(const Physics2D::World& world) {
  for (const Contact* contact : world.ContactManager.ContactList) {
    contactsClone_.emplace_back(poolContactClone.GetNew())->Clone(*contact);
  }
}

void WorldClone2D::Restore(IWorld& anyWorld) {
  auto& world = dynamic_cast<Physics2D::World&>(anyWorld);
  RemoveNewerBodies(world);
  for (Body* body : world.BodyList) {
    if (const BodyClone2D* clone = FindClone(*body)) clone->Restore(*body);
  }

  RestoreContacts(world);
  // Must follow RestoreContacts, which fills restoredContacts_.
  islandClone_.Restore(world.Island, restoredContacts_);
  world._input = toiClone_;
  RestoreBroadPhase(world);
  world._worldHasNewFixture = _worldHasNewFixture;
  world._stepComplete = _stepComplete;
  world._invDt0 = _invDt0;
  // The id counters are static, not part of the world, so they are wound back separately.
  Body::_bodyIdCounter = bodyCounter_;
  Fixture::_fixtureIdCounter = fixtureCounter_;
}

const BodyClone2D* WorldClone2D::FindClone(const Body& body) const {
  const auto found = std::ranges::lower_bound(clonedPhysics_, body.BodyId, {}, IdOf);
  // The search stops at the first id that is not smaller, so the id must still be compared: among
  // 3, 5 and 9, looking for 4 stops at 5 and gives null.
  return found != clonedPhysics_.end() && IdOf(*found) == body.BodyId ? found->get() : nullptr;
}

void WorldClone2D::RemoveNewerBodies(Physics2D::World& world) const {
  // A body that waits to be added already has proxies and contacts, which are about to be overwritten.
  world.ProcessAddedBodies();
  for (Body* body : world.BodyList) {
    if (!FindClone(*body)) world.RemoveBody(body);
  }
  world.ProcessRemovedBodies();
}

// The world lists its contacts oldest first and each body newest first, so linking them again in the world's
// order also gives every body its own order back.
void WorldClone2D::RestoreContacts(Physics2D::World& world) {
  std::vector<Contact*>& contacts = world.ContactManager.ContactList;
  // The live contacts go to the pool first, so the loop below can reuse them. A contact may come
  // back as a different object, so pointers kept from before the restore no longer identify it.
  for (Contact* contact : contacts) world._contactPool.Enqueue(contact);
  contacts.clear();
  for (Body* body : world.BodyList) body->ContactList = nullptr;

  restoredContacts_.clear();
  for (const auto& clone : contactsClone_) {
    Contact* contact = clone->CanBeRestored() ? world._contactPool.Dequeue() : nullptr;
    // Nulls are stored too, to keep positions equal to those in contactsClone_: if the second of
    // three cannot be restored, this list has three places and the world gets two contacts.
    restoredContacts_.push_back(contact);
    if (contact == nullptr) continue;
    clone->Restore(*contact);
    LinkToBodies(*contact);
    contacts.push_back(contact);
  }
}

// Fixtures may have left the tree or moved to other leaves since, so they learn their leaves from it again.
void WorldClone2D::RestoreBroadPhase(Physics2D::World& world) const {
  for (Body* body : world.BodyList) {
    // The loop over the leaves counts the proxies up again from zero.
    for (Fixture* fixture : body->FixtureList) fixture->ProxyCount = 0;
  }
  Physics2D::DynamicTreeBroadPhase& broadPhase = world.ContactManager.BroadPhase;
  broadPhase = dynamicTreeClone_;

  // Walks the saved tree, because RemoveProxy changes the live one during the loop.
  const std::vector<Physics2D::TreeNode>& nodes = dynamicTreeClone_._tree._nodes;
  for (int id = 0; id < std::ssize(nodes); ++id) {
    if (nodes[id].Height != 0) continue;
    const Physics2D::FixtureProxy& proxy = nodes[id].UserData;
    // The saved tree may still hold a fixture disposed of since the snapshot. Its leaf must go,
    // and the fixture object itself must still exist to be asked.
    if (proxy.Fixture->IsDisposed) {
      broadPhase.RemoveProxy(id);
    } else {
      proxy.Fixture->Proxies[proxy.ChildIndex].ProxyId = id;
      ++proxy.Fixture->ProxyCount;
    }
  }
}

}  // namespace lumen::Keelson
