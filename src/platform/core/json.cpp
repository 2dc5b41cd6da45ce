/*
 * Wraps the JSON library so that text it cannot parse ends as an empty result or a JsonError. Both
 * ways of parsing run through TryParseJson, which measures the nesting before it lets the parser
 * build anything, and the three writers share one Dump that replaces malformed UTF-8 instead of
 * throwing.
 */
#include "platform/core/json.h"

#include <fmt/format.h>

#include "platform/core/text.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace lumen {
namespace {

constexpr int kDeepestNesting = 64;

// Follows only strings and brackets and leaves every other check to the parser. 64 open brackets
// pass and the 65th is refused; brackets inside a string do not count.
bool IsNestedTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char letter = text[i];
    if (letter == '"') {
      inString = !inString;
    } else if (inString) {
      // Steps over the escaped character, so the quote in `\"` does not close the string.
      if (letter == '\\') ++i;
    } else if (letter == '[' || letter == '{') {
      if (++depth > kDeepestNesting) return true;
    } else if (letter == ']' || letter == '}') {
      --depth;
    }
  }
  return false;
}

std::string Dump(const Json& json, int indent, bool ascii) {
  return json.dump(indent, ' ', ascii, Json::error_handler_t::replace);
}

}  // namespace

std::optional<Json> TryParseJson(std::string_view text) {
  if (IsNestedTooDeeply(text)) return std::nullopt;
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return std::optional<Json>(std::in_place, std::move(json));
}

Json ParseJson(std::string_view text) {
  std::optional<Json> json = TryParseJson(text);
  // The text stays out of the message, since it may hold a token.
  if (!json) throw JsonError("the text is not JSON");
  return std::move(*json);
}

std::string CompactJson(const Json& json) { return Dump(json, -1, false); }

std::string IndentedJson(const Json& json) { return Dump(json, 2, false); }

std::string AsciiJson(const Json& json) { return Dump(json, -1, true); }

Json JsonFloat(float value) {
  // Going through the shortest text gives 0.1f the double 0.1, which prints as 0.1; a plain cast
  // would print 0.10000000149011612.
  const double shortest = ParseNumber<double>(fmt::to_string(value)).value_or(value);
  // Readers round twice, through double; the rare float which that would change keeps all its digits.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::string JsonText(const Json& json) {
  if (json.is_string()) return json.get<std::string>();
  if (json.is_null()) return "";
  if (json.is_boolean()) return BoolText(json.get<bool>());
  return CompactJson(json);
}

const Json* FindMember(const Json& object, std::string_view key) {
  const auto member = object.find(std::string(key));
  return member == object.end() ? nullptr : &*member;
}

const Json& Member(const Json& object, std::string_view key) {
  const Json* member = FindMember(object, key);
  if (!member) throw JsonError(fmt::format("the member \"{}\" is missing", key));
  return *member;
}

}  // namespace lumen
