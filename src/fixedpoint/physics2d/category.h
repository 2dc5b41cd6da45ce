/*
 * Defines one-bit categories and the operators that combine and test them as masks.
 */
#pragma once

#include <cstdint>

namespace lumen::Keelson::Physics2D {

// Collision category flags of a fixture.
// clang-format off
enum class Category : std::int32_t {
  None = 0,
  // All 31 category bits; the sign bit stays clear, so no mask is negative.
  All = 0x7FFFFFFF,
  Cat1 = 1 << 0, Cat2 = 1 << 1, Cat3 = 1 << 2, Cat4 = 1 << 3, Cat5 = 1 << 4,
  Cat6 = 1 << 5, Cat7 = 1 << 6, Cat8 = 1 << 7, Cat9 = 1 << 8, Cat10 = 1 << 9,
  Cat11 = 1 << 10, Cat12 = 1 << 11, Cat13 = 1 << 12, Cat14 = 1 << 13, Cat15 = 1 << 14,
  Cat16 = 1 << 15, Cat17 = 1 << 16, Cat18 = 1 << 17, Cat19 = 1 << 18, Cat20 = 1 << 19,
  Cat21 = 1 << 20, Cat22 = 1 << 21, Cat23 = 1 << 22, Cat24 = 1 << 23, Cat25 = 1 << 24,
  Cat26 = 1 << 25, Cat27 = 1 << 26, Cat28 = 1 << 27, Cat29 = 1 << 28, Cat30 = 1 << 29,
  Cat31 = 1 << 30,
};
// clang-format on

constexpr Category operator|(Category a, Category b) {
  return static_cast<Category>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr Category operator&(Category a, Category b) {
  return static_cast<Category>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// True when at least one bit is shared: Cat1 | Cat3 is 5, which meets Cat3 (4) but not Cat2 (2).
constexpr bool Intersect(Category a, Category b) { return (a & b) != Category::None; }

}  // namespace lumen::Keelson::Physics2D
