#pragma once

#include <string>
#include <vector>

#include "fixedpoint/physics2d/aabb.h"

namespace lumen::Keelson::Physics2D {

// Why an outline cannot be a polygon shape.
enum class PolygonError {
  NoError,
  InvalidAmountOfVertices,
  SideTooSmall,
  NotSimple,
  AreaTooSmall,
  NotConvex,
  NotCounterClockWise
};

// The outline of a polygon. The last point joins the first.
class Vertices : public std::vector<KSVector2> {
 public:
  // The stretch of an axis that an outline covers.
  struct Interval {
    FP min;
    FP max;
  };

  Vertices() = default;
  Vertices(std::initializer_list<KSVector2> points) : std::vector<KSVector2>(points) {}
  Vertices(std::vector<KSVector2> points) : std::vector<KSVector2>(std::move(points)) {}
  explicit Vertices(int capacity) { reserve(capacity); }

  int Count() const { return static_cast<int>(size()); }
  int NextIndex(int index) const { return index + 1 < Count() ? index + 1 : 0; }
  int PreviousIndex(int index) const { return index > 0 ? index - 1 : Count() - 1; }
  KSVector2 NextVertex(int index) const { return (*this)[NextIndex(index)]; }
  KSVector2 PreviousVertex(int index) const { return (*this)[PreviousIndex(index)]; }

  // Positive for a counter-clockwise outline.
  FP GetSignedArea() const;
  FP GetArea() const;
  // An outline without area has the mean of its points as its centroid.
  KSVector2 GetCentroid() const;
  AABB GetAABB() const;
  Interval ProjectToAxis(KSVector2 axis) const;

  bool IsCounterClockWise() const;
  void ForceCounterClockWise();
  // In either winding.
  bool IsConvex() const;
  // Whether no two sides cross or touch, other than neighbours at their common corner.
  bool IsSimple() const;
  PolygonError CheckPolygon() const;

  // 1 inside, -1 outside, 0 on the outline.
  int PointInPolygon(KSVector2 point) const;
  // Whether the outline winds around the point, by summing the angles that its sides subtend.
  bool PointInPolygonAngle(KSVector2 point) const;

  // These move the holes too. Rotation is about the origin, in radians.
  void Translate(KSVector2 offset);
  void Scale(KSVector2 factors);
  void Rotate(FP angle);
  void Transform(const Physics2D::Transform& xf);

  std::string ToString() const;

  // Set once a polygon shape with these points is part of a body.
  bool AttachedToBody = false;
  std::vector<Vertices> Holes;
};

}  // namespace lumen::Keelson::Physics2D
