#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fixedpoint/math/fp_wide.h"

namespace lumen::Keelson {

// The number of every deterministic computation: 32 integer bits and 32 fraction bits in one 64-bit raw
// value.
//
// Its rounding is part of the game, because both players must reach the same bits. Products round toward
// minus infinity, so (-a) * b is not -(a * b): never regroup an expression. Nothing here fails on overflow,
// and dividing by zero gives -1. A literal's type matters too: 0.1f and 0.1 are different numbers.
class FP {
 public:
  static constexpr double Precision = 0x1p-32;

  static const FP MaxValue, MinValue, One, Ten, Half, Zero, Miness;
  // Ordinary raw values: no operation treats them specially.
  static const FP PositiveInfinity, NegativeInfinity, NaN;
  // ENk is ten to the power of minus k.
  static const FP EN1, EN2, EN3, EN4, EN5, EN6, EN7, EN8, Epsilon;
  static const FP Pi, PiOver2, PiTimes2, PiInv, PiOver2Inv, Deg2Rad, Rad2Deg;

  constexpr FP() = default;
  constexpr FP(int value) : FP(static_cast<int64_t>(value)) {}
  constexpr FP(int64_t value) : m_rawValue(value << FRACTIONAL_PLACES) {}
  constexpr FP(float value) : FP(static_cast<double>(value)) {}
  constexpr FP(double value) : m_rawValue(RawFromDouble(value)) {}

  static constexpr FP FromRaw(int64_t raw) {
    FP result;
    result.m_rawValue = raw;
    return result;
  }
  static constexpr FP FromFloat(float value) { return value; }

  // Conversions. The integer ones round toward minus infinity.
  constexpr int64_t RawValue() const { return m_rawValue; }
  constexpr int64_t AsLong() const { return m_rawValue >> FRACTIONAL_PLACES; }
  constexpr int AsInt() const { return static_cast<int>(AsLong()); }
  constexpr float AsFloat() const { return static_cast<float>(m_rawValue) * 0x1p-32f; }
  constexpr double AsDouble() const { return static_cast<double>(m_rawValue) * Precision; }
  static constexpr int ToInt(FP value) { return value.AsInt(); }
  static constexpr float ToFloat(FP value) { return value.AsFloat(); }
  constexpr explicit operator int64_t() const { return AsLong(); }
  constexpr explicit operator float() const { return AsFloat(); }
  constexpr explicit operator double() const { return AsDouble(); }

  // Texts. None of them depends on the locale.
  // Seven significant digits, for people to read.
  std::string ToString() const;
  // One decimal, as the 3D types print their components.
  std::string ToShortString() const;
  // Every digit of the value, and back again; FromDecimal truncates toward zero and throws on a malformed
  // text.
  std::string AsDecimal() const;
  static FP FromDecimal(std::string_view text);
  // The stored form is the raw value in decimal digits. Reading an empty text keeps the present value; so
  // does a malformed one, which throws std::invalid_argument or std::out_of_range.
  std::string OnBeforeSerialize() const;
  void OnAfterDeserialize(std::string_view serializedValue);

  // Comparison.
  friend constexpr bool operator==(FP, FP) = default;
  friend constexpr std::strong_ordering operator<=>(FP, FP) = default;
  friend constexpr bool operator<(FP a, FP b) { return a.m_rawValue < b.m_rawValue; }
  friend constexpr bool operator>(FP a, FP b) { return a.m_rawValue > b.m_rawValue; }
  friend constexpr bool operator<=(FP a, FP b) { return a.m_rawValue <= b.m_rawValue; }
  friend constexpr bool operator>=(FP a, FP b) { return a.m_rawValue >= b.m_rawValue; }
  constexpr bool Equals(FP other) const { return *this == other; }
  constexpr int CompareTo(FP other) const { return (*this > other) - (*this < other); }
  constexpr int GetHashCode() const { return static_cast<int>(m_rawValue ^ AsLong()); }
  static constexpr bool IsInfinity(FP x) { return x.m_rawValue == MAX_VALUE || x.m_rawValue == -MAX_VALUE; }
  static constexpr bool IsNaN(FP x) { return x.m_rawValue == MIN_VALUE; }

  // The product and the quotient on raw values, in either form of the wide arithmetic (fp_wide.h). The
  // operators use the processor's own; the two forms are public so that they can be held against each other.
  template <class WideForm>
  static constexpr int64_t RawProduct(int64_t a, int64_t b) {
    // Up to half the range no saturation rule can apply, and the product is simply the exact one, floored.
    constexpr int64_t kSafe = int64_t{1} << 30;
    const fp_wide::Product product = WideForm::Multiply(a, b);
    if (static_cast<uint64_t>(product.high + kSafe) < 2 * kSafe) [[likely]]
      return product.Middle();
    return LargeProduct(a, b);
  }

