/*
 * Computes on signed 64-bit values with 32 fractional bits. The functions are pure and share only
 * the scale and the limits: results that grow too large are clamped to a limit, not wrapped.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// The rules of the fixed-point product, quotient and root on raw values, spelled out in plain 64-bit steps.
// They define the results; FP reaches the same ones by faster means.
namespace lumen::test::step_by_step {

inline constexpr int64_t kOne = int64_t{1} << 32;
inline constexpr int64_t kMaxValue = std::numeric_limits<int64_t>::max() - 1;
// The limits are symmetric, so negating one gives the other without overflow.
inline constexpr int64_t kMinValue = -kMaxValue;

inline int64_t Product(int64_t a, int64_t b) {
  const uint64_t xlo = a & 0xFFFFFFFF, ylo = b & 0xFFFFFFFF;
  const uint64_t xhi = a >> 32, yhi = b >> 32;
  const uint64_t hihi = xhi * yhi;

  bool overflow = false;
  // The partial products add up modulo 2^64. For 1.5 * 1.5 they are 0.25 + 0.5 + 0.5 + 1 = 2.25.
  uint64_t bits = (xlo * ylo) >> 32;
  for (const uint64_t term : {xlo * yhi, xhi * ylo, hihi << 32}) {
    const uint64_t next = bits + term;
    if ((bits ^ term ^ next) >> 63) overflow = true;
    bits = next;
  }
  const auto sum = static_cast<int64_t>(bits);

  const bool sameSign = (a < 0) == (b < 0);
  if (sameSign && (sum < 0 || (overflow && a > 0))) return kMaxValue;
  if (!sameSign && sum > 0) return kMinValue;
  // These bits of the high product were shifted out above; unless they merely repeat the sign, the
  // result did not fit.
  const int64_t topCarry = static_cast<int64_t>(hihi) >> 32;
  if (topCarry != 0 && topCarry != -1) return sameSign ? kMaxValue : kMinValue;
  const int64_t posOp = std::max(a, b), negOp = std::min(a, b);
  // With both magnitudes above one, the product must lie below the negative factor, as -2 * 3 = -6
  // does; a larger sum has wrapped.
  if (!sameSign && sum > negOp && negOp < -kOne && posOp > kOne) return kMinValue;
  return sum;
}

inline int64_t Quotient(int64_t a, int64_t b) {
  if (b == 0) return -kOne;
  const bool sameSign = (a < 0) == (b < 0);
  uint64_t remainder = a < 0 ? 0 - static_cast<uint64_t>(a) : a;
  uint64_t divider = b < 0 ? 0 - static_cast<uint64_t>(b) : b;
  uint64_t quotient = 0;
  // One bit more than the fraction has, kept for rounding. For 2 / 3 the quotient is 5726623061,
  // and adding one and halving gives 2863311531.
  int bitPos = 33;
  while ((divider & 0xF) == 0 && bitPos >= 4) {
    divider >>= 4;
    bitPos -= 4;
  }
  while (remainder != 0 && bitPos >= 0) {
    const int shift = std::min(__builtin_clzll(remainder), bitPos);
    remainder <<= shift;
    bitPos -= shift;
    const uint64_t div = remainder / divider;
    remainder %= divider;
    quotient += div << bitPos;
    // Bits of this partial quotient that the shift by bitPos would push out mean overflow.
    if ((div & ~(~uint64_t{0} >> bitPos)) != 0) return sameSign ? kMaxValue : kMinValue;
    remainder <<= 1;
    --bitPos;
  }
  const auto rounded = static_cast<int64_t>((quotient + 1) >> 1);
  return sameSign ? rounded : -rounded;
}

inline int64_t Root(int64_t raw) {
  uint64_t num = raw, result = 0, bit = uint64_t{1} << 62;
  while (bit > num) bit >>= 2;
  for (int pass = 0; pass < 2; ++pass) {
    for (; bit != 0; bit >>= 2) {
      if (num >= result + bit) {
        num -= result + bit;
        result = (result >> 1) + bit;
      } else {
        result >>= 1;
      }
    }
    if (pass == 1) break;
    // A remainder wider than 32 bits would lose its top in the shift, so a half is moved into the
    // result first.
    if (num > 0xFFFFFFFF) {
      num = ((num - result) << 32) - 0x80000000;
      result = (result << 32) + 0x80000000;
    } else {
      num <<= 32;
      result <<= 32;
    }
    // The second pass adds 16 more bits. For one, the first pass finds 65536, which the shift by
    // 32 and 16 halvings turn into 2^32.
    bit = uint64_t{1} << 30;
  }
  return static_cast<int64_t>(num > result ? result + 1 : result);
}

}  // namespace lumen::test::step_by_step
