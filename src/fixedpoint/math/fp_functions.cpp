#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "fixedpoint/math/fp.h"
#include "fixedpoint/math/lookup_tables.h"

namespace lumen::Keelson {
namespace {

constexpr int kLastIndex = LUT_SIZE - 1;
// Table steps per radian.
constexpr FP LutInterval = kLastIndex / FP::PiOver2;

// The integer nearest to the root of raw * 2^32. The floating-point root only says where to start looking;
// integers settle the answer, so it is the same on every processor.
int64_t NearestRoot(int64_t raw) {
  auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(raw)) * 0x1p16 + 0.5);
  // Both terms wrap, but their difference is small.
  const uint64_t square = static_cast<uint64_t>(root) * static_cast<uint64_t>(root);
  auto excess = static_cast<int64_t>((static_cast<uint64_t>(raw) << 32) - square);
  for (; excess > root; ++root) excess -= 2 * root + 1;
  for (; root > 0 && excess <= -root; --root) excess += 2 * root - 1;
  return root;
}

// In the top half of the range the root is defined digit by digit, and is not always the nearest one.
[[gnu::cold]] int64_t LargeRoot(uint64_t num) {
  uint64_t result = 0;
  const auto extractDigits = [&](uint64_t bit) {
    for (; bit != 0; bit >>= 2) {
      const bool fits = num >= result + bit;
      if (fits) num -= result + bit;
      result = (result >> 1) + (fits ? bit : 0);
    }
  };
  extractDigits(uint64_t{1} << 62);
  if (num > 0xFFFFFFFF) {
    num = ((num - result) << 32) - 0x80000000;
    result = (result << 32) + 0x80000000;
  } else {
    num <<= 32;
    result <<= 32;
  }
  extractDigits(uint64_t{1} << 30);
  return static_cast<int64_t>(num > result ? result + 1 : result);
}

FP SineAt(int64_t index, bool flipHorizontal, bool flipVertical) {
  const int64_t value = SinLut()[flipHorizontal ? kLastIndex - index : index];
  return FP::FromRaw(flipVertical ? -value : value);
}

// The nearest entry, corrected by the size (not the sign) of the step to its neighbour.
FP Interpolate(std::span<const int64_t> table, FP position) {
  const int index = std::min(FP::Round(position).AsInt(), kLastIndex);
  const FP error = FP::FastSub(position, index);
  const FP nearest = FP::FromRaw(table[index]);
  const FP neighbour = FP::FromRaw(table[std::min(index + FP::Sign(error), kLastIndex)]);
  return FP::FastAdd(nearest, FP::FastMul(error, FP::FastAbs(FP::FastSub(nearest, neighbour))));
}

}  // namespace

FP FP::Sqrt(FP x) {
  if (x.m_rawValue < 0) throw std::out_of_range("Negative value passed to Sqrt: x");
  return FromRaw(x.m_rawValue < int64_t{1} << 62 ? NearestRoot(x.m_rawValue) : LargeRoot(x.Bits()));
}

int64_t FP::ClampSinValue(int64_t angle, bool& flipHorizontal, bool& flipVertical) {
  int64_t folded = angle % PI_TIMES_2;
  if (angle < 0) folded += PI_TIMES_2;
  flipVertical = folded >= PI;
  if (flipVertical) folded -= PI;
  flipHorizontal = folded >= PI_OVER_2;
  return flipHorizontal ? folded - PI_OVER_2 : folded;
}

FP FP::Sin(FP x) {
  bool flipHorizontal = false, flipVertical = false;
  const FP folded = FromRaw(ClampSinValue(x.m_rawValue, flipHorizontal, flipVertical));
  return SineAt(Round(FastMul(folded, LutInterval)).AsLong(), flipHorizontal, flipVertical);
}

FP FP::FastSin(FP x) {
  bool flipHorizontal = false, flipVertical = false;
  const int64_t folded = ClampSinValue(x.m_rawValue, flipHorizontal, flipVertical);
  // The shift stands in for the product with LutInterval, which is very nearly 2^17.
  return SineAt(std::min<int64_t>(folded >> 15, kLastIndex), flipHorizontal, flipVertical);
}

FP FP::CosineAsSineAngle(FP x) {
  return FromRaw(x.m_rawValue + (x.m_rawValue > 0 ? -PI - PI_OVER_2 : PI_OVER_2));
}

FP FP::Cos(FP x) { return Sin(CosineAsSineAngle(x)); }

FP FP::FastCos(FP x) { return FastSin(CosineAsSineAngle(x)); }

FP FP::Tan(FP x) {
  const FP remainder = x % Pi;
  FP folded = Abs(remainder);
  const bool flip = (remainder < Zero) != (folded > PiOver2);
  if (folded > PiOver2) folded = Pi - folded;
  const FP value = Interpolate(TanLut(), FastMul(folded, LutInterval));
  return flip ? FastSub(Zero, value) : value;
}

FP FP::Acos(FP x) {
  if (x == Zero) return PiOver2;
  if (x > One) return Zero;
  if (x < Miness) return Pi;
  const FP value = Interpolate(AcosLut(), FastMul(Abs(x), LUT_SIZE));
  return x < Zero ? Pi - value : value;
}

FP FP::Asin(FP x) { return FastSub(PiOver2, Acos(x)); }

FP FP::Atan(FP y) { return Atan2(y, One); }

FP FP::Atan2(FP y, FP x) {
  constexpr FP kCoefficient = EN2 * 28;
  const FP vertical = y < Zero ? -PiOver2 : PiOver2;
  if (x == Zero) return y == Zero ? Zero : vertical;

  const FP z = y / x;
  const FP denominator = One + kCoefficient * z * z;
  if (denominator == MaxValue) return vertical;

  if (Abs(z) < One) {
    const FP atan = z / denominator;
    if (x > Zero) return atan;
    return y < Zero ? atan - Pi : atan + Pi;
  }
  const FP atan = PiOver2 - z / (z * z + kCoefficient);
  return y < Zero ? atan - Pi : atan;
}

}  // namespace lumen::Keelson
