// Questions about what is where in a world.

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/joint.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {

// The callback runs once for each proxy that the tree reports, so a fixture with several proxies
// may come up more than once.
void World::QueryAABB(const std::function<bool(Fixture*)>& callback, const AABB& aabb) {
  DynamicTreeBroadPhase& broadPhase = ContactManager.BroadPhase;
  broadPhase.Query([&](int proxyId) { return callback(broadPhase.GetProxy(proxyId).Fixture); }, aabb);
}

void World::RayCast(const RayCastCallback& callback, KSVector2 point1, KSVector2 point2) {
  const auto castAtProxy = [&](const RayCastInput& ray, int proxyId) {
    const FixtureProxy proxy = ContactManager.BroadPhase.GetProxy(proxyId);
    const std::optional<RayCastOutput> hit = proxy.Fixture->RayCast(ray, proxy.ChildIndex);
    // A miss gives back the ray's present limit, so it neither shortens nor ends the cast.
    if (!hit) return ray.MaxFraction;
    // The fraction counts along the whole line: from (0, 0) to (10, 0), 0.25 gives (2.5, 0).
    return callback(proxy.Fixture, point1 + hit->Fraction * (point2 - point1), hit->Normal, hit->Fraction);
  };
  ContactManager.BroadPhase.RayCast(castAtProxy, {point1, point2});
}

Fixture* World::TestPoint(KSVector2 point) {
  const std::vector<Fixture*> found = TestPointAll(point);
  return found.empty() ? nullptr : found.front();
}

std::vector<Fixture*> World::TestPointAll(KSVector2 point) {
  std::vector<Fixture*> found;
  const auto collect = [&](Fixture* fixture) {
    if (fixture->TestPoint(point)) found.push_back(fixture);
    // True after a miss as well, so that the query goes on to the other fixtures.
    return true;
  };
  QueryAABB(collect, AABB::Around(point));
  return found;
}

// Both ends of a sweep move alike, which leaves the motion C - C0 as it was. With `newOrigin`
// (100, 0), a body at (105, 3) ends up at (5, 3).
void World::ShiftOrigin(KSVector2 newOrigin) {
  for (const auto& body : ownedBodies_) {
    body->_xf.p -= newOrigin;
    body->_sweep.C0 -= newOrigin;
    body->_sweep.C -= newOrigin;
  }
  for (const auto& joint : JointList) joint->ShiftOrigin(newOrigin);
  ContactManager.BroadPhase.ShiftOrigin(newOrigin);
}

}  // namespace lumen::Keelson::Physics2D
