#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

// Compiled once, in json.cpp.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace lumen {

// A text that is not JSON, or a value that is not what its reader needs.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Use these rather than Json::parse and Json::dump: they refuse nesting deep enough to overflow the stack,
// survive malformed UTF-8, and keep the parser's templates out of every caller.
Json ParseJson(std::string_view text);
std::optional<Json> TryParseJson(std::string_view text);
std::string CompactJson(const Json& json);
std::string IndentedJson(const Json& json);
// Compact, with every character beyond ASCII written as an escape.
std::string AsciiJson(const Json& json);

// A number that prints in the fewest digits which read back as exactly this float.
Json JsonFloat(float value);

// A string's bare content, empty text for null, "True" or "False", or any other value's JSON.
std::string JsonText(const Json& json);

// The member with exactly this key. Throws when there is none.
const Json& Member(const Json& object, std::string_view key);
// The member with exactly this key, or null when there is none or the value is not an object.
const Json* FindMember(const Json& object, std::string_view key);

}  // namespace lumen
