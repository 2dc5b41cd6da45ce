#pragma once

#include <functional>
#include <vector>

#include "fixedpoint/physics2d/aabb.h"

namespace lumen::Keelson::Physics2D {

class Fixture;

// One child of a fixture's shape, as the broad phase knows it.
struct FixtureProxy {
  Physics2D::AABB AABB;
  int ChildIndex = 0;
  Physics2D::Fixture* Fixture = nullptr;
  int ProxyId = -1;
};

// A leaf, an inner node or a free slot of the tree.
struct TreeNode {
  Physics2D::AABB AABB;
  int Child1 = -1;
  int Child2 = -1;
  int Height = -1;  // 0 for a leaf, -1 for a free slot.
  int ParentOrNext = -1;
  FixtureProxy UserData;

  bool IsLeaf() const { return Child1 == -1; }
};

// A balanced tree of boxes. Each leaf holds a proxy in a fat box, larger than the proxy so that small moves
// leave the tree alone. A proxy's id is the index of its leaf. Ids decide the order of contacts, so the way
// nodes are handed out is part of the simulation's result. A copy of the tree is a complete snapshot of it.
class DynamicTree {
 public:
  static constexpr int NullNode = -1;

  // Answers the fraction to cut the ray to: 0 ends the cast, a negative value leaves the ray as it is.
  using RayCastCallback = std::function<FP(const RayCastInput&, int proxyId)>;

  DynamicTree();

  int AddProxy(const AABB& aabb, const FixtureProxy& userData);
  void RemoveProxy(int proxyId);
  // Whether the proxy left its fat box and got a new one.
  bool MoveProxy(int proxyId, const AABB& aabb, KSVector2 displacement);
  const FixtureProxy& GetUserData(int proxyId) const { return _nodes[proxyId].UserData; }
  const AABB& GetFatAABB(int proxyId) const { return _nodes[proxyId].AABB; }

  // Calls `bool callback(int proxyId)` for each fat box that overlaps `aabb`, until it answers false.
  template <typename Callback>
  void Query(Callback&& callback, AABB aabb) {
    // A callback may start a query of its own, which then works above this one's part of the stack.
    const std::size_t bottom = _queryStack.size();
    _queryStack.push_back(_root);
    while (_queryStack.size() > bottom) {
      const int id = _queryStack.back();
      _queryStack.pop_back();
      if (id == NullNode || !AABB::TestOverlap(_nodes[id].AABB, aabb)) continue;
      if (!_nodes[id].IsLeaf()) {
        _queryStack.push_back(_nodes[id].Child1);
        _queryStack.push_back(_nodes[id].Child2);
      } else if (!callback(id)) {
        _queryStack.resize(bottom);
      }
    }
  }

  void RayCast(const RayCastCallback& callback, RayCastInput input);
  void ShiftOrigin(KSVector2 newOrigin);
  int Height() const { return _root == NullNode ? 0 : _nodes[_root].Height; }

  // Raw state, for snapshots and diagnostics. The node array includes the free slots.
  std::vector<TreeNode> _nodes;
  int _root = NullNode;
  int _freeList = NullNode;
  int _nodeCount = 0;
  std::vector<int> _queryStack;
  std::vector<int> _raycastStack;

 private:
  void GrowPool(int capacity);
  int AllocateNode();
  void FreeNode(int id);
  int ChooseSibling(const AABB& leafBox) const;
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  void ReplaceChild(int parent, int oldChild, int newChild);
  void Refit(int id);
  void RepairUpward(int id);
  int Balance(int id);
  int Promote(int parent, int child);
};

}  // namespace lumen::Keelson::Physics2D
