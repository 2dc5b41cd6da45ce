#pragma once

// Text helpers. All texts are UTF-8, and nothing here depends on the process locale.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace lumen {

// Malformed input becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

// Case changes cover the Latin, Greek and Cyrillic letters that map one to one.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// Ignores the case of ASCII letters only.
bool EqualsIgnoreCase(std::string_view left, std::string_view right);

std::string_view Trim(std::string_view text);
// Keeps empty pieces: an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// For a text from elsewhere that is shown on one line: control characters and line or paragraph separators
// become spaces, and the text ends after `longest` code points.
std::string OneLine(std::string_view text, std::size_t longest);

// The whole text as a number, allowing surrounding white space and a plus sign. Empty when it is not one,
// or does not fit.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);
// "True" or "False", as stored settings and request bodies spell them.
std::string BoolText(bool value);
// At most seven significant digits, as shown to people: 0.1, 12.34568, 1E+10.
std::string FloatText(float value);

// A type's name as written in code, for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace lumen
