#pragma once

#include <memory>
#include <optional>
#include <span>

#include "fixedpoint/physics2d/aabb.h"

namespace lumen::Keelson::Physics2D {

enum class ShapeType { Unknown = -1, Circle, Edge, Polygon, Chain, TypeCount };

// What a shape contributes to its body. The inertia is about the shape's origin.
struct MassData {
  FP Area;
  KSVector2 Centroid;
  FP Inertia;
  FP Mass;

  bool operator==(const MassData&) const = default;
};

// The part of a shape that lies under a water line. The centroid is in world coordinates.
struct SubmergedArea {
  FP Area;
  KSVector2 Centroid;
};

// Collision geometry in body coordinates. Each child is a convex set of points, grown by the shape's radius.
class Shape {
 public:
  virtual ~Shape() = default;

  virtual int ChildCount() const { return 1; }
  virtual std::unique_ptr<Shape> Clone() const = 0;
  virtual bool TestPoint(const Transform& xf, KSVector2 point) const = 0;
  // A ray that starts inside does not hit.
  virtual std::optional<RayCastOutput> RayCast(const RayCastInput& input, const Transform& xf,
                                               int childIndex) const = 0;
  virtual AABB ComputeAABB(const Transform& xf, int childIndex) const = 0;
  // Brings MassData up to date.
  virtual void ComputeProperties() = 0;
  // The water is where Dot(normal, point) < offset, with a unit normal.
  virtual SubmergedArea ComputeSubmergedArea(KSVector2 normal, FP offset, const Transform& xf) const = 0;
  // Whether both describe the same figure.
  virtual bool CompareTo(const Shape& other) const = 0;
  // A view of one child's points, valid until the shape changes.
  virtual std::span<const KSVector2> ChildPoints(int childIndex) const = 0;

  FP Radius() const { return _radius; }
  void SetRadius(FP value) {
    _radius = value;
    _2radius = value * value;
    ComputeProperties();
  }

  FP Density() const { return _density; }
  void SetDensity(FP value) {
    _density = value;
    ComputeProperties();
  }

  const Physics2D::ShapeType ShapeType;
  Physics2D::MassData MassData;

  // Raw state, for the engine and for snapshots. Everyone else uses the setters.
  FP _density;
  FP _radius;
  FP _2radius;  // The radius squared; only kept up to date by SetRadius.

 protected:
  Shape(Physics2D::ShapeType type, FP radius, FP density)
      : ShapeType(type), _density(density), _radius(radius) {}
  Shape(const Shape&) = default;
};

}  // namespace lumen::Keelson::Physics2D
