/*
 * Answers, for each shape, which of its points is nearest to a world point, and how far the shape
 * extends. The ball works directly in world space. The box, prism and funnel hand a local-space
 * rule to a shared helper that converts the point in and the answer out, so their sizes stay
 * unscaled. The reaches apply the largest scale instead, which bounds the shape under any
 * rotation.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <limits>

namespace lumen {
namespace {

Vector2 ClosestOnSegment(Vector2 from, Vector2 to, Vector2 point) {
  const Vector2 along = to - from;
  // Projects the point onto the segment's line as a fraction of its length: for (0, 0) to (4, 0),
  // the point (1, 3) gives 4 / 16 = 0.25, hence (1, 0). Lerp's clamp holds the result between the
  // ends, and a segment of no length would divide 0 by 0.
  return along == Vector2{} ? from : Lerp(from, to, Dot(point - from, along) / along.LengthSquared());
}

// A point inside a convex outline has every edge on the same side, whichever the winding, and is
// returned unchanged. Otherwise the nearest point over all edges wins. An empty outline yields the
// origin.
Vector2 ClosestInOutline(const std::vector<Vector2>& outline, Vector2 point) {
  Vector2 closest;
  float shortest = std::numeric_limits<float>::max();
  bool leftOfAnEdge = false;
  bool rightOfAnEdge = false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2 from = outline[i];
    const Vector2 to = outline[(i + 1) % outline.size()];
    const float side = Cross(to - from, point - from);
    leftOfAnEdge |= side > 0;
    rightOfAnEdge |= side < 0;
    const Vector2 onEdge = ClosestOnSegment(from, to, point);
    if (const float distance = (onEdge - point).LengthSquared(); distance < shortest) {
      shortest = distance;
      closest = onEdge;
    }
  }
  return leftOfAnEdge != rightOfAnEdge ? point : closest;
}

float ClampToWidth(float value, float width) { return Clamp(value, -width / 2, width / 2); }

// Gives a point inside back untouched, which the way through the object's space would not.
template <class Closest>
Vector3 ClosestInOwnSpace(const Transform& transform, Vector3 point, Closest closest) {
  const Vector3 local = transform.WorldToLocal(point);
  const Vector3 found = closest(local);
  // Exact equality works because the shape rules pass an inside point's coordinates through
  // unaltered.
  return found == local ? point : transform.LocalToWorld(found);
}

}  // namespace

// Mirrored axes have negative scales, so sizes are compared: a scale of (1, -3, 2) gives 3.
float Collider::LargestScale() const {
  const Vector3 scale = transform().WorldScale();
  return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

// Stays a ball under uneven scale, since its radius grows with the largest axis.
Vector3 SphereCollider::ClosestPoint(Vector3 point) const {
  const Vector3 centre = transform().Position();
  const float distance = Distance(point, centre);
  const float reach = Reach();
  return distance <= reach ? point : centre + (point - centre) * (reach / distance);
}

Vector3 BoxCollider::ClosestPoint(Vector3 point) const {
  return ClosestInOwnSpace(transform(), point, [this](Vector3 local) {
    return Vector3{ClampToWidth(local.x, size.x), ClampToWidth(local.y, size.y),
                   ClampToWidth(local.z, size.z)};
  });
}

// Ignores local z, so front and back points with the same x and y share a coordinate.
Vector2 BoxCollider::TextureCoordinate(Vector3 point) const {
  const Vector3 local = transform().WorldToLocal(point);
  return {InverseLerp(-size.x / 2, size.x / 2, local.x), InverseLerp(-size.y / 2, size.y / 2, local.y)};
}

Vector3 PrismCollider::ClosestPoint(Vector3 point) const {
  return ClosestInOwnSpace(transform(), point, [this](Vector3 local) {
    return Vector3{ClosestInOutline(outline, local.XY()), ClampToWidth(local.z, depth)};
  });
}

float PrismCollider::Reach() const {
  float furthest = 0;
  for (const Vector2 corner : outline) furthest = std::max(furthest, corner.LengthSquared());
  // The furthest point is a corner at half the depth: corner (3, 4) and depth 24 give the root of
  // 25 + 144, which is 13, before scaling.
  return std::sqrt(furthest + depth * depth / 4) * LargestScale();
}

Vector3 FunnelCollider::ClosestPoint(Vector3 point) const {
  return ClosestInOwnSpace(transform(), point, [this](Vector3 local) {
    // The wall is round, so the search is flattened to distance from the axis against z, where the
    // wall is one segment. The result is then turned back to the point's own angle. A point on the
    // axis has no angle and gets +x.
    const Vector2 onProfile = ClosestOnSegment({mouthRadius, -depth / 2}, {throatRadius, depth / 2},
                                               {local.XY().Length(), local.z});
    return Vector3{DirectionAt(AngleOf(local.XY())) * onProfile.x, onProfile.y};
  });
}

float FunnelCollider::Reach() const {
  return Vector2{std::max(mouthRadius, throatRadius), depth / 2}.Length() * LargestScale();
}

}  // namespace lumen
