#pragma once

#include <deque>
#include <string>

#include "fixedpoint/physics2d/manifold.h"

namespace lumen::Keelson::Physics2D {

class Body;
class Contact;
class ContactManager;
class Fixture;

// A contact's link in the contact list of one of its two bodies.
struct ContactEdge {
  Physics2D::Contact* Contact = nullptr;
  Body* Other = nullptr;
  ContactEdge* Next = nullptr;
  ContactEdge* Prev = nullptr;
};

// Two fixtures whose fat boxes overlap; they need not touch. Contacts are recycled, so do not keep a pointer
// to one beyond the callback that handed it over.
class Contact {
 public:
  enum class ContactType {
    NotSupported,
    Polygon,
    PolygonAndCircle,
    Circle,
    EdgeAndPolygon,
    EdgeAndCircle,
    ChainAndPolygon,
    ChainAndCircle,
  };

  Contact() = default;
  Contact(const Contact&) = delete;
  Contact& operator=(const Contact&) = delete;

  // Takes a contact from the world's pool. The fixtures may be swapped into the narrow phase's order.
  static Contact* Create(Fixture* fixtureA, int indexA, Fixture* fixtureB, int indexB);
  // Gives it back.
  void Destroy();
  // Recomputes whether and where the fixtures touch, and raises the events for what changed.
  void Update(ContactManager& contactManager);
  void Evaluate(Physics2D::Manifold& manifold, const Transform& xfA, const Transform& xfB) const;

  WorldManifold GetWorldManifold() const;
  // Body A's velocity less body B's.
  KSVector2 CalculateRelativeVelocity() const;
  // Both fixture ids, as "A_B".
  std::string Key() const;
  bool HasSensor() const;
  bool Involves(const Fixture* fixture) const { return FixtureA == fixture || FixtureB == fixture; }
  // A contact that a callback destroyed waits in the pool without fixtures.
  bool IsDestroyed() const { return FixtureA == nullptr; }

  // These mix one value from the fixtures again.
  void ResetFriction();
  void ResetDynamicFriction();
  void ResetRestitution();

  Fixture* FixtureA = nullptr;
  Fixture* FixtureB = nullptr;
  int ChildIndexA = 0;
  int ChildIndexB = 0;
  bool Enabled = true;
  bool IsTouching = false;
  bool IslandFlag = false;
  bool TOIFlag = false;     // _toi is valid.
  bool FilterFlag = false;  // The filters must be asked again.
  Physics2D::Manifold Manifold;
  FP Friction;
  FP DynamicFriction;
  FP Restitution;
  FP TangentSpeed;

  // Raw state, for the engine and for snapshots.
  ContactEdge _nodeA;
  ContactEdge _nodeB;
  ContactType _type = ContactType::NotSupported;
  int _toiCount = 0;
  FP _toi;
  // While a blow is solved: the line along which this pair meets, which the solver takes in place of the one
  // between the centres at the blow's moment. Zero otherwise.
  KSVector2 _blowNormal;

 private:
  friend class ContactPool;

  void Reset(Fixture* fixtureA, int indexA, Fixture* fixtureB, int indexB);
  bool ShapesOverlap() const;
  void UpdateManifold(const Physics2D::Manifold& oldManifold);
  void Begin(ContactManager& contactManager);
  void WakeBodies() const;
  // Whether this contact of a wall with a bullet disc that has just reached it waits for the disc to meet
  // another disc first.
  bool WaitsForADisc() const;

  Contact* nextInPool_ = nullptr;
};

// Owns a world's contacts at fixed addresses and queues those not in use.
class ContactPool {
 public:
  // The contact that has waited longest, with whatever it last held; a new one when none waits.
  Contact* Dequeue();
  void Enqueue(Contact* contact);

 private:
  std::deque<Contact> storage_;
  Contact* head_ = nullptr;
  Contact* tail_ = nullptr;
};

}  // namespace lumen::Keelson::Physics2D
