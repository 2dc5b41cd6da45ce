#pragma once

#include <optional>
#include <vector>

#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

struct Segment {
  KSVector2 from;
  KSVector2 to;

  bool operator==(const Segment&) const = default;
};

namespace LineTools {

FP DistanceBetweenPointAndLineSegment(KSVector2 point, Segment segment);
// Where two segments cross or touch. Nothing for parallel ones.
std::optional<KSVector2> LineIntersect(Segment a, Segment b);
// In order along the segment.
std::vector<KSVector2> LineSegmentVerticesIntersect(Segment segment, const Vertices& outline);
std::vector<KSVector2> LineSegmentAABBIntersect(Segment segment, const AABB& box);

// The sides of an outline and of its holes, each with the solid on its left.
std::vector<Segment> Boundary(const Vertices& outline);
// The reverse: joins such segments end to end into outlines, each with its holes.
std::vector<Vertices> JoinBoundary(std::vector<Segment> segments);

}  // namespace LineTools

// Outlines with fewer points. Holes are simplified too.
namespace SimplifyTools {

// Drops the points that lie on the line between their neighbours, or no farther from it than the tolerance.
Vertices CollinearSimplify(const Vertices& outline, FP tolerance = 0);
// Keeps as few points as leave every dropped one within the tolerance of the result.
Vertices DouglasPeuckerSimplify(const Vertices& outline, FP tolerance);
// Drops each point that is within that distance of the one kept before it.
Vertices ReduceByDistance(const Vertices& outline, FP distance);

}  // namespace SimplifyTools

// The scale between what is drawn and what is simulated. Works on numbers and on vectors.
struct ConvertUnits {
  template <class T>
  T ToDisplayUnits(T simulated) const {
    return simulated * DisplayUnitsPerSimUnit;
  }
  template <class T>
  T ToSimUnits(T displayed) const {
    return displayed / DisplayUnitsPerSimUnit;
  }

  FP DisplayUnitsPerSimUnit = 100;
};

}  // namespace lumen::Keelson::Physics2D
