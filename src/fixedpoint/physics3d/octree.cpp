/*
 * Sorts triangles into a tree of nested boxes, so that a box or ray query can skip whole regions.
 * Each triangle is kept in a single node whose box holds all of it, so a query finds it at most
 * once. Queries compare bounding boxes, so they return candidates, not exact hits.
 */
#include "fixedpoint/physics3d/octree.h"

namespace lumen::Keelson::Physics3D {
namespace {

// A triangle without extent fits into every octant on the way down.
constexpr int kDeepest = 12;
// Child indices have 16 bits, so the last one is 65535. Index 0 is the root, which is never a
// child, and so it marks an empty octant.
constexpr size_t kMostNodes = 65536;

// Bits 0, 1 and 2 of the index choose the upper half along x, y and z: in a box from 0 to 8,
// octant 5 starts at (4, 0, 4). The slight growth leaves room for rounding at the dividing planes.
BBox Octant(const BBox& box, int index) {
  const KSVector half = box.extents();
  const KSVector corner = box.min + KSVector::Scale(half, {index & 1, (index >> 1) & 1, (index >> 2) & 1});
  return BBox{corner, corner + half}.Grown(half * FP::EN5);
}

}  // namespace

Octree::Octree(std::vector<KSVector> positions, std::vector<TriangleVertexIndices> tris)
    : positions_(std::move(positions)),
      tris_(std::move(tris)),
      nodes_{{tris_.empty() ? BBox() : BBox::SmallBox}} {
  // The root box has to be final before the first Insert, since all octants are cut from it.
  for (int i = 0; i < NumTriangles(); ++i) {
    triBoxes_.push_back(BBox::CreateFromPoints(Corners(i)));
    nodes_.front().box = BBox::CreateMerged(RootNodeBox(), triBoxes_.back());
  }
  for (int i = 0; i < NumTriangles(); ++i) Insert(i);
}

std::array<KSVector, 3> Octree::Corners(int triangle) const {
  const auto [first, second, third] = tris_[triangle];
  return {GetVertex(first), GetVertex(second), GetVertex(third)};
}

void Octree::Insert(int triangle) {
  int node = 0;
  for (int depth = 0; depth < kDeepest; ++depth) {
    int octant = 0;
    while (octant < 8 && Octant(nodes_[node].box, octant).Contains(triBoxes_[triangle]) !=
                             BBox::ContainmentType::Contains) {
      ++octant;
    }
    if (octant == 8) break;
    if (nodes_[node].children[octant] == 0) {
      if (nodes_.size() == kMostNodes) break;
      nodes_[node].children[octant] = static_cast<std::uint16_t>(nodes_.size());
      nodes_.push_back({Octant(nodes_[node].box, octant)});
    }
    node = nodes_[node].children[octant];
  }
  nodes_[node].triangles.push_back(triangle);
}

void Octree::Collect(int node, const std::function<bool(const BBox&)>& meets, std::vector<int>& found) const {
  // A triangle lies within the box of each node on its path, so a node that fails the test hides
  // no match below it.
  if (!meets(nodes_[node].box)) return;
  for (const int triangle : nodes_[node].triangles) {
    if (meets(triBoxes_[triangle])) found.push_back(triangle);
  }
  for (const int child : nodes_[node].children) {
    if (child != 0) Collect(child, meets, found);
  }
}

std::vector<int> Octree::GetTrianglesIntersectingtAABox(const BBox& box) const {
  std::vector<int> found;
  Collect(
      0, [&](const BBox& other) { return other.Meets(box); }, found);
  return found;
}

std::vector<int> Octree::GetTrianglesIntersectingRay(const KSVector& origin,
                                                     const KSVector& direction) const {
  std::vector<int> found;
  Collect(
      0, [&](const BBox& box) { return box.RayIntersect(origin, direction); }, found);
  return found;
}

}  // namespace lumen::Keelson::Physics3D
