/*
 * Keeps a disc as one body-space centre plus the radius it inherits from Shape, and declares the
 * queries that the engine asks of any shape.
 */
#pragma once

#include "fixedpoint/physics2d/shape.h"

namespace lumen::Keelson::Physics2D {

// A solid disc.
class CircleShape final : public Shape {
 public:
  CircleShape(FP radius, FP density);

  KSVector2 Position() const { return _position; }
  void SetPosition(KSVector2 value);

  std::unique_ptr<Shape> Clone() const override;
  bool TestPoint(const Transform& xf, KSVector2 point) const override;
  std::optional<RayCastOutput> RayCast(const RayCastInput& input, const Transform& xf,
                                       int childIndex) const override;
  AABB ComputeAABB(const Transform& xf, int childIndex) const override;
  void ComputeProperties() override;
  SubmergedArea ComputeSubmergedArea(KSVector2 normal, FP offset, const Transform& xf) const override;
  bool CompareTo(const Shape& other) const override;
  // The span points into this object, so it lasts only as long as the shape and shows later
  // changes of the centre.
  std::span<const KSVector2> ChildPoints(int) const override { return {&_position, 1}; }

  KSVector2 _position;  // The centre, in body coordinates.
};

}  // namespace lumen::Keelson::Physics2D
