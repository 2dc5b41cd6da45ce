// The narrow phase for a circle against each kind of shape.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/collision.h"
#include "fixedpoint/physics2d/edge_shape.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D::Collision {
namespace {

using namespace MathUtils;

// Writes the one point that a circle can have: pointOnA and normal are in A's body coordinates,
// the stored centre in B's. The blank Id is the same each step, so the contact finds its old
// impulses even after the circle has rolled on to another face or corner.
void TouchCircle(Manifold& manifold, ManifoldType type, KSVector2 normal, KSVector2 pointOnA,
                 const CircleShape& circleB) {
  manifold.Type = type;
  manifold.LocalNormal = normal;
  manifold.LocalPoint = pointOnA;
  manifold.PointCount = 1;
  manifold.Points[0].LocalPoint = circleB._position;
  manifold.Points[0].Id = {};
}

bool WithinReach(KSVector2 a, KSVector2 b, FP reach) {
  return KSVector2::DistanceSquared(b, a) <= reach * reach;
}

// Whether the point lies on the far side of `end`, seen along the segment from `otherEnd`.
bool IsBeyond(KSVector2 point, KSVector2 end, KSVector2 otherEnd) {
  // For end (0,0) and otherEnd (4,0), the point (-1,1) gives -4 and is beyond; a point square to
  // the end gives 0 and counts too.
  return Dot(point - end, otherEnd - end) <= 0;
}

// Small spans are scaled up by a power of two, which is exact, so that a slow pass keeps its precision.
constexpr int kMostDoublings = 24;

// As many doublings as bring the larger part of `closing` to a half or more, up to kMostDoublings: counted
// from its bits rather than found by doubling, since most pairs in a step close slowly or not at all.
int Doublings(KSVector2 closing) {
  // A larger part of 0.1 lies three bits below a half, so it is doubled three times, to 0.8. The
  // result stays under 1, so the scaling cannot overflow.
  const std::int64_t larger = std::max(FP::Abs(closing.x).RawValue(), FP::Abs(closing.y).RawValue());
  const std::int64_t half = FP::Half.RawValue();
  if (larger >= half) return 0;
  if (larger == 0) return kMostDoublings;
  const int missing =
      std::bit_width(static_cast<std::uint64_t>(half)) - std::bit_width(static_cast<std::uint64_t>(larger));
  return std::min(kMostDoublings, missing);
}

}  // namespace

// The roots are those of |start + t closing|² = target², in a form that divides by nothing small.
FP DiscsMeet(KSVector2 start, KSVector2 closing, FP reach, FP overlap) {
  const int doublings = Doublings(closing);
  const std::int64_t times = std::int64_t{1} << doublings;
  closing = {FP::FromRaw(closing.x.RawValue() * times), FP::FromRaw(closing.y.RawValue() * times)};
  const FP scale = times;
  const FP approach = Dot(start, closing);
  if (approach >= 0) return FP::One;
  const FP closingSquared = Dot(closing, closing);
  const FP across = Cross(start, closing);
  const FP nearestSquared = across * across / closingSquared;
  if (nearestSquared >= reach * reach) return FP::One;
  // With reach 2 and overlap 0.5, a pass that comes as near as 1 is met at 1.5, but one that only
  // gets to 1.8 is met at 1.9. The target thus stays above the nearest distance, and the path
  // crosses it.
  const FP target = std::max(reach - overlap, (FP::Sqrt(nearestSquared) + reach) / 2);
  const FP gap = Dot(start, start) - target * target;
  if (gap <= 0) return FP::One;
  const FP discriminant = approach * approach - closingSquared * gap;
  // In exact arithmetic this is never negative, as target exceeds the nearest distance; rounding
  // in a thin graze can make it so.
  if (discriminant < 0) return FP::One;
  // As approach is negative, the divisor adds two sizes and nothing cancels. For start (10,0),
  // closing (-16,0), reach 2 and no overlap it is 96 / (32 + 160) = 0.5, where the centres are 2
  // apart. The scale undoes the doubling of closing.
  const FP t = gap / (FP::Sqrt(discriminant) - approach) * scale;
  return t < FP::One ? t : FP::One;
}

