#pragma once

#include <array>

#include "fixedpoint/physics2d/shape.h"

namespace lumen::Keelson::Physics2D {

// A line segment without mass. Given the far ends of its neighbours (Vertex0 before it, Vertex3 after it), it
// lets bodies slide over the joins without catching on them.
class EdgeShape final : public Shape {
 public:
  EdgeShape(KSVector2 start, KSVector2 end);

  KSVector2 Vertex1() const { return ends_[0]; }
  KSVector2 Vertex2() const { return ends_[1]; }
  // Also forgets the neighbours.
  void Set(KSVector2 start, KSVector2 end);

  std::unique_ptr<Shape> Clone() const override;
  bool TestPoint(const Transform& xf, KSVector2 point) const override;
  std::optional<RayCastOutput> RayCast(const RayCastInput& input, const Transform& xf,
                                       int childIndex) const override;
  AABB ComputeAABB(const Transform& xf, int childIndex) const override;
  void ComputeProperties() override;
  SubmergedArea ComputeSubmergedArea(KSVector2 normal, FP offset, const Transform& xf) const override;
  bool CompareTo(const Shape& other) const override;
  std::span<const KSVector2> ChildPoints(int) const override { return ends_; }

  bool HasVertex0 = false;
  bool HasVertex3 = false;
  KSVector2 Vertex0;
  KSVector2 Vertex3;

 private:
  std::array<KSVector2, 2> ends_;
};

}  // namespace lumen::Keelson::Physics2D
