#pragma once

#include <bit>
#include <cstdint>

// The 128-bit steps of the fixed-point product and quotient. Where the compiler has a 128-bit integer they
// use it; on processors without one (the 32-bit ones) the same bits come from 64-bit pieces. FP picks one
// form, and both must give every raw value alike, or phones of the two kinds play different games.
namespace lumen::Keelson::fp_wide {

// A signed 128-bit product, in halves.
struct Product {
  int64_t high;
  uint64_t low;

  // Bits 32 to 95: the raw value of a product of two fixed-point numbers, floored.
  constexpr int64_t Middle() const {
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | (low >> 32));
  }
};

// In 32-bit pieces, whose products a 32-bit processor multiplies in one instruction.
struct Portable {
  static constexpr Product Multiply(int64_t a, int64_t b) {
    const auto x = static_cast<uint64_t>(a), y = static_cast<uint64_t>(b);
    const auto x0 = static_cast<uint32_t>(x), x1 = static_cast<uint32_t>(x >> 32);
    const auto y0 = static_cast<uint32_t>(y), y1 = static_cast<uint32_t>(y >> 32);
    const uint64_t lowLow = uint64_t{x0} * y0, lowHigh = uint64_t{x0} * y1;
    const uint64_t highLow = uint64_t{x1} * y0, highHigh = uint64_t{x1} * y1;
    const uint64_t middle = (lowLow >> 32) + static_cast<uint32_t>(lowHigh) + static_cast<uint32_t>(highLow);
    uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
    // That is the product of the unsigned bit patterns; a negative factor's pattern is 2^64 too large.
    if (a < 0) high -= y;
    if (b < 0) high -= x;
    return {static_cast<int64_t>(high), (middle << 32) | static_cast<uint32_t>(lowLow)};
  }

  // (high · 2^64 + low) / divisor, truncated, for high < divisor, so that the quotient fits in 64 bits. It
  // divides in two 32-bit digits after normalising the divisor, correcting each estimated digit.
  static constexpr uint64_t Divide(uint64_t high, uint64_t low, uint64_t divisor) {
    constexpr uint64_t kBase = uint64_t{1} << 32;
    const int shift = std::countl_zero(divisor);
    divisor <<= shift;
    const uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & (kBase - 1);
    const uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    low <<= shift;
    const uint64_t lowHigh = low >> 32, lowLow = low & (kBase - 1);

    const auto digit = [&](uint64_t dividend, uint64_t next) {
      uint64_t estimate = dividend / divisorHigh;
      uint64_t rest = dividend - estimate * divisorHigh;
      while (estimate >= kBase || estimate * divisorLow > (rest << 32) + next) {
        --estimate;
        rest += divisorHigh;
        if (rest >= kBase) break;
      }
      return estimate;
    };
    const uint64_t first = digit(top, lowHigh);
    const uint64_t remainder = (top << 32) + lowHigh - first * divisor;
    return (first << 32) + digit(remainder, lowLow);
  }
};

#ifdef __SIZEOF_INT128__
struct Native {
  __extension__ using Signed = __int128;
  __extension__ using Unsigned = unsigned __int128;

  static constexpr Product Multiply(int64_t a, int64_t b) {
    const Signed product = Signed{a} * b;
    return {static_cast<int64_t>(product >> 64), static_cast<uint64_t>(product)};
  }

  static constexpr uint64_t Divide(uint64_t high, uint64_t low, uint64_t divisor) {
    return static_cast<uint64_t>(((Unsigned{high} << 64) | low) / divisor);
  }
};
#endif

// LUMEN_PORTABLE_WIDE asks for the portable form on any processor.
#if defined(__SIZEOF_INT128__) && !defined(LUMEN_PORTABLE_WIDE)
using Arithmetic = Native;
#else
using Arithmetic = Portable;
#endif

}  // namespace lumen::Keelson::fp_wide
