#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Arithmetic on amounts that the catalogue or the backend may have made too large.
namespace lumen {

// Towards zero, stopping at the ends of the range.
inline int TruncateAmount(float amount) {
  return std::isnan(amount) ? 0 : static_cast<int>(std::clamp<double>(amount, INT_MIN, INT_MAX));
}

// The low 32 bits of the product.
inline int WrappingProduct(std::int64_t a, std::int64_t b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace lumen