void TouchDiscs(Manifold& manifold, const CircleShape& circleA, const CircleShape& circleB) {
  TouchCircle(manifold, ManifoldType::Circles, KSVector2::zero, circleA._position, circleB);
}

void CollideCircles(Manifold& manifold, const CircleShape& circleA, const Transform& xfA,
                    const CircleShape& circleB, const Transform& xfB) {
  // Cleared first, so that leaving without a touch means no points; the other fields may still
  // describe an earlier one.
  manifold.PointCount = 0;
  if (WithinReach(Mul(xfA, circleA._position), Mul(xfB, circleB._position),
                  circleA._radius + circleB._radius)) {
    TouchCircle(manifold, ManifoldType::Circles, KSVector2::zero, circleA._position, circleB);
  }
}

void CollidePolygonAndCircle(Manifold& manifold, const PolygonShape& polygonA, const Transform& xfA,
                             const CircleShape& circleB, const Transform& xfB) {
  manifold.PointCount = 0;
  const KSVector2 center = MulT(xfA, Mul(xfB, circleB._position));
  const FP reach = polygonA._radius + circleB._radius;

  int face = 0;
  FP separation = -Settings::MaxFP;
  for (int i = 0; i < polygonA._vertices.Count(); ++i) {
    const FP distance = Dot(polygonA._normals[i], center - polygonA._vertices[i]);
    if (distance > reach) return;
    if (distance > separation) {
      separation = distance;
      face = i;
    }
  }

  const KSVector2 start = polygonA._vertices[face], end = polygonA._vertices.NextVertex(face);
  const KSVector2 normal = polygonA._normals[face], middle = Midpoint(start, end);
  const auto touchCorner = [&](KSVector2 corner) {
    if (!WithinReach(corner, center, reach)) return;
    TouchCircle(manifold, ManifoldType::FaceA, (center - corner).normalized(), corner, circleB);
  };

  // A centre inside takes the face normal at once: if it lay on a corner, center - corner would be
  // zero and have no direction.
  const bool centerInside = separation < Settings::Epsilon;
  if (!centerInside && IsBeyond(center, start, end)) {
    touchCorner(start);
  } else if (!centerInside && IsBeyond(center, end, start)) {
    touchCorner(end);
  } else if (centerInside || Dot(center - middle, normal) <= reach) {
    TouchCircle(manifold, ManifoldType::FaceA, normal, middle, circleB);
  }
}

void CollideEdgeAndCircle(Manifold& manifold, const EdgeShape& edgeA, const Transform& xfA,
                          const CircleShape& circleB, const Transform& xfB) {
  manifold.PointCount = 0;
  const KSVector2 center = MulT(xfA, Mul(xfB, circleB._position));
  const FP reach = edgeA._radius + circleB._radius;
  const KSVector2 start = edgeA.Vertex1(), end = edgeA.Vertex2();

  const auto touchEnd = [&](KSVector2 corner, bool hasNeighbour, KSVector2 neighbour) {
    // With an edge from (0,0) to (4,0) and Vertex3 at (8,0), a centre at (5,1) lies over the
    // neighbour, so this edge reports nothing and the circle does not catch on the join.
    const bool facesNeighbour = hasNeighbour && !IsBeyond(center, corner, neighbour);
    if (facesNeighbour || !WithinReach(corner, center, reach)) return;
    TouchCircle(manifold, ManifoldType::Circles, KSVector2::zero, corner, circleB);
  };

  if (IsBeyond(center, start, end)) {
    touchEnd(start, edgeA.HasVertex0, edgeA.Vertex0);
  } else if (IsBeyond(center, end, start)) {
    touchEnd(end, edgeA.HasVertex3, edgeA.Vertex3);
  } else {
    const KSVector2 normal = RightOf(end - start).normalized();
    const FP distance = Dot(normal, center - start);
    if (FP::Abs(distance) > reach) return;
    // An edge is met from either side: the normal is turned toward the centre, and a distance of 0
    // keeps the right-hand one.
    TouchCircle(manifold, ManifoldType::FaceA, distance < 0 ? -normal : normal, start, circleB);
  }
}

}  // namespace lumen::Keelson::Physics2D::Collision
