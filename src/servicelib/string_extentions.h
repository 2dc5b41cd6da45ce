#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/math/color.h"

namespace lumen {
namespace Velora::StringExtentions {

// Colour tags for log lines. The form with hexadecimal digits also trims the text.
std::string Color(std::string_view str, const lumen::Color& color);
std::string Color(std::string_view str, std::string_view color);
std::string Red(std::string_view str);
std::string Green(std::string_view str);
std::string Blue(std::string_view str);
std::string Yellow(std::string_view str);
std::string Cyne(std::string_view str);
std::string Magneta(std::string_view str);
std::string Black(std::string_view str);
std::string White(std::string_view str);
std::string Gray(std::string_view str);
std::string Grey(std::string_view str);

// Empty text stays empty.
std::string ToUpperFirst(std::string_view str);
std::string ToLowerFirst(std::string_view str);

int ToEnumValue(const EnumTable& table, std::optional<std::string_view> value);

// Accepts a name in any case, a number, or names separated by commas, whose values are combined. Anything
// else, absent text too, is logged as an error and gives the enumeration's lowest value that is not negative.
template <NamedEnum Enum>
Enum ToEnum(std::optional<std::string_view> value) {
  return static_cast<Enum>(ToEnumValue(EnumTable::Of<Enum>(), value));
}

}  // namespace Velora::StringExtentions

namespace StringExtentions = Velora::StringExtentions;

}  // namespace lumen
