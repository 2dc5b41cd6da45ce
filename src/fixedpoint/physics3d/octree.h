#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "fixedpoint/physics3d/bbox.h"

namespace lumen::Keelson::Physics3D {

struct TriangleVertexIndices {
  int I0 = 0;
  int I1 = 0;
  int I2 = 0;
};

// Finds a mesh's triangles by their boxes. Each triangle sits in the smallest octant that holds all of it.
class Octree {
 public:
  // Throws std::out_of_range for an index that names no vertex.
  Octree(std::vector<KSVector> positions, std::vector<TriangleVertexIndices> tris);

  std::vector<int> GetTrianglesIntersectingtAABox(const BBox& box) const;
  std::vector<int> GetTrianglesIntersectingRay(const KSVector& origin, const KSVector& direction) const;

  int NumTriangles() const { return static_cast<int>(tris_.size()); }
  const KSVector& GetVertex(int index) const { return positions_.at(index); }
  const TriangleVertexIndices& GetTriangleVertexIndex(int triangle) const { return tris_[triangle]; }
  std::array<KSVector, 3> Corners(int triangle) const;
  const BBox& RootNodeBox() const { return nodes_.front().box; }

 private:
  struct Node {
    BBox box;
    // The root is nobody's child, so 0 stands for none.
    std::array<std::uint16_t, 8> children{};
    std::vector<int> triangles;
  };

  void Insert(int triangle);
  void Collect(int node, const std::function<bool(const BBox&)>& meets, std::vector<int>& found) const;

  std::vector<KSVector> positions_;
  std::vector<TriangleVertexIndices> tris_;
  std::vector<BBox> triBoxes_;
  std::vector<Node> nodes_;
};

}  // namespace lumen::Keelson::Physics3D
