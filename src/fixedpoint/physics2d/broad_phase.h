#pragma once

#include <compare>
#include <vector>

#include "fixedpoint/physics2d/callbacks.h"
#include "fixedpoint/physics2d/dynamic_tree.h"

namespace lumen::Keelson::Physics2D {

// Two proxies whose fat boxes overlap; A has the smaller id.
struct Pair {
  int ProxyIdA;
  int ProxyIdB;

  auto operator<=>(const Pair&) const = default;
};

// Finds the pairs of proxies that may touch, looking only around those that moved. A copy of it is a complete
// snapshot.
class DynamicTreeBroadPhase {
 public:
  static constexpr int NullProxy = -1;

  DynamicTreeBroadPhase();

  int ProxyCount() const { return _proxyCount; }
  // Reports each pair with a moved proxy once, in the order of their ids, whatever the layout of the tree.
  void UpdatePairs(const BroadphaseDelegate& callback);
  bool TestOverlap(int proxyIdA, int proxyIdB) const {
    return AABB::TestOverlap(GetFatAABB(proxyIdA), GetFatAABB(proxyIdB));
  }

  int AddProxy(const FixtureProxy& proxy);
  void RemoveProxy(int proxyId);
  void MoveProxy(int proxyId, const AABB& aabb, KSVector2 displacement);
  // Has the next UpdatePairs look around the proxy as if it had moved.
  void TouchProxy(int proxyId) { BufferMove(proxyId); }
  const FixtureProxy& GetProxy(int proxyId) const { return _tree.GetUserData(proxyId); }
  const AABB& GetFatAABB(int proxyId) const { return _tree.GetFatAABB(proxyId); }

  template <typename Callback>
  void Query(Callback&& callback, const AABB& aabb) {
    _tree.Query(callback, aabb);
  }
  void RayCast(const DynamicTree::RayCastCallback& callback, const RayCastInput& input) {
    _tree.RayCast(callback, input);
  }
  void ShiftOrigin(KSVector2 newOrigin) { _tree.ShiftOrigin(newOrigin); }

  // Raw state, for snapshots and diagnostics.
  DynamicTree _tree;
  std::vector<int> _moveBuffer;
  std::vector<Pair> _pairBuffer;
  int _proxyCount = 0;
  int _queryProxyId = NullProxy;

 private:
  void BufferMove(int proxyId) { _moveBuffer.push_back(proxyId); }
  void UnBufferMove(int proxyId);
  bool QueryCallback(int proxyId);
};

}  // namespace lumen::Keelson::Physics2D
