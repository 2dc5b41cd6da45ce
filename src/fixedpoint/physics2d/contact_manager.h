#pragma once

#include <vector>

#include "fixedpoint/physics2d/broad_phase.h"
#include "fixedpoint/physics2d/callbacks.h"
#include "fixedpoint/physics_interfaces.h"

namespace lumen::Keelson::Physics2D {

// Turns the broad phase's pairs into contacts, keeps those up to date and reports them. Handlers may move,
// change and remove bodies.
class ContactManager {
 public:
  ContactManager();
  ContactManager(const ContactManager&) = delete;
  ContactManager& operator=(const ContactManager&) = delete;

  void FindNewContacts() { BroadPhase.UpdatePairs(OnBroadphaseCollision); }
  // Updates the contacts and destroys those whose fat boxes have parted.
  void Collide();
  void Destroy(Contact* contact);
  // Raises the events for a contact that no longer touches.
  void ReportSeparation(Contact* contact) const;
  // Trades contacts, broad phase and handlers with another manager.
  void Swap(ContactManager& other);

  // The tests on the two bodies, repeated at every update of a contact.
  static bool CheckCollisionConditions(const Fixture* fixtureA, const Fixture* fixtureB);
  // Those, and the fixtures' groups, categories and ignore lists.
  static bool ShouldCollide(const Fixture* fixtureA, const Fixture* fixtureB);

  // The layer filter of every world; without one all layers collide. Whoever installs it must clear it.
  static inline ICollisionFilter* physicsManager = nullptr;

  std::vector<Contact*> ContactList;  // Oldest first.
  DynamicTreeBroadPhase BroadPhase;

  // Dynamic friction only acts while BeginContact has a handler. False disables the contact for this step.
  BeginContactDelegate BeginContact;
  EndContactDelegate StayContact;
  EndContactDelegate EndContact;
  CollisionFilterDelegate ContactFilter;
  BroadphaseDelegate OnBroadphaseCollision;
  PreSolveDelegate PreSolve;
  PostSolveDelegate PostSolve;

 private:
  void AddPair(const FixtureProxy& proxyA, const FixtureProxy& proxyB);
  bool PassesFilters(Fixture* fixtureA, Fixture* fixtureB) const;
  void UpdateOrDestroy(Contact* contact);
};

}  // namespace lumen::Keelson::Physics2D