  template <class WideForm>
  static constexpr int64_t RawQuotient(int64_t a, int64_t b) {
    if (b == 0) return -ONE;
    const bool negative = (a ^ b) < 0;
    const uint64_t dividend = Magnitude(a);
    const uint64_t divisor = Magnitude(b);
    if (dividend >> (FRACTIONAL_PLACES - 1) >= divisor) [[unlikely]]
      return negative ? -kLimit : kLimit;
    // The dividend times 2^33, which the check above keeps below the divisor times 2^64.
    constexpr int kShift = FRACTIONAL_PLACES + 1;
    const uint64_t doubled = WideForm::Divide(dividend >> (NUM_BITS - kShift), dividend << kShift, divisor);
    const auto quotient = static_cast<int64_t>((doubled + 1) >> 1);
    return negative ? -quotient : quotient;
  }

  // Saturating arithmetic. Sums stop at the ends of the raw range; products and quotients at MaxValue and
  // MinValue.
  friend constexpr FP operator+(FP a, FP b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a.m_rawValue, b.m_rawValue, &sum)) [[unlikely]] {
      sum = a.m_rawValue > 0 ? MAX_VALUE : MIN_VALUE;
    }
    return FromRaw(sum);
  }

  friend constexpr FP operator-(FP a, FP b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.m_rawValue, b.m_rawValue, &difference)) [[unlikely]] {
      difference = a.m_rawValue >= 0 ? MAX_VALUE : MIN_VALUE;
    }
    return FromRaw(difference);
  }

  friend constexpr FP operator-(FP a) { return FromRaw(a.m_rawValue == MIN_VALUE ? kLimit : -a.m_rawValue); }

  friend constexpr FP operator*(FP a, FP b) { return FromRaw(RawProduct<Wide>(a.m_rawValue, b.m_rawValue)); }

  // Rounds half away from zero.
  friend constexpr FP operator/(FP a, FP b) { return FromRaw(RawQuotient<Wide>(a.m_rawValue, b.m_rawValue)); }

  // Has the sign of `a`. The two divisors that trap on some processors are answered without dividing.
  friend constexpr FP operator%(FP a, FP b) {
    if (b.m_rawValue == 0) return a;
    return FromRaw(b.m_rawValue == -1 ? 0 : a.m_rawValue % b.m_rawValue);
  }

  constexpr FP& operator+=(FP other) { return *this = *this + other; }
  constexpr FP& operator-=(FP other) { return *this = *this - other; }
  constexpr FP& operator*=(FP other) { return *this = *this * other; }
  constexpr FP& operator/=(FP other) { return *this = *this / other; }
  constexpr FP& operator%=(FP other) { return *this = *this % other; }

  // Arithmetic that wraps around instead of saturating.
  static constexpr FP FastAdd(FP a, FP b) { return FromBits(a.Bits() + b.Bits()); }
  static constexpr FP FastSub(FP a, FP b) { return FromBits(a.Bits() - b.Bits()); }
  static constexpr FP FastMul(FP a, FP b) {
    return FromRaw(Wide::Multiply(a.m_rawValue, b.m_rawValue).Middle());
  }
  static constexpr FP FastMod(FP a, FP b) { return a % b; }
  static constexpr FP FastAbs(FP x) { return FromBits(Magnitude(x.m_rawValue)); }

  static constexpr FP Abs(FP x) { return x.m_rawValue < 0 ? -x : x; }
  static constexpr int Sign(FP x) { return x.CompareTo(0); }
  static constexpr FP Floor(FP x) { return FromRaw(x.m_rawValue & ~kFractionMask); }
  static constexpr FP Ceiling(FP x) { return (x.m_rawValue & kFractionMask) == 0 ? x : Floor(x) + 1; }
  // Ties go to the even integer.
  static constexpr FP Round(FP x) {
    const int64_t fraction = x.m_rawValue & kFractionMask;
    const bool up = fraction > HALF || (fraction == HALF && (x.m_rawValue & ONE) != 0);
    return up ? Floor(x) + 1 : Floor(x);
  }

  // The wrapping sum; sets `overflow` when a carry reaches the sign bit.
  static constexpr int64_t AddOverflowHelper(int64_t x, int64_t y, bool& overflow) {
    const int64_t sum = FastAdd(FromRaw(x), FromRaw(y)).m_rawValue;
    overflow |= (x ^ y ^ sum) < 0;
    return sum;
  }
  static constexpr int CountLeadingZeroes(uint64_t x) { return std::countl_zero(x); }

  // Throws std::out_of_range for a negative argument.
  static FP Sqrt(FP x);

  // Angles are in radians. These are table look-ups and approximations whose errors both players share.
  static FP Sin(FP x);
  static FP Cos(FP x);
  static FP FastSin(FP x);
  static FP FastCos(FP x);
  static FP Tan(FP x);
  static FP Acos(FP x);
  static FP Asin(FP x);
  static FP Atan(FP y);
  static FP Atan2(FP y, FP x);
  // Folds a raw angle into the first quadrant and says how the sine is mirrored there.
  static int64_t ClampSinValue(int64_t angle, bool& flipHorizontal, bool& flipVertical);

 private:
  using Wide = fp_wide::Arithmetic;

  static constexpr int64_t MAX_VALUE = std::numeric_limits<int64_t>::max();
  static constexpr int64_t MIN_VALUE = std::numeric_limits<int64_t>::min();
  static constexpr int NUM_BITS = 64;
  static constexpr int FRACTIONAL_PLACES = 32;
  static constexpr int64_t ONE = 0x100000000;
  static constexpr int64_t TEN = 0xA00000000;
  static constexpr int64_t HALF = 0x80000000;
  static constexpr int64_t PI_TIMES_2 = 0x6487ED511;
  static constexpr int64_t PI = 0x3243F6A88;
  static constexpr int64_t PI_OVER_2 = 0x1921FB544;
  static constexpr int64_t kLimit = MAX_VALUE - 1;
  static constexpr int64_t kFractionMask = ONE - 1;

  constexpr uint64_t Bits() const { return static_cast<uint64_t>(m_rawValue); }
  static constexpr FP FromBits(uint64_t bits) { return FromRaw(static_cast<int64_t>(bits)); }
  static constexpr uint64_t Magnitude(int64_t raw) {
    return raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  }

  // Processors disagree on casting a double that does not fit, so those cases never reach the cast. Beyond
  // the range, either way and at infinity too, the value saturates at that end.
  static constexpr int64_t RawFromDouble(double value) {
    const double scaled = value * 0x1p32;
    if (scaled != scaled) return 0;
    if (scaled <= -0x1p63) return MIN_VALUE;
    return scaled >= 0x1p63 ? MAX_VALUE : static_cast<int64_t>(scaled);
  }

  // The product near and beyond the ends of the range, where the sum of its four partial products decides.
  [[gnu::cold, gnu::noinline]] static constexpr int64_t LargeProduct(int64_t a, int64_t b) {
    const int64_t xlo = a & kFractionMask, xhi = a >> FRACTIONAL_PLACES;
    const int64_t ylo = b & kFractionMask, yhi = b >> FRACTIONAL_PLACES;
    const uint64_t lolo = static_cast<uint64_t>(xlo) * static_cast<uint64_t>(ylo);
    const int64_t hihi = xhi * yhi;

    bool overflow = false;
    int64_t sum = AddOverflowHelper(static_cast<int64_t>(lolo >> FRACTIONAL_PLACES), xlo * yhi, overflow);
    sum = AddOverflowHelper(sum, xhi * ylo, overflow);
    sum = AddOverflowHelper(sum, hihi << FRACTIONAL_PLACES, overflow);

    const int64_t topCarry = hihi >> FRACTIONAL_PLACES;
    const bool carriedOut = topCarry != 0 && topCarry != -1;
    if ((a ^ b) >= 0) return sum < 0 || (overflow && a > 0) || carriedOut ? kLimit : sum;

    const int64_t posOp = a > b ? a : b, negOp = a > b ? b : a;
    const bool shrank = sum > negOp && negOp < -ONE && posOp > ONE;
    return sum > 0 || carriedOut || shrank ? -kLimit : sum;
  }

  static FP CosineAsSineAngle(FP x);

  int64_t m_rawValue = 0;
};

