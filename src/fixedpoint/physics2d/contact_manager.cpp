/*
 * Turns pairs of overlapping proxies into contacts and ends those contacts again. A pair from the
 * broad phase passes through the filters in AddPair and becomes either a query result or a
 * contact, which stands in ContactList and in the edge lists of both its bodies until Destroy
 * takes it out. Collide goes through the list and updates or destroys what it finds. Filters and
 * handlers run in between and may remove fixtures or contacts, so the code looks again at what it
 * holds after calling them.
 */
#include "fixedpoint/physics2d/contact_manager.h"

#include <algorithm>
#include <utility>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/collision.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/edge_list.h"
#include "fixedpoint/physics2d/fixture.h"

namespace lumen::Keelson::Physics2D {
namespace {

bool Joins(const Contact& contact, const FixtureProxy& a, const FixtureProxy& b) {
  return contact.FixtureA == a.Fixture && contact.ChildIndexA == a.ChildIndex &&
         contact.FixtureB == b.Fixture && contact.ChildIndexB == b.ChildIndex;
}

bool HaveContact(const FixtureProxy& a, const FixtureProxy& b) {
  // One body's list is enough, because LinkToBodies enters each contact with both.
  for (const ContactEdge* edge = b.Fixture->Body->ContactList; edge; edge = edge->Next) {
    if (edge->Other == a.Fixture->Body && (Joins(*edge->Contact, a, b) || Joins(*edge->Contact, b, a)))
      return true;
  }
  return false;
}

// A pair with a query body becomes one of its results instead of a contact.
void RecordQueryHit(const FixtureProxy& a, const FixtureProxy& b) {
  Body *query = a.Fixture->Body, *found = b.Fixture->Body;
  const bool overlap =
      Collision::TestOverlap(*query->FixtureList[0]->Shape, a.ChildIndex, *found->FixtureList[0]->Shape,
                             b.ChildIndex, query->_xf, found->_xf);
  if (!overlap) return;
  // Either side may be the query body. If both are, the first proxy's body collects the result.
  if (!query->IsSpecialSensor()) std::swap(query, found);
  query->_specialSensorResults.push_back(found);
  // CheckCollisionConditions turns down disabled bodies, so an ActiveOnce query takes no further
  // pairs after its first hit.
  if (query->_specialSensor == BodySpecialSensor::ActiveOnce) query->disabled = true;
}

void LinkToBodies(Contact* contact) {
  Body *bodyA = contact->FixtureA->Body, *bodyB = contact->FixtureB->Body;
  contact->_nodeA = {contact, bodyB};
  contact->_nodeB = {contact, bodyA};
  LinkAtHead(bodyA->ContactList, contact->_nodeA);
  LinkAtHead(bodyB->ContactList, contact->_nodeB);
}

// False for a proxy that a handler has just taken out of the broad phase.
bool IsLive(const FixtureProxy& proxy) { return proxy.Fixture && proxy.Fixture->ProxyCount > 0; }

}  // namespace

ContactManager::ContactManager() {
  constexpr int kInitialCapacity = 128;
  ContactList.reserve(kInitialCapacity);
  OnBroadphaseCollision += [this](const FixtureProxy& a, const FixtureProxy& b) { AddPair(a, b); };
}

void ContactManager::Swap(ContactManager& other) {
  const auto trade = [&](auto... members) { (std::swap(this->*members, other.*members), ...); };
  // OnBroadphaseCollision stays behind: its handler holds the `this` of the manager that made it,
  // and would add pairs to the wrong manager if traded.
  trade(&ContactManager::ContactList, &ContactManager::BroadPhase, &ContactManager::BeginContact,
        &ContactManager::StayContact, &ContactManager::EndContact, &ContactManager::ContactFilter,
        &ContactManager::PreSolve, &ContactManager::PostSolve);
}

bool ContactManager::CheckCollisionConditions(const Fixture* fixtureA, const Fixture* fixtureB) {
  Body *a = fixtureA->Body, *b = fixtureB->Body;
  if (a->disabled || b->disabled) return false;
  if (physicsManager && !physicsManager->IsCollisionEnabled(a, b)) return false;
  // Comes before the static test, so a static query body still finds static bodies.
  if (a->IsSpecialSensor() || b->IsSpecialSensor()) return true;
  if (a->IsStatic() && b->IsStatic()) return false;
  return fixtureA->_isSensor || fixtureB->_isSensor || a->IsDynamic() || b->IsDynamic();
}

bool ContactManager::ShouldCollide(const Fixture* fixtureA, const Fixture* fixtureB) {
  if (!CheckCollisionConditions(fixtureA, fixtureB)) return false;
  const bool lenient = Settings::UseFPECollisionCategories;
  const int group = fixtureA->_collisionGroup;
  // A shared group decides alone, without categories or ignore lists. Two fixtures in group 3
  // collide, or do not when lenient; two in group -3 do not in either mode.
  if (group != 0 && group == fixtureB->_collisionGroup) return group > 0 && !lenient;

  const bool aAccepts = Intersect(fixtureA->_collidesWith, fixtureB->_collisionCategories);
  const bool bAccepts = Intersect(fixtureB->_collidesWith, fixtureA->_collisionCategories);
  const bool accepted = lenient ? aAccepts || bAccepts : aAccepts && bAccepts;
  return accepted && !fixtureA->IsFixtureIgnored(fixtureB) && !fixtureB->IsFixtureIgnored(fixtureA);
}

bool ContactManager::PassesFilters(Fixture* fixtureA, Fixture* fixtureB) const {
  return fixtureB->Body->ShouldCollide(fixtureA->Body) && ShouldCollide(fixtureA, fixtureB) &&
         ContactFilter(fixtureA, fixtureB);
}

void ContactManager::AddPair(const FixtureProxy& proxyA, const FixtureProxy& proxyB) {
  if (!IsLive(proxyA) || !IsLive(proxyB)) return;
  Fixture *a = proxyA.Fixture, *b = proxyB.Fixture;
  if (a->Body == b->Body || HaveContact(proxyA, proxyB)) return;
  if (!PassesFilters(a, b) || !a->BeforeCollision(a, b) || !b->BeforeCollision(b, a)) return;
  // The filters and BeforeCollision handlers may have removed either fixture since the first
  // check.
  if (!IsLive(proxyA) || !IsLive(proxyB)) return;
  if (a->Body->IsSpecialSensor() || b->Body->IsSpecialSensor()) return RecordQueryHit(proxyA, proxyB);

  Contact* contact = Contact::Create(a, proxyA.ChildIndex, b, proxyB.ChildIndex);
  ContactList.push_back(contact);
  LinkToBodies(contact);
  if (!contact->HasSensor()) {
    a->Body->SetAwake(true);
    b->Body->SetAwake(true);
  }
}

// The size is read on every pass because the list may change meanwhile. With P, Q and R,
// destroying P at index 0 moves Q there, and index 1 reaches R.
void ContactManager::Collide() {
  // The contact that moves into a destroyed one's place waits until the next step. Shots depend on this.
  for (std::size_t i = 0; i < ContactList.size(); ++i) UpdateOrDestroy(ContactList[i]);
}

void ContactManager::UpdateOrDestroy(Contact* contact) {
  Fixture *a = contact->FixtureA, *b = contact->FixtureB;
  if (!a->Body->_enabled || !b->Body->_enabled) return;
  // The flag is cleared before the filters run, so one request leads to one new filtering.
  if (std::exchange(contact->FilterFlag, false) && !PassesFilters(a, b)) return Destroy(contact);
  if (!a->Body->IsActive() && !b->Body->IsActive()) return;

  if (BroadPhase.TestOverlap(a->Proxies[contact->ChildIndexA].ProxyId,
                             b->Proxies[contact->ChildIndexB].ProxyId)) {
    contact->Update(*this);
  } else {
    Destroy(contact);
  }
}

void ContactManager::ReportSeparation(Contact* contact) const {
  Fixture *a = contact->FixtureA, *b = contact->FixtureB;
  a->OnSeparation(a, b);
  b->OnSeparation(b, a);
  // Changed fixtures mean that a handler has ended the contact, and then this event must not name
  // it.
  if (contact->FixtureA == a && contact->FixtureB == b) EndContact(contact);
}

void ContactManager::Destroy(Contact* contact) {
  Fixture *a = contact->FixtureA, *b = contact->FixtureB;
  // A handler may come back here for the same contact, which must end only once.
  if (std::exchange(contact->IsTouching, false)) ReportSeparation(contact);
  // A nested call has already unlinked the contact. Going on would search the list in vain and
  // erase its end, which is undefined.
  if (contact->FixtureA != a || contact->FixtureB != b) return;

  ContactList.erase(std::ranges::find(ContactList, contact));
  // The edges lie inside the contact, so they leave both lists before it is destroyed.
  Unlink(a->Body->ContactList, contact->_nodeA);
  Unlink(b->Body->ContactList, contact->_nodeB);
  contact->Destroy();
}

}  // namespace lumen::Keelson::Physics2D
