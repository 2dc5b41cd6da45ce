#pragma once

#include <cstdint>

namespace lumen {

// The whole part of that percentage of an amount. Prizes are large enough to overflow a 32-bit product.
constexpr int PercentOf(int percent, int amount) {
  return static_cast<int>(std::int64_t{percent} * amount / 100);
}

}  // namespace lumen
