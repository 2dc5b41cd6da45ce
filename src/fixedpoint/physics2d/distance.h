#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "fixedpoint/physics2d/geometry.h"

namespace lumen::Keelson::Physics2D {

class Shape;

// One child of a shape as a convex set of points and a radius. It views the shape's points without owning
// them.
struct DistanceProxy {
  std::span<const KSVector2> Vertices;
  FP Radius;

  DistanceProxy() = default;
  DistanceProxy(const Shape& shape, int index) { Set(shape, index); }

  void Set(const Shape& shape, int index);
  // The point farthest along `direction`; the first one on ties.
  int GetSupport(KSVector2 direction) const;
  KSVector2 GetSupportVertex(KSVector2 direction) const { return Vertices[GetSupport(direction)]; }
};

// Two placed proxies. Without UseRadii only their points count.
struct DistanceInput {
  DistanceProxy ProxyA;
  DistanceProxy ProxyB;
  Transform TransformA;
  Transform TransformB;
  bool UseRadii = false;
};

// The closest points of two proxies, in world coordinates.
struct DistanceOutput {
  FP Distance;
  int Iterations = 0;
  KSVector2 PointA;
  KSVector2 PointB;
};

// The points on which one distance search ended, for the next one to start from.
struct SimplexCache {
  int Count = 0;
  std::array<int, 3> IndexA{};
  std::array<int, 3> IndexB{};
  FP Metric;
};

// The distance between convex sets, by the Gilbert-Johnson-Keerthi method.
struct Distance {
  static DistanceOutput ComputeDistance(SimplexCache& cache, const DistanceInput& input);

  // Statistics of the process.
  static inline std::int64_t GJKCalls = 0;
  static inline std::int64_t GJKIters = 0;
  static inline int GJKMaxIters = 0;
};

}  // namespace lumen::Keelson::Physics2D
