/*
 * Finds which bodies touch, and what a ray hits. The broad phase keeps the begin and end points of
 * all boxes sorted on three axes and carries its set of overlapping pairs from one update to the
 * next, correcting it only where points change places. Detect brings that set up to date, filters
 * it, and runs the exact shape tests on what remains, on several threads if asked. Ray casts don't
 * use the sorted axes: they try each body in the list.
 */
#include "fixedpoint/physics3d/collision_system.h"

#include "fixedpoint/physics3d/multishapes.h"
#include "fixedpoint/physics3d/thread_manager.h"

namespace lumen::Keelson::Physics3D {
namespace {

// The comparisons are strict, so boxes that only share a face don't overlap. This agrees with the
// sorting, which puts ends before beginnings at equal values.
bool BoxesOverlap(BodyPair pair) {
  const BBox& a = pair.body1->boundingBox;
  const BBox& b = pair.body2->boundingBox;
  return pair.body1 != pair.body2 && a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
         b.min.y < a.max.y && a.min.z < b.max.z && b.min.z < a.max.z;
}

// At equal values ends come first, so that every beginning overlap shows as a swap.
bool SortsBefore(const SweepPoint& a, const SweepPoint& b) {
  return std::pair(a.Value(), a.Begin) < std::pair(b.Value(), b.Begin);
}

// Sorts a nearly sorted axis. Answers the pairs whose overlap on it began or ended.
std::vector<BodyPair> SortAxis(std::vector<SweepPoint>& axis) {
  std::vector<BodyPair> changed;
  for (size_t next = 1; next < axis.size(); ++next) {
    for (size_t i = next; i > 0 && SortsBefore(axis[i], axis[i - 1]); --i) {
      // Only a beginning and an end that pass each other can change an overlap. If A spans 0..2
      // and B's beginning moves from 3 to 1, it passes A's end and the pair is reported.
      if (axis[i].Begin != axis[i - 1].Begin) changed.push_back({axis[i - 1].Body, axis[i].Body});
      std::swap(axis[i], axis[i - 1]);
    }
  }
  return changed;
}

const Multishape* AsMultishape(const RigidBody& body) {
  return dynamic_cast<const Multishape*>(body.shape.get());
}

// Throws std::bad_cast for a shape that is not Convex, so callers rule out a Multishape first.
const Convex& AsConvex(const RigidBody& body) { return dynamic_cast<const Convex&>(*body.shape); }

// `surface` must have a Multishape, since the cast's result is used unchecked. The other body's
// box is brought into the surface's own frame, where Prepare looks for triangles.
std::vector<Triangle> TrianglesNear(const RigidBody& surface, const RigidBody& other) {
  BBox box = other.boundingBox;
  box.InverseTransform(surface.position, surface.orientation);
  return AsMultishape(surface)->Prepare(box);
}

}  // namespace

// The new points go to the end unsorted; the next Update puts them in place.
void SweepAndPrune::AddEntity(RigidBody* body) {
  bodyList.push_back(body);
  for (int axis = 0; axis < 3; ++axis)
    axes_[axis].insert(axes_[axis].end(), {{body, true, axis}, {body, false, axis}});
  ++addCounter_;
}

void SweepAndPrune::RemoveEntity(const RigidBody* body) {
  std::erase(bodyList, body);
  for (auto& axis : axes_) std::erase_if(axis, [&](const SweepPoint& point) { return point.Body == body; });
  // The set outlives the step, so pairs left in it would still point to the removed body.
  fullOverlaps.RemoveIf([&](BodyPair pair) { return pair.Holds(body); });
}

void SweepAndPrune::Rebuild() {
  fullOverlaps.Clear();
  // Only the first axis is swept below, but all three are sorted, because later updates rely on
  // nearly sorted axes.
  for (auto& axis : axes_) std::ranges::stable_sort(axis, SortsBefore);
  std::vector<RigidBody*> activeList;
  for (const SweepPoint& point : axes_[0]) {
    if (!point.Begin) {
      std::erase(activeList, point.Body);
      continue;
    }
    // `activeList` holds the bodies whose beginning has been passed and whose end has not, so
    // these already overlap the new one on the first axis.
    for (RigidBody* open : activeList) {
      if (BoxesOverlap({open, point.Body})) fullOverlaps.Add({open, point.Body});
    }
    activeList.push_back(point.Body);
  }
}

void SweepAndPrune::Update(bool multithread) {
  // Many new points at the end of an axis would each travel far in the insertion sort, so a full
  // rebuild takes over. The count goes back to zero either way.
  if (std::exchange(addCounter_, 0) > AddedObjectsBruteForceIsUsed) return Rebuild();
  std::array<std::vector<BodyPair>, 3> changes;
  ThreadManager::ForEach(multithread, axes_.size(),
                         [&](size_t axis) { changes[axis] = SortAxis(axes_[axis]); });
  for (const auto& pairs : changes) {
    // A swap tells of one axis only, so the full box test decides. A pair reported by several axes
    // gets the same answer each time.
    for (const BodyPair pair : pairs) BoxesOverlap(pair) ? fullOverlaps.Add(pair) : fullOverlaps.Remove(pair);
  }
}

auto CollisionSystemPersistentSAP::Detect(bool multithread, const std::function<bool(BodyPair)>& canCollide)
    -> std::vector<Collision> {
  broadPhase.Update(multithread);
  std::vector<BodyPair> candidates;
  for (const BodyPair pair : broadPhase.fullOverlaps) {
    if (!canCollide(pair) || (PassedBroadphase && !PassedBroadphase(pair))) continue;
    // On one thread the bodies' order alternates from one accepted pair to the next, and the flag
    // carries over between calls: starting from false, the first pair is reversed and the second
    // kept. With `multithread` the order is always kept.
    candidates.push_back(multithread || broadPhase.swapOrder ? pair : BodyPair{pair.body2, pair.body1});
    broadPhase.swapOrder = !broadPhase.swapOrder;
  }

  // Each task writes only to its own slot, and the slots are joined in candidate order, so the
  // result doesn't depend on which thread finishes first.
  std::vector<std::vector<Collision>> found(candidates.size());
  ThreadManager::ForEach(multithread, candidates.size(),
                         [&](size_t i) { found[i] = DetectRigidRigid(candidates[i]); });
  std::vector<Collision> collisions;
  for (const auto& ofPair : found) collisions.insert(collisions.end(), ofPair.begin(), ofPair.end());
  return collisions;
}

std::optional<Touch> CollisionSystemPersistentSAP::DetectConvex(BodyPair pair, const Convex& first,
                                                                const Convex& second) const {
  const PosedConvex posed1{first, pair.body1->position, pair.body1->orientation};
  const PosedConvex posed2{second, pair.body2->position, pair.body2->orientation};
  if (const auto touch = MPRCollide::Detect(posed1, posed2)) return touch;
  if (!speculativeContacts && !pair.body1->EnableSpeculativeContacts &&
      !pair.body2->EnableSpeculativeContacts) {
    return std::nullopt;
  }
  const auto gap = GJKCollide::ClosestPoints(posed1, posed2);
  const FP reach = Length(pair.body1->sweptDirection - pair.body2->sweptDirection);
  // A gap has negative penetration: at -0.2, a relative sweep of 0.5 accepts it and one of 0.1
  // doesn't. Only the sweep's length counts, not its direction.
  return gap && -gap->penetration < reach ? gap : std::nullopt;
}

auto CollisionSystemPersistentSAP::DetectRigidRigid(BodyPair pair) const -> std::vector<Collision> {
  // After this, a first body without a Multishape means that both are convex. The collisions
  // record the pair in this new order.
  if (!AsMultishape(*pair.body1) && AsMultishape(*pair.body2)) std::swap(pair.body1, pair.body2);
  const RigidBody& first = *pair.body1;
  const RigidBody& second = *pair.body2;

  std::vector<Collision> collisions;
  const auto test = [&](const Convex& a, const Convex& b) {
    const std::optional<Touch> touch = DetectConvex(pair, a, b);
    if (touch) collisions.push_back({pair, *touch});
    // A speculative touch is recorded too, but answers false, so its normal is never replaced
    // below.
    return touch && touch->penetration >= 0;
  };
  if (!AsMultishape(first)) {
    test(AsConvex(first), AsConvex(second));
  } else if (AsMultishape(second)) {
    const std::vector<Triangle> others = TrianglesNear(second, first);
    for (const Triangle& triangle : TrianglesNear(first, second)) {
      for (const Triangle& other : others) test(triangle, other);
    }
  } else {
    const bool isTerrain = dynamic_cast<const TerrainShape*>(first.shape.get()) != nullptr;
    for (const Triangle& triangle : TrianglesNear(first, second)) {
      // `test` has to stand first: it records the collision even when the normal is to stay. When
      // it answers true, its collision is the last in the list.
      if (test(triangle, AsConvex(second)) && (isTerrain ? useTerrainNormal : useTriangleMeshNormal)) {
        collisions.back().touch.normal = first.ToWorldAxes(triangle.CollisionNormal());
      }
    }
  }
  return collisions;
}

std::optional<RayHit> CollisionSystemPersistentSAP::Raycast(const RigidBody& body, const KSVector& origin,
                                                            const KSVector& direction) {
  const auto cast = [&](const Convex& convex) {
    return GJKCollide::Raycast({convex, body.position, body.orientation}, origin, direction);
  };
  const Multishape* surface = AsMultishape(body);
  if (!surface) return cast(AsConvex(body));

  std::optional<RayHit> nearest;
  for (const Triangle& triangle :
       surface->Prepare(body.ToOwnAxes(origin - body.position), body.ToOwnAxes(direction))) {
    const std::optional<RayHit> hit = cast(triangle);
    if (hit && (!nearest || hit->fraction < nearest->fraction)) nearest = hit;
  }
  return nearest;
}

auto CollisionSystemPersistentSAP::Raycast(const KSVector& origin, const KSVector& direction,
                                           const std::function<bool(const BodyRayHit&)>& accepts) const
    -> std::optional<BodyRayHit> {
  std::optional<BodyRayHit> nearest;
  // Goes over a copy, so that `accepts` may change the body list without upsetting the loop.
  for (RigidBody* body : std::vector(broadPhase.bodyList)) {
    const std::optional<RayHit> hit = Raycast(*body, origin, direction);
    if (!hit || (nearest && hit->fraction >= nearest->fraction)) continue;
    // A refused hit doesn't hide those behind it: with hits at 0.6, 0.3 (refused) and 0.5, the
    // answer is 0.5. Bodies come in list order, so `accepts` may also be asked about a hit that a
    // nearer one later replaces.
    if (!accepts || accepts({*hit, body})) nearest = BodyRayHit{*hit, body};
  }
  return nearest;
}

}  // namespace lumen::Keelson::Physics3D
