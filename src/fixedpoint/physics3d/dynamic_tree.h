#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "fixedpoint/physics3d/bbox.h"

namespace lumen::Keelson::Physics3D {

// A leaf, an inner node or a free slot of a DynamicTree.
template <typename T>
struct DynamicTreeNode {
  BBox AABB;
  int Child1 = -1;
  int Child2 = -1;
  int LeafCount = 0;
  int ParentOrNext = -1;
  T UserData{};

  bool IsLeaf() const { return Child1 == -1; }
};

// A tree of boxes for overlap and ray queries. Each leaf's box is fatter than its proxy, so that small moves
// leave the tree alone. A proxy's id is its slot, and is not checked.
template <typename T>
class DynamicTree {
 public:
  using Node = DynamicTreeNode<T>;
  static constexpr int NullNode = -1;
  static constexpr FP SettingsAABBMultiplier = 2;

  explicit DynamicTree(FP rndExtension = FP::EN1) : margin_(FP::Half * rndExtension) { Grow(16); }

  int AddProxy(const BBox& aabb, T userData) {
    const int leaf = AllocateNode();
    nodes_[leaf] = {.AABB = aabb.Grown(margin_), .LeafCount = 1, .UserData = std::move(userData)};
    InsertLeaf(leaf);
    return leaf;
  }

  void RemoveProxy(int proxyId) {
    RemoveLeaf(proxyId);
    FreeNode(proxyId);
  }

  // A proxy that still overlaps its fat box stays as it is. Tells whether it got a new one.
  bool MoveProxy(int proxyId, const BBox& aabb, const KSVector& displacement) {
    if (nodes_[proxyId].AABB.Meets(aabb)) return false;
    RemoveLeaf(proxyId);
    nodes_[proxyId].AABB = aabb.Grown(margin_).Swept(SettingsAABBMultiplier * displacement);
    InsertLeaf(proxyId);
    return true;
  }

  const T& GetUserData(int proxyId) const { return nodes_[proxyId].UserData; }
  const BBox& GetFatAABB(int proxyId) const { return nodes_[proxyId].AABB; }
  int Root() const { return root_; }
  const std::vector<Node>& Nodes() const { return nodes_; }

  // The proxies whose fat boxes a ray meets, and those that a box meets.
  std::vector<int> Query(const KSVector& origin, const KSVector& direction) const {
    return Leaves([&](const BBox& box) { return box.RayIntersect(origin, direction); });
  }
  std::vector<int> Query(const BBox& aabb) const {
    return Leaves([&](const BBox& box) { return box.Meets(aabb); });
  }

  // The pairs of a proxy of this tree and one of the other whose fat boxes meet.
  std::vector<std::pair<int, int>> Query(const DynamicTree& other) const {
    std::vector<std::pair<int, int>> pairs;
    for (std::vector stack{std::pair(root_, other.root_)}; !stack.empty();) {
      const auto [mine, theirs] = stack.back();
      stack.pop_back();
      if (mine == NullNode || theirs == NullNode || !nodes_[mine].AABB.Meets(other.nodes_[theirs].AABB))
        continue;
      if (nodes_[mine].IsLeaf() && other.nodes_[theirs].IsLeaf()) {
        pairs.emplace_back(mine, theirs);
        continue;
      }
      for (const int a : Below(mine)) {
        for (const int b : other.Below(theirs)) stack.emplace_back(a, b);
      }
    }
    return pairs;
  }

  int ComputeHeight() const { return Height(root_); }
  int CountLeaves(int nodeId) const { return nodeId == NullNode ? 0 : nodes_[nodeId].LeafCount; }

 private:
  int Height(int id) const {
    return id == NullNode ? 0 : 1 + std::max(Height(nodes_[id].Child1), Height(nodes_[id].Child2));
  }

  // A node's children, or a leaf itself.
  std::vector<int> Below(int id) const {
    return nodes_[id].IsLeaf() ? std::vector{id} : std::vector{nodes_[id].Child1, nodes_[id].Child2};
  }

  template <typename Test>
  std::vector<int> Leaves(Test meets) const {
    std::vector<int> leaves;
    for (std::vector stack{root_}; !stack.empty();) {
      const int id = stack.back();
      stack.pop_back();
      if (id == NullNode || !meets(nodes_[id].AABB)) continue;
      if (nodes_[id].IsLeaf()) leaves.push_back(id);
      stack.insert(stack.end(), {nodes_[id].Child1, nodes_[id].Child2});
    }
    return leaves;
  }

  void Grow(int capacity) {
    const int first = static_cast<int>(nodes_.size());
    nodes_.resize(capacity);
    for (int id = capacity - 1; id >= first; --id) FreeNode(id);
  }

  int AllocateNode() {
    if (freeList_ == NullNode) Grow(2 * static_cast<int>(nodes_.size()));
    return std::exchange(freeList_, nodes_[freeList_].ParentOrNext);
  }

  void FreeNode(int id) { nodes_[id] = {.ParentOrNext = std::exchange(freeList_, id)}; }

  // Puts a node in the place of another, under that one's parent.
  void Replace(int old, int replacement) {
    const int parent = nodes_[replacement].ParentOrNext = nodes_[old].ParentOrNext;
    if (parent == NullNode) {
      root_ = replacement;
    } else {
      (nodes_[parent].Child1 == old ? nodes_[parent].Child1 : nodes_[parent].Child2) = replacement;
    }
  }

  FP InsertionCost(int id, const BBox& box) const {
    const FP merged = BBox::CreateMerged(box, nodes_[id].AABB).Perimeter();
    return nodes_[id].IsLeaf() ? merged : merged - nodes_[id].AABB.Perimeter();
  }

  void InsertLeaf(int leaf) {
    nodes_[leaf].ParentOrNext = NullNode;
    if (root_ == NullNode) {
      root_ = leaf;
      return;
    }
    const BBox box = nodes_[leaf].AABB;
    int sibling = root_;
    while (!nodes_[sibling].IsLeaf()) {
      Node& node = nodes_[sibling];
      node.AABB = BBox::CreateMerged(node.AABB, box);
      ++node.LeafCount;
      sibling = InsertionCost(node.Child1, box) < InsertionCost(node.Child2, box) ? node.Child1 : node.Child2;
    }
    const int parent = AllocateNode();
    nodes_[parent] = {BBox::CreateMerged(box, nodes_[sibling].AABB), sibling, leaf, 2};
    Replace(sibling, parent);
    nodes_[sibling].ParentOrNext = nodes_[leaf].ParentOrNext = parent;
  }

  void RemoveLeaf(int leaf) {
    const int parent = nodes_[leaf].ParentOrNext;
    if (parent == NullNode) {
      root_ = NullNode;
      return;
    }
    const int sibling = nodes_[parent].Child1 == leaf ? nodes_[parent].Child2 : nodes_[parent].Child1;
    Replace(parent, sibling);
    FreeNode(parent);
    for (int id = nodes_[sibling].ParentOrNext; id != NullNode; id = nodes_[id].ParentOrNext) {
      Node& node = nodes_[id];
      node.AABB = BBox::CreateMerged(nodes_[node.Child1].AABB, nodes_[node.Child2].AABB);
      --node.LeafCount;
    }
  }

  KSVector margin_;
  std::vector<Node> nodes_;
  int root_ = NullNode;
  int freeList_ = NullNode;
};

}  // namespace lumen::Keelson::Physics3D
