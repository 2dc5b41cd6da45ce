/*
 * Turns buffered proxy moves into a sorted list of candidate pairs. Adding or moving a proxy
 * buffers its id, and UpdatePairs queries the tree around each buffered id before reporting the
 * overlaps.
 */
#include "fixedpoint/physics2d/broad_phase.h"

#include <algorithm>

namespace lumen::Keelson::Physics2D {

DynamicTreeBroadPhase::DynamicTreeBroadPhase() {
  constexpr int kInitialCapacity = 16;
  _moveBuffer.reserve(kInitialCapacity);
  _pairBuffer.reserve(kInitialCapacity);
}

void DynamicTreeBroadPhase::UpdatePairs(const BroadphaseDelegate& callback) {
  _pairBuffer.clear();
  for (int proxyId : _moveBuffer) {
    if (proxyId == NullProxy) continue;
    _queryProxyId = proxyId;
    _tree.Query([this](int found) { return QueryCallback(found); }, GetFatAABB(proxyId));
  }
  // Emptied before the callbacks run, so that moves they cause stay buffered for the next call.
  _moveBuffer.clear();

  // When 3 and 7 both moved, each finds the other and (3, 7) is stored twice; sorting puts the
  // copies side by side for unique.
  std::sort(_pairBuffer.begin(), _pairBuffer.end());
  _pairBuffer.erase(std::unique(_pairBuffer.begin(), _pairBuffer.end()), _pairBuffer.end());
  // By index and by copy, because the callback reaches handlers that may move or add bodies.
  for (std::size_t i = 0; i < _pairBuffer.size(); ++i) {
    const FixtureProxy proxyA = GetProxy(_pairBuffer[i].ProxyIdA), proxyB = GetProxy(_pairBuffer[i].ProxyIdB);
    callback(proxyA, proxyB);
  }
}

int DynamicTreeBroadPhase::AddProxy(const FixtureProxy& proxy) {
  const int proxyId = _tree.AddProxy(proxy.AABB, proxy);
  ++_proxyCount;
  BufferMove(proxyId);
  return proxyId;
}

void DynamicTreeBroadPhase::RemoveProxy(int proxyId) {
  UnBufferMove(proxyId);
  --_proxyCount;
  _tree.RemoveProxy(proxyId);
}

void DynamicTreeBroadPhase::MoveProxy(int proxyId, const AABB& aabb, KSVector2 displacement) {
  if (_tree.MoveProxy(proxyId, aabb, displacement)) BufferMove(proxyId);
}

void DynamicTreeBroadPhase::UnBufferMove(int proxyId) {
  // An id may be buffered more than once, so every copy is blanked; a leftover would make
  // UpdatePairs ask for the box of a removed proxy.
  std::replace(_moveBuffer.begin(), _moveBuffer.end(), proxyId, NullProxy);
}

bool DynamicTreeBroadPhase::QueryCallback(int proxyId) {
  if (proxyId != _queryProxyId) {
    _pairBuffer.push_back({std::min(proxyId, _queryProxyId), std::max(proxyId, _queryProxyId)});
  }
  return true;
}

}  // namespace lumen::Keelson::Physics2D
