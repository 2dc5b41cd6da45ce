#pragma once

#include "fixedpoint/math/ks_matrix.h"
#include "fixedpoint/math/ks_vector.h"

// Vector helpers of the 3D engine. Between two vectors, * is the dot product and % the cross product.
namespace lumen::Keelson::Physics3D {

constexpr KSVector operator-(const KSVector& v) { return KSVector::Negate(v); }

// 0 is x, 1 is y, anything else z.
constexpr FP AlongAxis(const KSVector& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

constexpr KSMatrix Diagonal(const KSVector& v) { return {v.x, 0, 0, 0, v.y, 0, 0, 0, v.z}; }

// The square of a short vector has too few bits left, so these two scale it up first.
inline KSVector Unit(const KSVector& v) {
  const KSVector size = KSVector::Abs(v);
  const FP largest = KSMath::Max(size.x, size.y, size.z);
  return largest == 0 ? v : (v / largest).normalized();
}
inline FP Length(const KSVector& v) { return v * Unit(v); }

}  // namespace lumen::Keelson::Physics3D
