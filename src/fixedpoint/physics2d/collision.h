#pragma once

#include <array>

#include "fixedpoint/physics2d/manifold.h"

namespace lumen::Keelson::Physics2D {

class CircleShape;
class EdgeShape;
class PolygonShape;
class Shape;

// One end of a side that is being cut to the width of the reference face.
struct ClipVertex {
  ContactID ID;
  KSVector2 V;
};
using ClipSegment = std::array<ClipVertex, 2>;

enum class PointState { Null, Add, Persist, Remove };

// What became of the old manifold's points, and where the new one's come from.
struct PointStates {
  std::array<PointState, 2> before{};
  std::array<PointState, 2> after{};
};

// The narrow phase. Each Collide routine leaves no points in the manifold when the shapes are apart.
namespace Collision {

bool TestOverlap(const Shape& shapeA, int indexA, const Shape& shapeB, int indexB, const Transform& xfA,
                 const Transform& xfB);

// When two discs `start` apart (B's centre less A's), B moving by `closing` against A over a span, meet: as a
// fraction of the span, or 1 when they do not. They touch when their centres come nearer than `reach`; this
// is the one test of touch, for the continuous pass and for the guide line alike. They are met where they
// overlap by `overlap`, or, in a graze that never goes so deep, halfway into the deepest overlap that it
// reaches, while they still close on each other. A pair that moves apart, rests against the other already,
// or passes by, meets at 1.
FP DiscsMeet(KSVector2 start, KSVector2 closing, FP reach, FP overlap);
// The manifold of two circles that are taken to touch, wherever they are.
void TouchDiscs(Manifold& manifold, const CircleShape& circleA, const CircleShape& circleB);
void CollideCircles(Manifold& manifold, const CircleShape& circleA, const Transform& xfA,
                    const CircleShape& circleB, const Transform& xfB);
void CollidePolygonAndCircle(Manifold& manifold, const PolygonShape& polygonA, const Transform& xfA,
                             const CircleShape& circleB, const Transform& xfB);
void CollidePolygons(Manifold& manifold, const PolygonShape& polyA, const Transform& xfA,
                     const PolygonShape& polyB, const Transform& xfB);
void CollideEdgeAndCircle(Manifold& manifold, const EdgeShape& edgeA, const Transform& xfA,
                          const CircleShape& circleB, const Transform& xfB);
void CollideEdgeAndPolygon(Manifold& manifold, const EdgeShape& edgeA, const Transform& xfA,
                           const PolygonShape& polygonB, const Transform& xfB);

// Keeps the part of `vIn` where Dot(normal, point) <= offset, and answers how many points that leaves.
int ClipSegmentToLine(ClipSegment& vOut, const ClipSegment& vIn, KSVector2 normal, FP offset,
                      int vertexIndexA);

PointStates GetPointStates(const Manifold& before, const Manifold& after);

}  // namespace Collision
}  // namespace lumen::Keelson::Physics2D
