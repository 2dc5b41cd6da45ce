/*
 * Formats amounts for display, rounds integers and vectors, and converts times. Integer and
 * decimal rounding share one helper that works on whole decimal digits in unsigned arithmetic,
 * which avoids binary fractions and signed overflow; its callers decide how many digits to drop
 * and what to do when the result does not fit.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/core/text.h"
#include "servicelib/utils.h"

namespace lumen::Velora::Utils {
namespace {

// One step of the short form: amounts up to and including `highest` are divided by `divisor`. The
// table is searched in rising order, so the first match is the smallest unit that fits.
struct Magnitude {
  std::int64_t highest;
  float divisor;
  const char* suffix;
};

constexpr std::int64_t kHighestPlainAmount = 999;
constexpr std::array<Magnitude, 4> kMagnitudes{{{999'999, 1e3f, "K"},
                                                {999'999'998, 1e6f, "M"},
                                                {999'999'999'998, 1e9f, "B"},
                                                {999'999'999'999'998, 1e12f, "T"}}};

// Rounds the last `digits` decimal digits away, halves to even. Empty when the result leaves the 64-bit
// range, as the largest amounts do once rounded up; their size, at most 10^19, still fits unsigned.
std::optional<std::int64_t> RoundOffDigits(std::int64_t value, int digits) {
  std::uint64_t unit = 1;
  // A count of zero or less leaves the unit at 1, which returns the value unchanged.
  for (int i = 0; i < digits; ++i) unit *= 10;
  const bool negative = value < 0;
  // Negating after the cast is defined even for the lowest 64-bit value, whose size has no signed
  // form.
  const std::uint64_t size = negative ? 0 - static_cast<std::uint64_t>(value) : value;
  const std::uint64_t rest = size % unit;
  std::uint64_t units = size / unit;
  // Compares with the remainder of the unit because doubling `rest` could overflow. With two
  // digits, 250 has rest 50 and 2 units, which is even, so it gives 200; 350 gives 400.
  if (rest > unit - rest || (rest == unit - rest && units % 2 == 1)) ++units;
  const std::uint64_t rounded = units * unit;
  const std::uint64_t largest = std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
  if (rounded > largest) return std::nullopt;
  return negative ? static_cast<std::int64_t>(0 - rounded) : static_cast<std::int64_t>(rounded);
}

template <class Integer>
Integer SimplifyAs(Integer value, int round) {
  const int length = static_cast<int>(std::to_string(value).size());
  // Keeps `round` + 1 leading digits of a positive value: 12345 with 1 drops 5 - 1 - 1 = 3 digits
  // and gives 12000. An int of 2147483647 with 2 would become 2150000000, and throws.
  const std::optional<std::int64_t> result = RoundOffDigits(value, length - 1 - std::clamp(round, 0, length));
  if (!result || *result < std::numeric_limits<Integer>::min() ||
      *result > std::numeric_limits<Integer>::max()) {
    throw std::overflow_error("The rounded amount is too large");
  }
  return static_cast<Integer>(*result);
}

// Works on the seven decimal digits that a float shows, so that 2.675 counts as a half.
float RoundDecimal(float value, int decimals) {
  constexpr int kDigits = 7;
  if (!std::isfinite(value)) return value;
  const std::vector<std::string> parts = Split(fmt::format("{:.{}e}", value, kDigits - 1), 'e');
  const int digits = ParseNumber<int>(ReplaceAll(parts.front(), ".", "")).value();
  const int exponent = ParseNumber<int>(parts.back()).value() - (kDigits - 1);
  // For 2.675 and two decimals, the digits are 2675000 and the exponent -6, so 6 - 2 = 4 digits go
  // and 2680000e-6 is left. The cap of 8 already turns any seven digits into zero, and keeps the
  // unit from overflowing for tiny values such as 1e-30.
  const std::int64_t rounded = *RoundOffDigits(digits, std::min(-exponent - decimals, kDigits + 1));
  return ParseNumber<float>(fmt::format("{}e{}", rounded, exponent)).value_or(value);
}

}  // namespace

std::string SimpleNumber(std::int64_t value) {
  // Every negative amount also leaves here, in plain digits.
  if (value <= kHighestPlainAmount) return std::to_string(value);
  for (const Magnitude& magnitude : kMagnitudes) {
    if (value <= magnitude.highest) {
      return FloatText(static_cast<float>(value) / magnitude.divisor) + magnitude.suffix;
    }
  }
  return SeprateNumbers(value);
}

std::string SeprateNumbers(std::int64_t value) {
  constexpr int kGroup = 3;
  std::string text = std::to_string(value);
  const int firstDigit = value < 0 ? 1 : 0;
  // Works from the right, so earlier insertions do not shift later positions. The strict bound
  // keeps a space from following the minus sign: -123456 gives "-123 456".
  for (int at = static_cast<int>(text.size()) - kGroup; at > firstDigit; at -= kGroup) text.insert(at, " ");
  return text;
}

std::int64_t Simplify(std::int64_t value, int round) { return SimplifyAs(value, round); }

int Simplify(int value, int round) { return SimplifyAs(value, round); }

Vector3 Round(const Vector3& vector, int round) {
  return {RoundDecimal(vector.x, round), RoundDecimal(vector.y, round), RoundDecimal(vector.z, round)};
}

void Round(Vector3* vector, int round) { *vector = Round(*vector, round); }

Vector3 ClampMagnitude(const Vector3& v, float max, float min) {
  const double lengthSquared = v.LengthSquared();
  if (lengthSquared > static_cast<double>(max) * max) return v.Normalized() * max;
  if (lengthSquared < static_cast<double>(min) * min) return v.Normalized() * min;
  return v;
}

std::int64_t SecondToTicks(int seconds) {
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  return seconds * kTicksPerSecond;
}

std::tm StampToDateTime(double seconds) {
  // Rounds down before the cast, which would cut towards zero and move -0.5 to second 0 instead of
  // -1.
  const auto stamp = static_cast<std::time_t>(std::floor(seconds));
  std::tm local{};
  localtime_r(&stamp, &local);
  return local;
}

}  // namespace lumen::Velora::Utils
