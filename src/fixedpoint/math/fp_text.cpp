/*
 * Converts fixed-point numbers to text and back. ToString and ToShortString go through a float and
 * can lose digits, while AsDecimal writes the exact value and FromDecimal turns that text into the
 * same raw value again. The serialization pair stores the raw integer itself. Both readers share
 * ParseInteger, which throws rather than accept part of a number.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "fixedpoint/math/fp.h"

namespace lumen::Keelson {
namespace {

std::string FloatText(float value, std::chars_format format, int precision) {
  std::array<char, 32> buffer;
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision).ptr;
  return {buffer.data(), end};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal 64-bit integer, with optional white space around it and an optional sign.
int64_t ParseInteger(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  // For blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so digits is empty and
  // from_chars rejects it.
  std::string_view digits = text.substr(0, text.find_last_not_of(kSpace) + 1);
  digits.remove_prefix(std::min(digits.find_first_not_of(kSpace), digits.size()));
  // from_chars takes a minus but not a plus. The plus is dropped only before a digit, so "+-5"
  // still fails.
  if (digits.size() > 1 && digits[0] == '+' && IsDigit(digits[1])) digits.remove_prefix(1);

  int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range("Too large for a fixed-point number: " + std::string(text));
  }
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument("Not a fixed-point number: " + std::string(text));
  }
  return value;
}

}  // namespace

std::string FP::ToString() const {
  std::string text = FloatText(AsFloat(), std::chars_format::general, 7);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

std::string FP::ToShortString() const { return FloatText(AsFloat(), std::chars_format::fixed, 1); }

std::string FP::AsDecimal() const {
  const uint64_t magnitude = Magnitude(m_rawValue);
  std::string text = m_rawValue < 0 ? "-" : "";
  text += std::to_string(magnitude >> FRACTIONAL_PLACES);
  uint64_t fraction = magnitude & kFractionMask;
  if (fraction != 0) text += '.';
  // Each round moves the next digit above the binary point: 0.25 becomes 2.5 and gives 2, then 0.5
  // becomes 5 and gives 5. Multiplying by ten removes a factor of two each time, so the loop ends
  // within 32 digits.
  for (; fraction != 0; fraction &= kFractionMask) {
    fraction *= 10;
    text += static_cast<char>('0' + (fraction >> FRACTIONAL_PLACES));
  }
  return text;
}

FP FP::FromDecimal(std::string_view text) {
  const size_t point = std::min(text.find('.'), text.size());
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = text.substr(std::min(point + 1, text.size()));
  if (!std::all_of(decimals.begin(), decimals.end(), IsDigit)) {
    throw std::invalid_argument("Not a fixed-point number: " + std::string(text));
  }

  int64_t fraction = 0;
  // From the last digit to the first: "25" goes to 0.5, then to 0.25.
  for (auto digit = decimals.rbegin(); digit != decimals.rend(); ++digit) {
    fraction = ((*digit - '0') * ONE + fraction) / 10;
  }
  // The sign comes from the text, because "-0" parses to 0 and "-0.5" would lose it.
  const bool negative = whole.find('-') != std::string_view::npos;
  // The whole part's product overflows only where the sum would too: the fraction has the same sign.
  int64_t raw = 0;
  if (__builtin_mul_overflow(ParseInteger(whole), ONE, &raw) ||
      __builtin_add_overflow(raw, negative ? -fraction : fraction, &raw)) {
    throw std::out_of_range("Too large for a fixed-point number: " + std::string(text));
  }
  return FromRaw(raw);
}

std::string FP::OnBeforeSerialize() const { return std::to_string(m_rawValue); }

void FP::OnAfterDeserialize(std::string_view serializedValue) {
  if (!serializedValue.empty()) m_rawValue = ParseInteger(serializedValue);
}

}  // namespace lumen::Keelson
