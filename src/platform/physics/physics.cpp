/*
 * Answers casts and overlap questions by walking the live colliders and asking each for its
 * nearest point and reach. A ray is a sphere of tiny radius, so all casts share one sweep. The
 * sweep first discards colliders whose bounding sphere is out of its way, then advances step by
 * step until it touches, turns out to be moving away, or runs past its length.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/render/live_list.h"

namespace lumen {
namespace {

// Advances may close in on a curved surface without landing on it, so a gap this small counts as
// contact.
constexpr float kTouchingGap = 5e-5f;
constexpr int kMostAdvances = 32;
// A ray stops this far short of a surface, where the way to the nearest point still gives a normal.
constexpr float kRayRadius = 1e-3f;

struct Sweep {
  Vector3 origin;
  float radius;
  Vector3 direction;  // Of length 1.
  float length;
};

bool IsIn(const Collider& collider, LayerMask mask) { return (mask & MaskOf(collider.object().layer)) != 0; }

bool PassesNear(const Sweep& sweep, const Collider& collider) {
  const Vector3 toCentre = collider.transform().Position() - sweep.origin;
  // The clamp keeps the nearest point of the path between its start and its end, so colliders
  // behind the origin are measured from the origin.
  const float along = Clamp(Dot(toCentre, sweep.direction), 0, sweep.length);
  return Distance(toCentre, sweep.direction * along) <= collider.Reach() + sweep.radius + kTouchingGap;
}

// A convex shape lies wholly behind the plane through its nearest point, so the sphere can safely advance to
// that plane. A few such advances close the gap.
std::optional<CastHit> SweepAgainst(const Sweep& sweep, Collider& collider) {
  if (!PassesNear(sweep, collider)) return std::nullopt;
  float travelled = 0;
  for (int i = 0; i < kMostAdvances && travelled <= sweep.length; ++i) {
    const Vector3 centre = sweep.origin + sweep.direction * travelled;
    const Vector3 point = collider.ClosestPoint(centre);
    const Vector3 normal = (centre - point).Normalized();
    const float approach = -Dot(sweep.direction, normal);
    // Zero or less means the sphere moves along or away from the plane and will not meet it. A
    // centre inside the shape is its own nearest point, so its normal is zero and it ends here
    // too. The test also keeps the division below from meeting zero.
    if (approach <= 0) break;
    const float gap = Distance(centre, point) - sweep.radius;
    if (gap <= kTouchingGap) {
      return CastHit{
          collider.object(), collider, point, normal, travelled, collider.TextureCoordinate(point)};
    }
    // Slanted motion has further to go: a gap of 4 at an approach of 0.5 takes 8 units. A flat
    // wall is thus reached in one advance, a curved one in several.
    travelled += gap / approach;
  }
  return std::nullopt;
}

}  // namespace

std::optional<CastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                           LayerMask mask) {
  // A radius of 0 is raised to the ray's, so that contact happens outside the surface and leaves a
  // normal. A zero direction stays zero and hits nothing.
  Sweep sweep{origin, std::max(radius, kRayRadius), direction.Normalized(), maxDistance};
  std::optional<CastHit> first;
  for (Collider* collider : LiveList<Collider>()) {
    if (!IsIn(*collider, mask)) continue;
    if (std::optional<CastHit> hit = SweepAgainst(sweep, *collider)) {
      // Shortening the sweep makes each later collider compete with the nearest hit so far, so any
      // later hit is at least as near.
      sweep.length = hit->distance;
      first = std::move(hit);
    }
  }
  return first;
}

std::optional<CastHit> Physics::RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                        LayerMask mask) {
  return SphereCast(origin, kRayRadius, direction, maxDistance, mask);
}

std::vector<CastHit> Physics::RayCastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                         LayerMask mask) {
  // Keeps its full length throughout, unlike the single cast, because hits behind the first are
  // wanted.
  const Sweep sweep{origin, kRayRadius, direction.Normalized(), maxDistance};
  std::vector<CastHit> hits;
  for (Collider* collider : LiveList<Collider>()) {
    if (!IsIn(*collider, mask)) continue;
    if (std::optional<CastHit> hit = SweepAgainst(sweep, *collider)) hits.push_back(std::move(*hit));
  }
  // Stable, so hits at equal distance keep the order of the live list.
  std::ranges::stable_sort(hits, {}, &CastHit::distance);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, LayerMask mask) {
  std::vector<Collider*> found;
  for (Collider* collider : LiveList<Collider>()) {
    // A collider that holds the centre returns it unchanged, at distance 0, and so counts as
    // overlapping.
    if (IsIn(*collider, mask) && Distance(collider->ClosestPoint(centre), centre) <= radius)
      found.push_back(collider);
  }
  return found;
}

}  // namespace lumen
