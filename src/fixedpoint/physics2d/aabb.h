#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "fixedpoint/physics2d/geometry.h"

namespace lumen::Keelson::Physics2D {

class Vertices;

// The segment from Point1 to Point1 + MaxFraction * (Point2 - Point1).
struct RayCastInput {
  KSVector2 Point1;
  KSVector2 Point2;
  FP MaxFraction = 1;
};

// Where along a ray a surface was hit, and which way that surface faces.
struct RayCastOutput {
  FP Fraction;
  KSVector2 Normal;
};

// An axis-aligned box.
struct AABB {
  KSVector2 LowerBound;
  KSVector2 UpperBound;

  static AABB Around(KSVector2 point) { return {point, point}; }

  static AABB Combine(const AABB& a, const AABB& b) {
    return {{std::min(a.LowerBound.x, b.LowerBound.x), std::min(a.LowerBound.y, b.LowerBound.y)},
            {std::max(a.UpperBound.x, b.UpperBound.x), std::max(a.UpperBound.y, b.UpperBound.y)}};
  }

  // Boxes that only touch overlap.
  static bool TestOverlap(const AABB& a, const AABB& b) {
    return b.LowerBound.x <= a.UpperBound.x && b.LowerBound.y <= a.UpperBound.y &&
           a.LowerBound.x <= b.UpperBound.x && a.LowerBound.y <= b.UpperBound.y;
  }

  bool Contains(const AABB& other) const {
    return LowerBound.x <= other.LowerBound.x && LowerBound.y <= other.LowerBound.y &&
           other.UpperBound.x <= UpperBound.x && other.UpperBound.y <= UpperBound.y;
  }

  AABB Widened(FP margin) const {
    const KSVector2 reach(margin, margin);
    return {LowerBound - reach, UpperBound + reach};
  }

  FP Width() const { return UpperBound.x - LowerBound.x; }
  FP Height() const { return UpperBound.y - LowerBound.y; }
  FP Perimeter() const { return FP(2) * (Width() + Height()); }
  KSVector2 Center() const { return MathUtils::Midpoint(LowerBound, UpperBound); }
  KSVector2 Extents() const { return FP::Half * (UpperBound - LowerBound); }
  bool IsValid() const { return Width() >= 0 && Height() >= 0; }

  // The quadrants, counter-clockwise from the upper right.
  AABB Q1() const { return {Center(), UpperBound}; }
  AABB Q2() const { return {{LowerBound.x, Center().y}, {Center().x, UpperBound.y}}; }
  AABB Q3() const { return {LowerBound, Center()}; }
  AABB Q4() const { return {{Center().x, LowerBound.y}, {UpperBound.x, Center().y}}; }

  // The corners, counter-clockwise from the lower left.
  Physics2D::Vertices Vertices() const;

  // A ray that starts inside does not hit.
  std::optional<RayCastOutput> RayCast(const RayCastInput& input) const;
};

// Casts against the convex region whose sides pass through `points` and face along `normals`.
std::optional<RayCastOutput> RayCastConvex(const RayCastInput& input, std::span<const KSVector2> points,
                                           std::span<const KSVector2> normals);

}  // namespace lumen::Keelson::Physics2D
