/*
 * Keeps boxes in a binary tree stored in one vector, so that searches can skip whole subtrees.
 * Adding a proxy takes a slot from the free list, walks down to a sibling and joins the two under
 * a new inner node; removing a proxy undoes that join. RepairUpward then climbs to the root,
 * rebalancing and refitting the ancestors. Links are indices: ParentOrNext names the parent in a
 * used slot and the next free slot in a free one.
 */
#include "fixedpoint/physics2d/dynamic_tree.h"

#include <algorithm>

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {
namespace {

constexpr int kInitialNodes = 16;
constexpr int kStackCapacity = 256;

// The box with its margin, stretched in the direction in which the proxy is heading.
AABB PredictedBox(const AABB& aabb, KSVector2 displacement) {
  AABB box = aabb.Widened(Settings::AABBExtension);
  // With `ahead` = (2, -1), the upper x grows by 2 and the lower y falls by 1; the other two sides
  // keep just the margin.
  const KSVector2 ahead = Settings::AABBMultiplier * displacement;
  (ahead.x < 0 ? box.LowerBound.x : box.UpperBound.x) += ahead.x;
  (ahead.y < 0 ? box.LowerBound.y : box.UpperBound.y) += ahead.y;
  return box;
}

// How much perimeter the tree gains at `node` when the leaf goes there.
FP DescentCost(const TreeNode& node, const AABB& leafBox) {
  // A leaf would need a new parent with the combined box, so the whole perimeter counts. An inner
  // node already has its box, so just the growth does.
  const FP combined = AABB::Combine(leafBox, node.AABB).Perimeter();
  return node.IsLeaf() ? combined : combined - node.AABB.Perimeter();
}

bool RayMayHit(const RayCastInput& ray, const AABB& box) {
  return box.Contains(AABB::Around(ray.Point1)) || box.RayCast(ray).has_value();
}

}  // namespace

DynamicTree::DynamicTree() {
  GrowPool(kInitialNodes);
  _queryStack.reserve(kStackCapacity);
}

int DynamicTree::AddProxy(const AABB& aabb, const FixtureProxy& userData) {
  const int id = AllocateNode();
  _nodes[id].AABB = aabb.Widened(Settings::AABBExtension);
  _nodes[id].UserData = userData;
  _nodes[id].UserData.ProxyId = id;
  InsertLeaf(id);
  return id;
}

void DynamicTree::RemoveProxy(int proxyId) {
  RemoveLeaf(proxyId);
  FreeNode(proxyId);
}

bool DynamicTree::MoveProxy(int proxyId, const AABB& aabb, KSVector2 displacement) {
  if (_nodes[proxyId].AABB.Contains(aabb)) return false;
  // RemoveLeaf frees the old parent's slot and InsertLeaf takes the same one again, so a move
  // keeps the leaf's id and does not grow the pool.
  RemoveLeaf(proxyId);
  _nodes[proxyId].AABB = PredictedBox(aabb, displacement);
  InsertLeaf(proxyId);
  return true;
}

void DynamicTree::RayCast(const RayCastCallback& callback, RayCastInput input) {
  const std::size_t bottom = _raycastStack.size();
  _raycastStack.push_back(_root);
  while (_raycastStack.size() > bottom) {
    const int id = _raycastStack.back();
    _raycastStack.pop_back();
    if (id == NullNode || !RayMayHit(input, _nodes[id].AABB)) continue;
    if (!_nodes[id].IsLeaf()) {
      _raycastStack.push_back(_nodes[id].Child1);
      _raycastStack.push_back(_nodes[id].Child2);
      continue;
    }
    const FP fraction = callback(input, id);
    // Cutting back to `bottom` ends this cast alone; entries below belong to a cast whose callback
    // started this one.
    if (fraction == 0) _raycastStack.resize(bottom);
    if (fraction > 0) input.MaxFraction = fraction;
  }
}

void DynamicTree::ShiftOrigin(KSVector2 newOrigin) {
  for (TreeNode& node : _nodes) {
    node.AABB.LowerBound -= newOrigin;
    node.AABB.UpperBound -= newOrigin;
  }
}

void DynamicTree::GrowPool(int capacity) {
  // Needs an empty free list, since the old head is overwritten. Growing from 16 to 32 links 16 to
  // 17 and so on up to 31, which keeps its default -1 and ends the list. The resize may move the
  // nodes, so no reference to one may be held across it.
  _freeList = static_cast<int>(_nodes.size());
  _nodes.resize(capacity);
  for (int id = _freeList; id + 1 < capacity; ++id) _nodes[id].ParentOrNext = id + 1;
}

int DynamicTree::AllocateNode() {
  if (_freeList == NullNode) GrowPool(2 * static_cast<int>(_nodes.size()));
  const int id = _freeList;
  _freeList = _nodes[id].ParentOrNext;
  // FreeNode leaves the old children in place, and IsLeaf goes by Child1, so the slot must be
  // reset before use.
  _nodes[id] = TreeNode();
  _nodes[id].Height = 0;
  ++_nodeCount;
  return id;
}

void DynamicTree::FreeNode(int id) {
  _nodes[id].ParentOrNext = _freeList;
  _nodes[id].Height = -1;
  _freeList = id;
  --_nodeCount;
}

int DynamicTree::ChooseSibling(const AABB& leafBox) const {
  int id = _root;
  while (!_nodes[id].IsLeaf()) {
    const TreeNode& node = _nodes[id];
    const FP combined = AABB::Combine(node.AABB, leafBox).Perimeter();
    // Every ancestor's growth is paid for wherever the leaf ends up below. If a perimeter of 20
    // grows to 24, `inherited` is 8 and `costHere` 48; a leaf child with a combined perimeter of
    // 10 then costs 18.
    const FP inherited = FP(2) * (combined - node.AABB.Perimeter());
    const FP costHere = FP(2) * combined;
    const FP cost1 = DescentCost(_nodes[node.Child1], leafBox) + inherited;
    const FP cost2 = DescentCost(_nodes[node.Child2], leafBox) + inherited;
    // Staying here is never weighed against the second child. Node ids follow from this rule.
    if (costHere < cost1 && cost1 < cost2) break;
    id = cost1 < cost2 ? node.Child1 : node.Child2;
  }
  return id;
}

void DynamicTree::InsertLeaf(int leaf) {
  if (_root == NullNode) {
    ReplaceChild(NullNode, NullNode, leaf);
    return;
  }
  const int sibling = ChooseSibling(_nodes[leaf].AABB);
  const int parent = AllocateNode();
  ReplaceChild(_nodes[sibling].ParentOrNext, sibling, parent);
  _nodes[parent].Child1 = sibling;
  _nodes[parent].Child2 = leaf;
  _nodes[sibling].ParentOrNext = _nodes[leaf].ParentOrNext = parent;
  // The new node still has height 0, and Balance would pass over it without this.
  Refit(parent);
  RepairUpward(parent);
}

void DynamicTree::RemoveLeaf(int leaf) {
  if (leaf == _root) {
    _root = NullNode;
    return;
  }
  const int parent = _nodes[leaf].ParentOrNext;
  const int grandparent = _nodes[parent].ParentOrNext;
  const int sibling = _nodes[parent].Child1 == leaf ? _nodes[parent].Child2 : _nodes[parent].Child1;
  ReplaceChild(grandparent, parent, sibling);
  FreeNode(parent);
  RepairUpward(grandparent);
}

// Without a parent, the new child becomes the root.
void DynamicTree::ReplaceChild(int parent, int oldChild, int newChild) {
  _nodes[newChild].ParentOrNext = parent;
  if (parent == NullNode) {
    _root = newChild;
  } else {
    (_nodes[parent].Child1 == oldChild ? _nodes[parent].Child1 : _nodes[parent].Child2) = newChild;
  }
}

void DynamicTree::Refit(int id) {
  TreeNode& node = _nodes[id];
  const TreeNode &first = _nodes[node.Child1], &second = _nodes[node.Child2];
  node.Height = 1 + std::max(first.Height, second.Height);
  node.AABB = AABB::Combine(first.AABB, second.AABB);
}

void DynamicTree::RepairUpward(int id) {
  while (id != NullNode) {
    id = Balance(id);
    Refit(id);
    id = _nodes[id].ParentOrNext;
  }
}

// Answers the node that stands in this one's place afterwards.
int DynamicTree::Balance(int id) {
  const TreeNode& node = _nodes[id];
  if (node.Height < 2) return id;
  const int lean = _nodes[node.Child2].Height - _nodes[node.Child1].Height;
  if (lean > 1) return Promote(id, node.Child2);
  if (lean < -1) return Promote(id, node.Child1);
  return id;
}

// The child takes its parent's place, keeps its taller subtree and hands the shorter one to the parent.
int DynamicTree::Promote(int parent, int child) {
  int taller = _nodes[child].Child1, shorter = _nodes[child].Child2;
  if (_nodes[taller].Height <= _nodes[shorter].Height) std::swap(taller, shorter);

  // The grandparent must be linked first, while the parent still knows it. If the child has
  // subtrees of heights 1 and 0 beside a leaf, the parent drops to height 1 and the child ends at
  // 2, where the parent stood at 3.
  ReplaceChild(_nodes[parent].ParentOrNext, parent, child);
  ReplaceChild(parent, child, shorter);
  _nodes[child].Child1 = parent;
  _nodes[child].Child2 = taller;
  _nodes[parent].ParentOrNext = child;
  // The parent is now below the child, so its height and box must be ready first.
  Refit(parent);
  Refit(child);
  return child;
}

}  // namespace lumen::Keelson::Physics2D
