#pragma once

#include "fixedpoint/physics2d/shape.h"
#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

// A solid convex polygon inside a thin skin (Settings::PolygonRadius).
class PolygonShape final : public Shape {
 public:
  PolygonShape(const Physics2D::Vertices& vertices, FP density);

  const Physics2D::Vertices& Vertices() const { return _vertices; }
  const Physics2D::Vertices& Normals() const { return _normals; }
  // Takes either winding, and the hull of the points with Settings::UseConvexHullPolygons. Throws
  // std::invalid_argument for an empty list.
  void SetVertices(const Physics2D::Vertices& vertices);

  std::unique_ptr<Shape> Clone() const override;
  bool TestPoint(const Transform& xf, KSVector2 point) const override;
  std::optional<RayCastOutput> RayCast(const RayCastInput& input, const Transform& xf,
                                       int childIndex) const override;
  AABB ComputeAABB(const Transform& xf, int childIndex) const override;
  void ComputeProperties() override;
  SubmergedArea ComputeSubmergedArea(KSVector2 normal, FP offset, const Transform& xf) const override;
  bool CompareTo(const Shape& other) const override;
  std::span<const KSVector2> ChildPoints(int) const override { return _vertices; }

  Physics2D::Vertices _vertices;  // Counter-clockwise.
  Physics2D::Vertices _normals;   // Normal i belongs to the side from vertex i to the next.
};

}  // namespace lumen::Keelson::Physics2D
