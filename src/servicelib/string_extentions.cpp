/*
 * Wraps text in colour tags for log lines, changes the case of a first letter, and turns text into
 * enumeration values. The functions named after colours go through the `Color` overload for colour
 * objects, and both overloads end in one tag builder. Enumeration parsing works on plain integers
 * and a name table, so the template in the header only adds a cast.
 */
#include "servicelib/string_extentions.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace lumen::Velora::StringExtentions {
namespace {

constexpr lumen::Color kLogYellow = lumen::Color::Rgb(0xFFEB04);
constexpr lumen::Color kMagenta = lumen::Color::Rgb(0xFF00FF);

std::string Tagged(std::string_view str, std::string_view digits) {
  return fmt::format("<color=#{}> {} </color>", digits, str);
}

std::string WithFirstChanged(std::string_view str, std::string (*change)(std::string_view)) {
  // Splitting by code points rather than bytes keeps a first letter of several bytes, such as é,
  // whole.
  const std::u32string characters = DecodeUtf8(str);
  if (characters.empty()) return "";
  return change(EncodeUtf8(characters.substr(0, 1))) + EncodeUtf8(characters.substr(1));
}

std::optional<int> ParseCombined(const EnumTable& table, std::string_view names) {
  int combined = 0;
  for (const std::string& name : Split(names, ',')) {
    const std::optional<int> value = table.Parse(name);
    if (!value) return std::nullopt;
    // Values are joined bit by bit: names worth 1 and 4 give 5. A single unknown name makes the
    // whole text fail.
    combined |= *value;
  }
  return combined;
}

}  // namespace

std::string Color(std::string_view str, const lumen::Color& color) {
  // Alpha follows the colour's own digits and is padded to two, so a byte of 10 is written as 0A.
  return Tagged(str, fmt::format("{}{:02X}", color.ToHex(), lumen::Color::ToByte(color.a)));
}

std::string Color(std::string_view str, std::string_view color) { return Tagged(Trim(str), color); }

std::string Red(std::string_view str) { return Color(str, lumen::Color::kRed); }
std::string Green(std::string_view str) { return Color(str, lumen::Color::kGreen); }
std::string Blue(std::string_view str) { return Color(str, lumen::Color::kBlue); }
std::string Yellow(std::string_view str) { return Color(str, kLogYellow); }
std::string Cyne(std::string_view str) { return Color(str, lumen::Color::kCyan); }
std::string Magneta(std::string_view str) { return Color(str, kMagenta); }
std::string Black(std::string_view str) { return Color(str, lumen::Color::kBlack); }
std::string White(std::string_view str) { return Color(str, lumen::Color::kWhite); }
std::string Gray(std::string_view str) { return Color(str, lumen::Color::kGray); }
std::string Grey(std::string_view str) { return Gray(str); }

std::string ToUpperFirst(std::string_view str) { return WithFirstChanged(str, ToUpper); }
std::string ToLowerFirst(std::string_view str) { return WithFirstChanged(str, ToLower); }

int ToEnumValue(const EnumTable& table, std::optional<std::string_view> value) {
  const std::string_view text = value.value_or("");
  if (const std::optional<int> parsed = ParseCombined(table, text)) return *parsed;
  Log::Error("Cannot cast enum value: {}", text);
  const auto asUnsigned = [](const EnumTable::Entry& entry) { return static_cast<unsigned>(entry.value); };
  // Read as unsigned, negative values rank above the others: -1 becomes 4294967295, so among -1, 0
  // and 2 the choice is 0. The table must have at least one entry, because the minimum of an empty
  // range is undefined.
  return std::ranges::min(table.Entries(), {}, asUnsigned).value;
}

}  // namespace lumen::Velora::StringExtentions
