/*
 * Answers ray, box and equality queries for a segment, which has no inside: point tests fail and
 * the submerged area is the default result. Set replaces both ends and recomputes the centroid
 * with them.
 */
#include "fixedpoint/physics2d/edge_shape.h"

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {

using namespace MathUtils;

EdgeShape::EdgeShape(KSVector2 start, KSVector2 end) : Shape(ShapeType::Edge, Settings::PolygonRadius, 0) {
  Set(start, end);
}

void EdgeShape::Set(KSVector2 start, KSVector2 end) {
  ends_ = {start, end};
  HasVertex0 = HasVertex3 = false;
  ComputeProperties();
}

std::unique_ptr<Shape> EdgeShape::Clone() const { return std::make_unique<EdgeShape>(*this); }

bool EdgeShape::TestPoint(const Transform&, KSVector2) const { return false; }

std::optional<RayCastOutput> EdgeShape::RayCast(const RayCastInput& input, const Transform& xf, int) const {
  const KSVector2 start = Mul(xf, Vertex1());
  const KSVector2 side = Mul(xf, Vertex2()) - start;
  const KSVector2 ray = input.Point2 - input.Point1;
  const FP crossing = Cross(ray, side);
  if (crossing == 0) return std::nullopt;

  // Solves Point1 + alongRay * ray = start + alongSide * side. For an edge from (0, 0) to (4, 0)
  // and a ray from (1, 2) to (1, -2), `crossing` is 16, alongRay 8 / 16 and alongSide 4 / 16.
  const FP alongRay = Cross(start - input.Point1, side) / crossing;
  const FP alongSide = Cross(start - input.Point1, ray) / crossing;
  if (alongRay < 0 || alongRay > input.MaxFraction || alongSide < 0 || alongSide > 1) return std::nullopt;
  const KSVector2 normal = RightOf(side).normalized();
  // `crossing` equals the dot product of the ray and RightOf(side), so its sign picks the normal
  // that faces the ray's start.
  return RayCastOutput{alongRay, crossing < 0 ? normal : -normal};
}

AABB EdgeShape::ComputeAABB(const Transform& xf, int) const {
  return AABB::Combine(AABB::Around(Mul(xf, Vertex1())), AABB::Around(Mul(xf, Vertex2()))).Widened(_radius);
}

void EdgeShape::ComputeProperties() { MassData.Centroid = Midpoint(Vertex1(), Vertex2()); }

SubmergedArea EdgeShape::ComputeSubmergedArea(KSVector2, FP, const Transform&) const { return {}; }

bool EdgeShape::CompareTo(const Shape& other) const {
  const auto* edge = dynamic_cast<const EdgeShape*>(&other);
  // The ends compare in order, so a reversed segment counts as different.
  return edge && ends_ == edge->ends_ && HasVertex0 == edge->HasVertex0 && HasVertex3 == edge->HasVertex3 &&
         Vertex0 == edge->Vertex0 && Vertex3 == edge->Vertex3;
}

}  // namespace lumen::Keelson::Physics2D
