/*
 * Answers whether two shapes overlap, by measuring the distance between them, and which contact
 * points were added, kept or removed between two manifolds, by matching their ids.
 */
#include "fixedpoint/physics2d/collision.h"

#include "fixedpoint/physics2d/distance.h"
#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D::Collision {
namespace {

bool HasPoint(const Manifold& manifold, const ContactID& id) {
  for (int i = 0; i < manifold.PointCount; ++i) {
    if (manifold.Points[i].Id.Key() == id.Key()) return true;
  }
  return false;
}

}  // namespace

bool TestOverlap(const Shape& shapeA, int indexA, const Shape& shapeB, int indexB, const Transform& xfA,
                 const Transform& xfB) {
  SimplexCache cache;
  const DistanceInput input{{shapeA, indexA}, {shapeB, indexB}, xfA, xfB, true};
  // A small margin stands in for zero, so shapes a hair apart still count as overlapping.
  return Distance::ComputeDistance(cache, input).Distance < FP::Ten * Settings::Epsilon;
}

PointStates GetPointStates(const Manifold& before, const Manifold& after) {
  // Entries past a manifold's PointCount are not visited below and stay Null.
  PointStates states;
  for (int i = 0; i < before.PointCount; ++i) {
    states.before[i] = HasPoint(after, before.Points[i].Id) ? PointState::Persist : PointState::Remove;
  }
  for (int i = 0; i < after.PointCount; ++i) {
    states.after[i] = HasPoint(before, after.Points[i].Id) ? PointState::Persist : PointState::Add;
  }
  return states;
}

}  // namespace lumen::Keelson::Physics2D::Collision
