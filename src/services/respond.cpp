#include "services/respond.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/record.h"
#include "platform/core/text.h"

namespace lumen {
namespace {

constexpr std::string_view kMask = "***";

// Where the text value of the member whose name ends at `nameEnd` begins, or npos when no such value follows.
std::size_t TextValueAfter(std::string_view text, std::size_t nameEnd) {
  // Inside a JSON string, the quotes of embedded JSON come with backslashes.
  constexpr std::string_view kFiller = "\\ \t\r\n";
  std::size_t at = nameEnd;
  for (const char expected : {'"', ':', '"'}) {
    at = text.find_first_not_of(kFiller, at);
    if (at == std::string_view::npos || text[at] != expected) return std::string_view::npos;
    ++at;
  }
  return at;
}

// The end of that value: its closing quote has as many backslashes before it as its opening one.
std::size_t TextValueEnd(std::string_view text, std::size_t begin) {
  const std::size_t opening = text.find_last_not_of('\\', begin - 2) + 1;
  return std::min(text.find(text.substr(opening, begin - opening), begin), text.size());
}

}  // namespace

Respond Respond::FromJson(std::string_view json) {
  const Json reply = ParseJson(json);
  if (!reply.is_object()) throw JsonError("The reply is not a JSON object");
  const auto text = [&](std::string_view key) {
    return ReadMemberOr<std::optional<std::string>>(reply, key, std::nullopt);
  };
  return {text("data"), text("redirect_uri"), text("response_type"), text("scope"), text("token")};
}

Json Respond::ParseData() const {
  if (!data) throw JsonError("The reply has no data");
  return ParseJson(*data);
}

std::string Respond::ToString() const {
  return fmt::format("{0},{1},{2},{3},{4},", data.value_or(""), redirect_uri.value_or(""),
                     response_type.value_or(""), scope.value_or(""), token.value_or(""));
}

std::string Respond::ToMaskedString() const {
  const std::string text = MaskTokens(ToString());
  return token && !token->empty() ? ReplaceAll(text, *token, kMask) : text;
}

std::string MaskTokens(std::string_view text) {
  constexpr std::string_view kName = "token";
  std::string masked;
  std::size_t copied = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!EqualsIgnoreCase(text.substr(at, kName.size()), kName)) continue;
    const std::size_t value = TextValueAfter(text, at + kName.size());
    if (value == std::string_view::npos) continue;
    masked.append(text.substr(copied, value - copied)).append(kMask);
    at = copied = TextValueEnd(text, value);
  }
  return masked.append(text.substr(copied));
}

}  // namespace lumen
