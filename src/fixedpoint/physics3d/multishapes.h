#pragma once

#include "fixedpoint/physics3d/octree.h"
#include "fixedpoint/physics3d/shapes.h"

namespace lumen::Keelson::Physics3D {

// One face of a mesh or a terrain, in a rounded skin.
class Triangle final : public Convex {
 public:
  Triangle(const std::array<KSVector, 3>& corners, FP sphericalExpansion)
      : corners_(corners), sphericalExpansion_(sphericalExpansion) {}

  KSVector SupportMapping(const KSVector& direction) const override;
  KSVector SupportCenter() const override { return (corners_[0] + corners_[1] + corners_[2]) / 3; }
  // Points into the solid, as a detection's normal points at the pair's first body.
  KSVector CollisionNormal() const { return Unit((corners_[1] - corners_[0]) % (corners_[2] - corners_[0])); }

 private:
  std::array<KSVector, 3> corners_;
  FP sphericalExpansion_;
};

// A surface of many triangles, of which each test takes only those that may matter.
class Multishape : public Shape {
 public:
  // Both in the shape's own frame.
  virtual std::vector<Triangle> Prepare(const BBox& box) const = 0;
  virtual std::vector<Triangle> Prepare(const KSVector& rayOrigin, const KSVector& rayDirection) const = 0;

  BBox GetBoundingBox(const KSMatrix& orientation) const final;

 protected:
  // With the triangles' skin.
  virtual BBox Bounds() const = 0;
};

class TriangleMeshShape final : public Multishape {
 public:
  static constexpr FP sphericalExpansion = 0.01;

  explicit TriangleMeshShape(Octree octree, bool flipNormal = false)
      : octree_(std::move(octree)), flipNormal_(flipNormal) {}

  std::vector<Triangle> Prepare(const BBox& box) const override;
  std::vector<Triangle> Prepare(const KSVector& rayOrigin, const KSVector& rayDirection) const override;
  // Those of its bounding box.
  MassProperties CalculateMassInertia() const override { return MassProperties::OfBox(Bounds().size()); }

 private:
  BBox Bounds() const override { return octree_.RootNodeBox().Grown(KSVector(sphericalExpansion)); }
  std::vector<Triangle> Triangles(const std::vector<int>& indices) const;

  Octree octree_;
  bool flipNormal_;
};

// Ground whose height is heights[x][z], sampled every scaleX along x and every scaleZ along z from the
// origin.
class TerrainShape final : public Multishape {
 public:
  static constexpr FP sphericalExpansion = 0.05;

  // Throws std::invalid_argument unless the grid is a rectangle of at least two by two.
  TerrainShape(std::vector<std::vector<FP>> heights, FP scaleX, FP scaleZ);

  std::vector<Triangle> Prepare(const BBox& box) const override;
  std::vector<Triangle> Prepare(const KSVector& rayOrigin, const KSVector& rayDirection) const override;
  MassProperties CalculateMassInertia() const override { return {1, KSMatrix::Identity}; }

 private:
  BBox Bounds() const override { return boundings_; }
  KSVector Point(int x, int z) const { return {scaleX_ * x, heights_[x][z], scaleZ_ * z}; }
  std::vector<Triangle> Triangles(const BBox& region, const std::function<bool(const BBox&)>& meets) const;

  std::vector<std::vector<FP>> heights_;
  FP scaleX_;
  FP scaleZ_;
  BBox boundings_ = BBox::SmallBox;
};

}  // namespace lumen::Keelson::Physics3D
