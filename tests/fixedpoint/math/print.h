/*
 * Lets gtest find the PrintTo overloads by argument-dependent lookup, which needs them in the
 * namespace of their types.
 */
#pragma once

#include <ostream>

#include "fixedpoint/math/ks_matrix.h"
#include "fixedpoint/math/ks_vector2.h"

// How fixed-point values appear in a failed expectation.
namespace lumen::Keelson {

// The raw value tells apart numbers that may share the same decimal text.
inline void PrintTo(FP value, std::ostream* out) {
  *out << value.ToString() << " (raw " << value.RawValue() << ")";
}
inline void PrintTo(KSVector2 v, std::ostream* out) { *out << v.x.AsDecimal() << ", " << v.y.AsDecimal(); }
inline void PrintTo(const KSVector& v, std::ostream* out) {
  *out << v.x.AsDecimal() << ", " << v.y.AsDecimal() << ", " << v.z.AsDecimal();
}
inline void PrintTo(const KSMatrix& matrix, std::ostream* out) { *out << matrix.ToString(); }

}  // namespace lumen::Keelson
