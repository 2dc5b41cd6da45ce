// The narrow phase for a polygon against a polygon or an edge: find the face along which the shapes overlap
// least, and cut the other shape's most opposed side to the width of that face.

#include "fixedpoint/physics2d/collision.h"
#include "fixedpoint/physics2d/edge_shape.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D::Collision {
namespace {

using namespace MathUtils;

// The outline of a convex shape, placed in the world. An edge is an outline of two points.
struct Outline {
  std::span<const KSVector2> points;
  std::span<const KSVector2> normals;
  const Transform& xf;

  int Count() const { return static_cast<int>(points.size()); }
  int Wrap(int index) const { return (index + Count()) % Count(); }
  KSVector2 WorldPoint(int index) const { return Mul(xf, points[index]); }
};

// A face, and how far the other shape stays clear of it; negative when it reaches past.
struct FaceSeparation {
  int face = 0;
  FP separation;
};

Outline OutlineOf(const PolygonShape& polygon, const Transform& xf) {
  return {polygon._vertices, polygon._normals, xf};
}

FaceSeparation EdgeSeparation(const Outline& shape, int face, const Outline& other) {
  const KSVector2 normal = Mul(shape.xf.q, shape.normals[face]);
  const int deepest = LeastAlong(other.points, MulT(other.xf.q, normal));
  return {face, Dot(other.WorldPoint(deepest) - shape.WorldPoint(face), normal)};
}

// Starts at the face that looks toward the other polygon and climbs along the outline from there.
FaceSeparation FindMaxSeparation(const PolygonShape& polygon1, const Transform& xf1,
                                 const PolygonShape& polygon2, const Transform& xf2) {
  const Outline shape = OutlineOf(polygon1, xf1), other = OutlineOf(polygon2, xf2);
  const auto measure = [&](int face) { return EdgeSeparation(shape, shape.Wrap(face), other); };
  const KSVector2 toOther = MulT(xf1, Mul(xf2, polygon2.MassData.Centroid)) - polygon1.MassData.Centroid;

  FaceSeparation best = measure(MostAlong(shape.normals, toOther));
  const FaceSeparation previous = measure(best.face - 1), next = measure(best.face + 1);
  const int stride = previous.separation > next.separation ? -1 : 1;
  FaceSeparation candidate = stride < 0 ? previous : next;
  while (candidate.separation > best.separation) {
    best = candidate;
    candidate = measure(best.face + stride);
  }
  return best;
}

ClipSegment FindIncidentEdge(const Outline& reference, int face, const Outline& incident) {
  const KSVector2 normal = MulT(incident.xf.q, Mul(reference.xf.q, reference.normals[face]));
  const int first = LeastAlong(incident.normals, normal);
  const auto clipVertex = [&](int index) {
    return ClipVertex{{face, index, ContactFeatureType::Face, ContactFeatureType::Vertex},
                      incident.WorldPoint(index)};
  };
  return {clipVertex(first), clipVertex(incident.Wrap(first + 1))};
}

void ClipToFace(Manifold& manifold, ManifoldType type, const Outline& reference, int face,
                const Outline& incident, FP reach) {
  const int nextCorner = reference.Wrap(face + 1);
  const KSVector2 start = reference.WorldPoint(face), end = reference.WorldPoint(nextCorner);
  const KSVector2 tangent = (end - start).normalized();
  const KSVector2 normal = RightOf(tangent);

  ClipSegment cutOnce, cutTwice;
  const ClipSegment side = FindIncidentEdge(reference, face, incident);
  if (ClipSegmentToLine(cutOnce, side, -tangent, -Dot(tangent, start) + reach, face) < 2) return;
  if (ClipSegmentToLine(cutTwice, cutOnce, tangent, Dot(tangent, end) + reach, nextCorner) < 2) return;

  manifold.Type = type;
  manifold.LocalNormal = reference.normals[face];
  manifold.LocalPoint = Midpoint(reference.points[face], reference.points[nextCorner]);
  const FP frontOffset = Dot(normal, start);
  for (const ClipVertex& vertex : cutTwice) {
    if (Dot(normal, vertex.V) - frontOffset > reach) continue;
    ManifoldPoint& point = manifold.Points[manifold.PointCount++];
    point.LocalPoint = MulT(incident.xf, vertex.V);
    point.Id = type == ManifoldType::FaceB ? vertex.ID.Swapped() : vertex.ID;
  }
}

// B's face has to be clearly the better one, or the reference would flip from step to step.
void ClipToBetterFace(Manifold& manifold, const Outline& a, FaceSeparation faceA, const Outline& b,
                      FaceSeparation faceB, FP reach) {
  constexpr FP kRelativeTolerance = 0.98f, kAbsoluteTolerance = 0.001f;
  if (faceB.separation > kRelativeTolerance * faceA.separation + kAbsoluteTolerance) {
    ClipToFace(manifold, ManifoldType::FaceB, b, faceB.face, a, reach);
  } else {
    ClipToFace(manifold, ManifoldType::FaceA, a, faceA.face, b, reach);
  }
}

// Whether an edge whose side `front` is met may push along `direction`. Toward a neighbour that is only so as
// far as the corner between them is convex; anything more would catch a body that slides over the join.
bool MayPushAlong(const EdgeShape& edge, KSVector2 front, KSVector2 direction) {
  const bool towardEnd = Dot(direction, edge.Vertex2() - edge.Vertex1()) > 0;
  if (!(towardEnd ? edge.HasVertex3 : edge.HasVertex0)) return true;
  const KSVector2 along =
      (towardEnd ? edge.Vertex2() - edge.Vertex1() : edge.Vertex1() - edge.Vertex2()).normalized();
  const KSVector2 onward =
      (towardEnd ? edge.Vertex3 - edge.Vertex2() : edge.Vertex0 - edge.Vertex1()).normalized();
  const FP cosineOfCorner = Dot(onward, front) < 0 ? Dot(onward, along) : FP::One;
  return Dot(direction, front) >= cosineOfCorner - Settings::AngularSlop;
}

}  // namespace

