/*
 * Lists a box's corners and casts rays against convex shapes. The box's cast hands its four sides
 * to RayCastConvex, which clips the ray against one side after another.
 */
#include "fixedpoint/physics2d/aabb.h"

#include <array>

#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

Vertices AABB::Vertices() const {
  return {LowerBound, {UpperBound.x, LowerBound.y}, UpperBound, {LowerBound.x, UpperBound.y}};
}

std::optional<RayCastOutput> AABB::RayCast(const RayCastInput& input) const {
  // Each corner serves two sides: LowerBound lies on the bottom and left ones, UpperBound on the
  // right and top ones. The order must match the normals.
  const std::array<KSVector2, 4> corners{LowerBound, UpperBound, UpperBound, LowerBound};
  const std::array<KSVector2, 4> normals{KSVector2::down, KSVector2::right, KSVector2::up, KSVector2::left};
  return RayCastConvex(input, corners, normals);
}

std::optional<RayCastOutput> RayCastConvex(const RayCastInput& input, std::span<const KSVector2> points,
                                           std::span<const KSVector2> normals) {
  const KSVector2 direction = input.Point2 - input.Point1;
  std::optional<RayCastOutput> entry;
  FP exit = input.MaxFraction;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const FP depth = MathUtils::Dot(normals[i], points[i] - input.Point1);
    const FP outwardRate = MathUtils::Dot(normals[i], direction);
    if (depth < 0) {
      // Starting outside this side and not approaching it, the ray can never get in.
      if (outwardRate >= 0) return std::nullopt;
      const FP fraction = depth / outwardRate;
      if (!entry || fraction > entry->Fraction) entry = RayCastOutput{fraction, normals[i]};
    } else if (outwardRate > 0) {
      exit = std::min(exit, depth / outwardRate);
    }
  }
  // A hit needs the last entry to come before the first exit. For the box (0, 0) to (2, 2) and a
  // ray from (-1, 1) to (3, 1), entry is 0.25 and exit 0.75.
  return entry && entry->Fraction <= exit ? entry : std::nullopt;
}

}  // namespace lumen::Keelson::Physics2D