static_assert(sizeof(FP) == sizeof(int64_t));

inline constexpr FP FP::MaxValue = FromRaw(kLimit);
inline constexpr FP FP::MinValue = FromRaw(-kLimit);
inline constexpr FP FP::One = FromRaw(ONE);
inline constexpr FP FP::Ten = FromRaw(TEN);
inline constexpr FP FP::Half = FromRaw(HALF);
inline constexpr FP FP::Zero = FromRaw(0);
inline constexpr FP FP::Miness = Zero - One;
inline constexpr FP FP::PositiveInfinity = FromRaw(MAX_VALUE);
inline constexpr FP FP::NegativeInfinity = FromRaw(-MAX_VALUE);
inline constexpr FP FP::NaN = FromRaw(MIN_VALUE);
inline constexpr FP FP::EN1 = One / 10;
inline constexpr FP FP::EN2 = One / 100;
inline constexpr FP FP::EN3 = One / 1'000;
inline constexpr FP FP::EN4 = One / 10'000;
inline constexpr FP FP::EN5 = One / 100'000;
inline constexpr FP FP::EN6 = One / 1'000'000;
inline constexpr FP FP::EN7 = One / 10'000'000;
inline constexpr FP FP::EN8 = One / 100'000'000;
inline constexpr FP FP::Epsilon = EN3;
inline constexpr FP FP::Pi = FromRaw(PI);
inline constexpr FP FP::PiOver2 = FromRaw(PI_OVER_2);
inline constexpr FP FP::PiTimes2 = FromRaw(PI_TIMES_2);
inline constexpr FP FP::PiInv = FromRaw(0x517CC1B7);
inline constexpr FP FP::PiOver2Inv = FromRaw(0xA2F9836E);
inline constexpr FP FP::Deg2Rad = Pi / 180;
inline constexpr FP FP::Rad2Deg = 180 / Pi;

}  // namespace lumen::Keelson
