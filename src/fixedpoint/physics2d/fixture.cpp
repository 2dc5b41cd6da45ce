/*
 * Ties a private copy of a shape to a body and keeps one broad-phase proxy for each child of that
 * shape. CreateProxies fills the ids that Synchronize, TouchProxies and DestroyProxies then use,
 * and ProxyCount tells these how many are live. Filter changes go through Refilter, which marks
 * existing contacts and touches the proxies.
 */
#include "fixedpoint/physics2d/fixture.h"

#include <algorithm>
#include <utility>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {

Fixture::Fixture(Physics2D::Body* body, const Physics2D::Shape& shape, UserDataPtr userData)
    : FixtureId(_fixtureIdCounter++),
      Body(body),
      Shape(shape.Clone()),
      UserData(std::move(userData)),
      Proxies(Shape->ChildCount()) {
  // Marks the fixture's own clone; the caller's shape is left as it was.
  if (Shape->ShapeType == ShapeType::Polygon)
    static_cast<PolygonShape&>(*Shape)._vertices.AttachedToBody = true;
}

void Fixture::SetIsSensor(bool value) {
  Body->SetAwake(true);
  _isSensor = value;
}

void Fixture::SetCollidesWith(Category value) {
  // The new value is stored either way, but setting an equal one causes no refiltering.
  if (std::exchange(_collidesWith, value) != value) Refilter();
}

void Fixture::SetCollisionCategories(Category value) {
  if (std::exchange(_collisionCategories, value) != value) Refilter();
}

void Fixture::SetCollisionGroup(std::int16_t value) {
  if (std::exchange(_collisionGroup, value) != value) Refilter();
}

void Fixture::IgnoreCollisionWith(const Fixture* fixture) {
  // The check keeps each id in the list once.
  if (!IsFixtureIgnored(fixture)) _collisionIgnores.push_back(fixture->FixtureId);
  Refilter();
}

void Fixture::RestoreCollisionWith(const Fixture* fixture) {
  std::erase(_collisionIgnores, fixture->FixtureId);
  Refilter();
}

bool Fixture::IsFixtureIgnored(const Fixture* fixture) const {
  return std::ranges::count(_collisionIgnores, fixture->FixtureId) > 0;
}

void Fixture::Refilter() {
  for (ContactEdge* edge = Body->ContactList; edge; edge = edge->Next) {
    // The flag reaches pairs that already have a contact; touching the proxies below is for those
    // that have none yet.
    if (edge->Contact->Involves(this)) edge->Contact->FilterFlag = true;
  }
  TouchProxies(Body->_world->ContactManager.BroadPhase);
}

bool Fixture::TestPoint(KSVector2 point) const { return Shape->TestPoint(Body->_xf, point); }

std::optional<RayCastOutput> Fixture::RayCast(const RayCastInput& input, int childIndex) const {
  return Shape->RayCast(input, Body->_xf, childIndex);
}

bool Fixture::CompareTo(const Fixture& other) const {
  // The ignore lists compare in order, so ids 3, 5 differ from 5, 3.
  return _collidesWith == other._collidesWith && _collisionCategories == other._collisionCategories &&
         _collisionGroup == other._collisionGroup && _friction == other._friction &&
         _dynamicFriction == other._dynamicFriction && _isSensor == other._isSensor &&
         _restitution == other._restitution && UserData == other.UserData &&
         IgnoreCCDWith == other.IgnoreCCDWith && _collisionIgnores == other._collisionIgnores;
}

Fixture* Fixture::CloneOnto(Physics2D::Body* body) const {
  // CreateFixture clones the shape again and gives the new fixture its own id. The fields below
  // are set directly, without Refilter, and the event handlers are not carried over.
  Fixture* clone = body->CreateFixture(*Shape, UserData);
  clone->_isSensor = _isSensor;
  clone->_friction = _friction;
  clone->_dynamicFriction = _dynamicFriction;
  clone->_restitution = _restitution;
  clone->_collidesWith = _collidesWith;
  clone->_collisionCategories = _collisionCategories;
  clone->_collisionGroup = _collisionGroup;
  clone->_collisionIgnores = _collisionIgnores;
  clone->IgnoreCCDWith = IgnoreCCDWith;
  return clone;
}

void Fixture::CreateProxies(DynamicTreeBroadPhase& broadPhase, const Transform& xf) {
  ProxyCount = static_cast<int>(Proxies.size());
  for (int child = 0; child < ProxyCount; ++child) {
    Proxies[child] = {Shape->ComputeAABB(xf, child), child, this};
    // The id is known once the broad phase answers. Calling this while proxies are live would
    // overwrite their ids, so DestroyProxies must come first.
    Proxies[child].ProxyId = broadPhase.AddProxy(Proxies[child]);
  }
}

void Fixture::DestroyProxies(DynamicTreeBroadPhase& broadPhase) {
  for (int i = 0; i < ProxyCount; ++i) {
    broadPhase.RemoveProxy(std::exchange(Proxies[i].ProxyId, DynamicTreeBroadPhase::NullProxy));
  }
  // With a count of 0, TouchProxies and Synchronize do nothing, while the array keeps its size for
  // another CreateProxies.
  ProxyCount = 0;
}

void Fixture::TouchProxies(DynamicTreeBroadPhase& broadPhase) const {
  for (int i = 0; i < ProxyCount; ++i) broadPhase.TouchProxy(Proxies[i].ProxyId);
}

void Fixture::Synchronize(DynamicTreeBroadPhase& broadPhase, const Transform& xf1, const Transform& xf2) {
  for (int i = 0; i < ProxyCount; ++i) {
    FixtureProxy& proxy = Proxies[i];
    // Covers both ends of the motion: a child spanning x from 0 to 1 that moves by 3 gets a box
    // from 0 to 4.
    proxy.AABB = AABB::Combine(Shape->ComputeAABB(xf1, i), Shape->ComputeAABB(xf2, i));
    broadPhase.MoveProxy(proxy.ProxyId, proxy.AABB, xf2.p - xf1.p);
  }
}

void Fixture::Destroy() {
  // A second call does nothing. The world is told while shape and proxies still exist; afterwards
  // Shape is null, so TestPoint, RayCast and CloneOnto must not be called.
  if (std::exchange(IsDisposed, true)) return;
  Body->_world->FixtureRemoved(this);
  Proxies.clear();
  Shape.reset();
}

}  // namespace lumen::Keelson::Physics2D
