#pragma once

#include "fixedpoint/physics2d/edge_shape.h"
#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

// A line of edges without mass; child i runs from vertex i to the next.
class ChainShape final : public Shape {
 public:
  // A loop gets a closing edge. Throws std::invalid_argument for fewer than two points.
  explicit ChainShape(const Physics2D::Vertices& vertices, bool createLoop = false);

  // Where the line goes on beyond its ends.
  void SetPrevVertex(KSVector2 value);
  void SetNextVertex(KSVector2 value);
  EdgeShape GetChildEdge(int index) const;

  int ChildCount() const override { return Vertices.Count() - 1; }
  std::unique_ptr<Shape> Clone() const override;
  bool TestPoint(const Transform& xf, KSVector2 point) const override;
  std::optional<RayCastOutput> RayCast(const RayCastInput& input, const Transform& xf,
                                       int childIndex) const override;
  AABB ComputeAABB(const Transform& xf, int childIndex) const override;
  void ComputeProperties() override;
  SubmergedArea ComputeSubmergedArea(KSVector2 normal, FP offset, const Transform& xf) const override;
  bool CompareTo(const Shape& other) const override;
  std::span<const KSVector2> ChildPoints(int childIndex) const override { return {&Vertices[childIndex], 2}; }

  Physics2D::Vertices Vertices;
  KSVector2 _prevVertex;
  KSVector2 _nextVertex;
  bool _hasPrevVertex = false;
  bool _hasNextVertex = false;
};

}  // namespace lumen::Keelson::Physics2D
