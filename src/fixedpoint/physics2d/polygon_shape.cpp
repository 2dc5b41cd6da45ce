/*
 * Keeps a convex outline with one outward normal per side and answers point, ray, bounds, mass and
 * submersion queries from it. SetVertices rebuilds the normals and then the mass data, so a change
 * to the outline has to go through it. Point and ray tests bring the query into the polygon's
 * frame, while bounds and submerged area take the vertices into the world.
 */
#include "fixedpoint/physics2d/polygon_shape.h"

#include <stdexcept>

#include "fixedpoint/physics2d/convex_hull.h"
#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {

using namespace MathUtils;

PolygonShape::PolygonShape(const Physics2D::Vertices& vertices, FP density)
    : Shape(ShapeType::Polygon, Settings::PolygonRadius, density) {
  SetVertices(vertices);
}

void PolygonShape::SetVertices(const Physics2D::Vertices& vertices) {
  if (vertices.empty()) throw std::invalid_argument("A polygon needs vertices");
  _vertices = Settings::UseConvexHullPolygons ? GiftWrap::GetConvexHull(vertices) : vertices;
  // Has to precede the normals: the right-hand side of an edge faces outward only when the outline
  // runs counter-clockwise.
  _vertices.ForceCounterClockWise();
  _normals.clear();
  for (int i = 0; i < _vertices.Count(); ++i) {
    _normals.push_back(RightOf(_vertices.NextVertex(i) - _vertices[i]).normalized());
  }
  ComputeProperties();
}

std::unique_ptr<Shape> PolygonShape::Clone() const { return std::make_unique<PolygonShape>(*this); }

bool PolygonShape::TestPoint(const Transform& xf, KSVector2 point) const {
  const KSVector2 local = MulT(xf, point);
  for (int i = 0; i < _vertices.Count(); ++i) {
    // Being outside one side is enough to be outside the polygon. A point exactly on a side counts
    // as inside, and the skin is not included.
    if (Dot(_normals[i], local - _vertices[i]) > 0) return false;
  }
  return true;
}

std::optional<RayCastOutput> PolygonShape::RayCast(const RayCastInput& input, const Transform& xf,
                                                   int) const {
  const RayCastInput local{MulT(xf, input.Point1), MulT(xf, input.Point2), input.MaxFraction};
  std::optional<RayCastOutput> hit = RayCastConvex(local, _vertices, _normals);
  if (hit) hit->Normal = Mul(xf.q, hit->Normal);
  return hit;
}

AABB PolygonShape::ComputeAABB(const Transform& xf, int) const {
  AABB box = AABB::Around(Mul(xf, _vertices[0]));
  for (int i = 1; i < _vertices.Count(); ++i) box = AABB::Combine(box, AABB::Around(Mul(xf, _vertices[i])));
  return box.Widened(_radius);
}

void PolygonShape::ComputeProperties() {
  if (_density <= 0) return;
  constexpr FP kThird = 0.3333333f;
  constexpr FP kTwelfth = FP(0.25f) * kThird;

  // The sums run over a fan of triangles about the mean of the vertices, where the rounding is least.
  KSVector2 pivot;
  for (KSVector2 vertex : _vertices) pivot += vertex;
  pivot *= FP(1.0f / static_cast<float>(_vertices.Count()));

  FP area, secondMoment;
  KSVector2 firstMoment;
  for (int i = 0; i < _vertices.Count(); ++i) {
    const KSVector2 a = _vertices[i] - pivot, b = _vertices.NextVertex(i) - pivot;
    const FP doubledArea = Cross(a, b);
    const FP triangleArea = FP::Half * doubledArea;
    area += triangleArea;
    // A triangle's centroid is a third of the sum of its corners, and the pivot corner is zero
    // here.
    firstMoment += triangleArea * kThird * (a + b);
    secondMoment += kTwelfth * doubledArea * (Dot(a, a) + Dot(a, b) + Dot(b, b));
  }

  const KSVector2 offset = firstMoment * (FP::One / area);
  MassData.Area = area;
  MassData.Mass = _density * area;
  MassData.Centroid = offset + pivot;
  // secondMoment is taken about the pivot: subtracting offset squared moves it to the centroid,
  // and adding Centroid squared moves it to the local origin. A 2 by 2 square of density 1 centred
  // on (3, 0) has mass 4 and secondMoment 8/3, and gets 8/3 + 36.
  MassData.Inertia = _density * secondMoment +
                     MassData.Mass * (Dot(MassData.Centroid, MassData.Centroid) - Dot(offset, offset));
}

SubmergedArea PolygonShape::ComputeSubmergedArea(KSVector2 normal, FP offset, const Transform& xf) const {
  Physics2D::Vertices wet;
  for (int i = 0; i < _vertices.Count(); ++i) {
    const KSVector2 a = Mul(xf, _vertices[i]), b = Mul(xf, _vertices.NextVertex(i));
    const FP heightA = Dot(normal, a) - offset, heightB = Dot(normal, b) - offset;
    if (heightA < 0) wet.push_back(a);
    // Adds the point where the side crosses the surface. Heights of -1 and 3 give -1 / -4, a
    // quarter of the way from a to b. One height is below zero and the other is not, so the
    // divisor cannot be zero.
    if ((heightA < 0) != (heightB < 0)) wet.push_back(a + heightA / (heightA - heightB) * (b - a));
  }
  return {wet.GetArea(), wet.GetCentroid()};
}

bool PolygonShape::CompareTo(const Shape& other) const {
  const auto* polygon = dynamic_cast<const PolygonShape*>(&other);
  return polygon && _vertices == polygon->_vertices && _radius == polygon->_radius &&
         MassData == polygon->MassData;
}

}  // namespace lumen::Keelson::Physics2D
