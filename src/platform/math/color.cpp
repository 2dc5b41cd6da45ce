/*
 * Converts colours from and to hexadecimal text.
 */
#include "platform/math/color.h"

#include <fmt/format.h>

#include <charconv>

namespace lumen {

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  std::string digits;
  // Short forms double each digit: "F80" becomes "FF8800", and the next line makes it "FF8800FF".
  for (const char digit : text) digits.append(text.size() <= 4 ? 2 : 1, digit);
  if (digits.size() == 6) digits += "FF";
  if (digits.size() != 8) return std::nullopt;

  uint32_t rgba = 0;
  const char* end = digits.data() + digits.size();
  // Parsing that stops before the end has met a character that is no hexadecimal digit.
  if (std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
  return Rgb(rgba >> 8, (rgba & 255) / 255.0f);
}

std::string Color::ToHex() const {
  return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

}  // namespace lumen
