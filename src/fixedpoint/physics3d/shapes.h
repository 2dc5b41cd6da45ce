#pragma once

#include <memory>
#include <span>
#include <vector>

#include "fixedpoint/physics3d/bbox.h"

namespace lumen::Keelson::Physics3D {

// A convex set, known by its farthest points.
class Convex {
 public:
  virtual ~Convex() = default;
  virtual KSVector SupportMapping(const KSVector& direction) const = 0;
  // A point inside.
  virtual KSVector SupportCenter() const { return KSVector::zero; }
};

// At a density of 1.
struct MassProperties {
  FP mass;
  KSMatrix inertia;

  static MassProperties OfBox(const KSVector& size);
};

// What a body is made of, in the body's frame. A shape never changes: to resize a body, give it another. So
// bodies, threads and snapshots can all share one.
class Shape {
 public:
  virtual ~Shape() = default;
  virtual BBox GetBoundingBox(const KSMatrix& orientation) const = 0;
  virtual MassProperties CalculateMassInertia() const = 0;
};

class ConvexShape : public Shape, public Convex {
 public:
  BBox GetBoundingBox(const KSMatrix& orientation) const override;
};

class BoxShape final : public ConvexShape {
 public:
  explicit BoxShape(const KSVector& size) : size(size), halfSize(size * FP::Half) {}

  // Along an axis with no share in the direction, the point lies in the middle.
  KSVector SupportMapping(const KSVector& direction) const override;
  BBox GetBoundingBox(const KSMatrix& orientation) const override;
  MassProperties CalculateMassInertia() const override { return MassProperties::OfBox(size); }

  const KSVector size;
  const KSVector halfSize;
};

class SphereShape final : public ConvexShape {
 public:
  explicit SphereShape(FP radius) : radius(radius) {}

  KSVector SupportMapping(const KSVector& direction) const override { return Unit(direction) * radius; }
  BBox GetBoundingBox(const KSMatrix&) const override { return BBox().Grown(KSVector(radius)); }
  MassProperties CalculateMassInertia() const override;

  const FP radius;
};

// Upright. `length` lies between the centres of its two caps.
class CapsuleShape final : public ConvexShape {
 public:
  CapsuleShape(FP length, FP radius) : length(length), radius(radius) {}

  KSVector SupportMapping(const KSVector& direction) const override;
  MassProperties CalculateMassInertia() const override;

  const FP length;
  const FP radius;
};

namespace ConvexHull {
// The ascending indices of the points that are farthest in one of factor * factor directions.
std::vector<int> Build(std::span<const KSVector> pointCloud, int factor);
}  // namespace ConvexHull

}  // namespace lumen::Keelson::Physics3D
