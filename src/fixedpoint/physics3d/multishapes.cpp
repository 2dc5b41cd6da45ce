/*
 * Turns meshes and terrains into lists of triangles that can be tested as convex sets. A box or
 * ray in the shape's own frame picks the candidates, through an octree for a mesh and by grid cell
 * for a terrain, and these are then built as triangles with a skin. Bounding boxes include that
 * skin, since it reaches beyond the corners.
 */
#include "fixedpoint/physics3d/multishapes.h"

#include <algorithm>
#include <stdexcept>

namespace lumen::Keelson::Physics3D {

KSVector Triangle::SupportMapping(const KSVector& direction) const {
  // The direction needs unit length so that the skin is added at its exact thickness. Between
  // corners equally far along it, the first wins.
  const KSVector unit = Unit(direction);
  return std::ranges::max(corners_, {}, [&](const KSVector& corner) { return corner * unit; }) +
         unit * sphericalExpansion_;
}

BBox Multishape::GetBoundingBox(const KSMatrix& orientation) const {
  BBox box = Bounds();
  box.Transform(orientation);
  return box;
}

std::vector<Triangle> TriangleMeshShape::Triangles(const std::vector<int>& indices) const {
  std::vector<Triangle> triangles;
  for (const int index : indices) {
    std::array<KSVector, 3> corners = octree_.Corners(index);
    // Swapping two corners reverses the winding, and so turns CollisionNormal around.
    if (flipNormal_) std::swap(corners[1], corners[2]);
    triangles.emplace_back(corners, sphericalExpansion);
  }
  return triangles;
}

std::vector<Triangle> TriangleMeshShape::Prepare(const BBox& box) const {
  // The octree holds bare triangles, so the box is grown to find those that it touches with the
  // skin alone.
  return Triangles(octree_.GetTrianglesIntersectingtAABox(box.Grown(KSVector(sphericalExpansion))));
}

std::vector<Triangle> TriangleMeshShape::Prepare(const KSVector& rayOrigin,
                                                 const KSVector& rayDirection) const {
  return Triangles(octree_.GetTrianglesIntersectingRay(rayOrigin, rayDirection));
}

TerrainShape::TerrainShape(std::vector<std::vector<FP>> heights, FP scaleX, FP scaleZ)
    : heights_(std::move(heights)), scaleX_(scaleX), scaleZ_(scaleZ) {
  const auto isOdd = [&](const std::vector<FP>& row) {
    return row.size() < 2 || row.size() != heights_[0].size();
  };
  if (heights_.size() < 2 || std::ranges::any_of(heights_, isOdd)) {
    throw std::invalid_argument("A terrain needs a rectangle of at least two by two heights");
  }
  for (int x = 0; x < std::ssize(heights_); ++x) {
    for (int z = 0; z < std::ssize(heights_[x]); ++z) boundings_.AddPoint(Point(x, z));
  }
  boundings_ = boundings_.Grown(KSVector(sphericalExpansion));
}

std::vector<Triangle> TerrainShape::Triangles(const BBox& region,
                                              const std::function<bool(const BBox&)>& meets) const {
  const KSVector skin(sphericalExpansion);
  const auto [low, high] = region.Grown(skin);
  // Clamps to a valid grid line; the loops stop before the last one because a cell also reads x +
  // 1 and z + 1. With scaleX 2 and a region from x = 3 to 5, the skin widens it to 2.95 to 5.05,
  // so cells 1 and 2 are taken if the grid reaches that far.
  const auto line = [](FP place, size_t count) {
    return std::clamp(place.AsInt(), 0, static_cast<int>(count) - 1);
  };
  const int maxX = line(FP::Ceiling(high.x / scaleX_), heights_.size());
  const int maxZ = line(FP::Ceiling(high.z / scaleZ_), heights_[0].size());

  std::vector<Triangle> triangles;
  for (int z = line(low.z / scaleZ_, heights_[0].size()); z < maxZ; ++z) {
    for (int x = line(low.x / scaleX_, heights_.size()); x < maxX; ++x) {
      // Both halves of a cell are wound so that, with positive scales, CollisionNormal points down
      // into the ground.
      for (const std::array<KSVector, 3>& corners :
           {std::array{Point(x, z), Point(x + 1, z), Point(x, z + 1)},
            std::array{Point(x + 1, z), Point(x + 1, z + 1), Point(x, z + 1)}}) {
        if (meets(BBox::CreateFromPoints(corners).Grown(skin)))
          triangles.emplace_back(corners, sphericalExpansion);
      }
    }
  }
  return triangles;
}

std::vector<Triangle> TerrainShape::Prepare(const BBox& box) const {
  return Triangles(box, [&](const BBox& triangle) { return triangle.Meets(box); });
}

std::vector<Triangle> TerrainShape::Prepare(const KSVector& rayOrigin, const KSVector& rayDirection) const {
  // The region is the whole terrain, so a ray costs a box test for each triangle of the grid.
  return Triangles(boundings_,
                   [&](const BBox& triangle) { return triangle.RayIntersect(rayOrigin, rayDirection); });
}

}  // namespace lumen::Keelson::Physics3D
