#pragma once

// Overlap, distance and ray tests of convex sets, through nothing but their farthest points.

#include <optional>

#include "fixedpoint/physics3d/shapes.h"

namespace lumen::Keelson::Physics3D {

// A convex set at a place in the world.
struct PosedConvex {
  const Convex& convex;
  const KSVector& position;
  const KSMatrix& orientation;

  KSVector Center() const { return KSVector::Transform(convex.SupportCenter(), orientation) + position; }
  KSVector Support(const KSVector& direction) const {
    const KSVector local = convex.SupportMapping(KSVector::TransposedTransform(direction, orientation));
    return KSVector::Transform(local, orientation) + position;
  }
};

// Where two sets meet, or come closest.
struct Touch {
  KSVector point1;
  KSVector point2;
  // From the second set towards the first.
  KSVector normal;
  // Negative while they are apart.
  FP penetration;
};

struct RayHit {
  KSVector normal;
  // In lengths of the ray's direction; it may be above 1.
  FP fraction;
};

// Minkowski portal refinement.
namespace MPRCollide {
inline constexpr int MaximumIterations = 34;
inline constexpr FP CollideEpsilon = FP::EN4;

std::optional<Touch> Detect(const PosedConvex& first, const PosedConvex& second);
}  // namespace MPRCollide

namespace GJKCollide {
inline constexpr int MaxIterations = 15;

// Nothing when the sets overlap.
std::optional<Touch> ClosestPoints(const PosedConvex& first, const PosedConvex& second);
// A ray that starts inside hits at once, without a normal.
std::optional<RayHit> Raycast(const PosedConvex& target, const KSVector& origin, const KSVector& direction);
}  // namespace GJKCollide

}  // namespace lumen::Keelson::Physics3D