int ClipSegmentToLine(ClipSegment& vOut, const ClipSegment& vIn, KSVector2 normal, FP offset,
                      int vertexIndexA) {
  const FP distance0 = Dot(normal, vIn[0].V) - offset, distance1 = Dot(normal, vIn[1].V) - offset;
  int count = 0;
  if (distance0 <= 0) vOut[count++] = vIn[0];
  if (distance1 <= 0) vOut[count++] = vIn[1];
  if (distance0 * distance1 < 0) {
    vOut[count++] = {
        {vertexIndexA, vIn[0].ID.Features.IndexB, ContactFeatureType::Vertex, ContactFeatureType::Face},
        vIn[0].V + distance0 / (distance0 - distance1) * (vIn[1].V - vIn[0].V)};
  }
  return count;
}

void CollidePolygons(Manifold& manifold, const PolygonShape& polyA, const Transform& xfA,
                     const PolygonShape& polyB, const Transform& xfB) {
  manifold.PointCount = 0;
  const FP reach = polyA._radius + polyB._radius;
  const FaceSeparation faceA = FindMaxSeparation(polyA, xfA, polyB, xfB);
  if (faceA.separation > reach) return;
  const FaceSeparation faceB = FindMaxSeparation(polyB, xfB, polyA, xfA);
  if (faceB.separation > reach) return;
  ClipToBetterFace(manifold, OutlineOf(polyA, xfA), faceA, OutlineOf(polyB, xfB), faceB, reach);
}

void CollideEdgeAndPolygon(Manifold& manifold, const EdgeShape& edgeA, const Transform& xfA,
                           const PolygonShape& polygonB, const Transform& xfB) {
  manifold.PointCount = 0;
  const FP reach = FP(2) * Settings::PolygonRadius;
  const KSVector2 right = RightOf(edgeA.Vertex2() - edgeA.Vertex1()).normalized();
  const std::array<KSVector2, 2> sides{right, -right};
  const Outline edge{edgeA.ChildPoints(0), sides, xfA}, polygon = OutlineOf(polygonB, xfB);

  const KSVector2 toPolygon = MulT(xfA, Mul(xfB, polygonB.MassData.Centroid)) - edgeA.Vertex1();
  const FaceSeparation faceA = EdgeSeparation(edge, MostAlong(sides, toPolygon), polygon);
  if (faceA.separation > reach) return;

  FaceSeparation faceB{0, -Settings::MaxFP};
  for (int i = 0; i < polygon.Count(); ++i) {
    const FaceSeparation candidate = EdgeSeparation(polygon, i, edge);
    if (candidate.separation > reach) return;
    const KSVector2 push = -MulT(xfA.q, Mul(xfB.q, polygon.normals[i]));
    if (candidate.separation > faceB.separation && MayPushAlong(edgeA, sides[faceA.face], push))
      faceB = candidate;
  }
  ClipToBetterFace(manifold, edge, faceA, polygon, faceB, reach);
}

}  // namespace lumen::Keelson::Physics2D::Collision
