/*
 * Runs one physics step: all bodies move, then each sphere's overlaps are compared with those it
 * remembered from the step before. The differences go to the listeners on the sphere's object,
 * endings before beginnings. The remembered list lives in the sphere and is emptied when it is
 * disabled, so a sphere switched on again reports its overlaps afresh.
 */
#include "platform/physics/physics_pass.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/live_list.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

void Tell(SphereCollider& sphere, void (TriggerListener::*call)(Collider&), Collider& other) {
  for (TriggerListener* listener : sphere.object().GetAll<TriggerListener>()) {
    // An earlier call may have switched either of them off.
    if (sphere.IsLive() && other.IsLive()) Guarded("A trigger", [&] { (listener->*call)(other); });
  }
}

bool Holds(const std::vector<Ref<Collider>>& colliders, const Ref<Collider>& collider) {
  return std::ranges::find(colliders, collider) != colliders.end();
}

}  // namespace

void PhysicsPass::Run() {
  // Every body moves before any bounds are taken, so overlaps are judged on final positions.
  for (RigidBody* body : LiveList<RigidBody>()) body->Advance(Time::kPhysicsStep);

  std::vector<Bounds> all;
  all.reserve(LiveList<Collider>().size());
  for (Collider* collider : LiveList<Collider>())
    all.push_back({collider, collider->transform().Position(), collider->Reach()});
  for (const Bounds& own : all) {
    if (auto* sphere = dynamic_cast<SphereCollider*>(own.collider)) ReportOverlaps(own, *sphere, all);
  }
}

void PhysicsPass::ReportOverlaps(const Bounds& own, SphereCollider& sphere, std::span<const Bounds> all) {
  std::vector<Ref<Collider>> now;
  for (const Bounds& other : all) {
    const float reach = own.reach + other.reach;
    // Squares are compared to spare a root: reaches of 1 and 2 rule out centres more than 3 apart.
    if ((own.centre - other.centre).LengthSquared() > reach * reach || other.collider == &sphere) continue;
    if (!sphere.isTrigger && !other.collider->isTrigger) continue;
    // For a sphere the reach is its exact radius, so this is the true overlap test.
    if (Distance(other.collider->ClosestPoint(own.centre), own.centre) <= own.reach)
      now.emplace_back(other.collider);
  }
  // A change of order alone passes this test but causes no calls, since `Holds` ignores order.
  if (now == sphere.overlapped_) return;

  // Stored before any listener runs. A listener that disables the sphere clears the stored list,
  // and storing afterwards would undo that; the loops walk local lists, which such a clear does
  // not touch.
  const std::vector<Ref<Collider>> before = std::exchange(sphere.overlapped_, now);
  for (const Ref<Collider>& other : before) {
    if (other && !Holds(now, other)) Tell(sphere, &TriggerListener::OnOverlapEnd, *other);
  }
  for (const Ref<Collider>& other : now) {
    if (!Holds(before, other)) Tell(sphere, &TriggerListener::OnOverlapBegin, *other);
  }
}

}  // namespace lumen
