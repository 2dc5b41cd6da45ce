#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fixedpoint/physics2d/callbacks.h"
#include "fixedpoint/physics2d/dynamic_tree.h"
#include "fixedpoint/physics2d/settings.h"
#include "fixedpoint/physics2d/shape.h"
#include "fixedpoint/physics2d/user_data.h"

namespace lumen::Keelson::Physics2D {

class DynamicTreeBroadPhase;

// Binds a shape to a body, with a material and a collision filter. Made by Body::CreateFixture. It stays at
// its address until the world goes, even after it was destroyed.
class Fixture {
 public:
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  // The material. Contacts that already exist keep the values that they mixed.
  FP Friction() const { return _friction; }
  void SetFriction(FP value) { _friction = value; }
  // The share of their velocity that both bodies lose when they first touch.
  FP DynamicFriction() const { return _dynamicFriction; }
  void SetDynamicFriction(FP value) { _dynamicFriction = value; }
  FP Restitution() const { return _restitution; }
  void SetRestitution(FP value) { _restitution = value; }

  // A sensor reports overlaps and pushes nothing.
  bool IsSensor() const { return _isSensor; }
  void SetIsSensor(bool value);

  Category CollidesWith() const { return _collidesWith; }
  void SetCollidesWith(Category value);
  Category CollisionCategories() const { return _collisionCategories; }
  void SetCollisionCategories(Category value);
  // Fixtures of one positive group always collide, those of one negative group never.
  std::int16_t CollisionGroup() const { return _collisionGroup; }
  void SetCollisionGroup(std::int16_t value);
  void IgnoreCollisionWith(const Fixture* fixture);
  void RestoreCollisionWith(const Fixture* fixture);
  bool IsFixtureIgnored(const Fixture* fixture) const;
  // Has the next step test this fixture's pairs against the filters again.
  void Refilter();

  // In world coordinates.
  bool TestPoint(KSVector2 point) const;
  std::optional<RayCastOutput> RayCast(const RayCastInput& input, int childIndex) const;

  // Whether material, filter and user data are the same; the shapes are not compared.
  bool CompareTo(const Fixture& other) const;
  Fixture* CloneOnto(Physics2D::Body* body) const;

  // For the body and the world.
  void CreateProxies(DynamicTreeBroadPhase& broadPhase, const Transform& xf);
  void DestroyProxies(DynamicTreeBroadPhase& broadPhase);
  void TouchProxies(DynamicTreeBroadPhase& broadPhase) const;
  // Makes the proxies cover the shape at both transforms.
  void Synchronize(DynamicTreeBroadPhase& broadPhase, const Transform& xf1, const Transform& xf2);
  void Destroy();

  // The next fixture's id. Ids differ between machines and must decide nothing.
  static inline int _fixtureIdCounter = 0;

  const int FixtureId;
  Physics2D::Body* const Body;
  std::unique_ptr<Physics2D::Shape> Shape;  // The fixture's own copy; gone once the fixture is disposed.
  UserDataPtr UserData;
  Category IgnoreCCDWith = Settings::DefaultFixtureIgnoreCCDWith;
  bool IsDisposed = false;
  std::vector<FixtureProxy> Proxies;
  int ProxyCount = 0;  // How many of them are in the broad phase.

  BeforeCollisionEventHandler BeforeCollision;  // False keeps the contact from being made.
  OnCollisionEventHandler OnCollision;          // False disables the contact for this step.
  AfterCollisionEventHandler AfterCollision;
  OnSeparationEventHandler OnSeparation;

  // Raw state, for the engine and for snapshots. Everyone else uses the setters.
  bool _isSensor = false;
  FP _friction = 0.2f;
  FP _dynamicFriction = 0.5f;
  FP _restitution;
  Category _collidesWith = Settings::DefaultFixtureCollidesWith;
  Category _collisionCategories = Settings::DefaultFixtureCollisionCategories;
  std::int16_t _collisionGroup = 0;
  std::vector<int> _collisionIgnores;  // Fixture ids, each once, in the order in which they were added.

 private:
  friend class Physics2D::Body;
  Fixture(Physics2D::Body* body, const Physics2D::Shape& shape, UserDataPtr userData);
};

}  // namespace lumen::Keelson::Physics2D
