#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lumen {

// The backend's reply, or a local failure in the same form. Also `Post::Respond`.
struct Respond {
  // Throws unless the text is a JSON object.
  static Respond FromJson(std::string_view json);

  // `data` as JSON. Throws when it is absent or unreadable, which the transport reports as "400".
  Json ParseData() const;
  // The five fields, each followed by a comma. It holds secrets: log `ToMaskedString` instead.
  std::string ToString() const;
  std::string ToMaskedString() const;

  std::optional<std::string> data{};  // The payload, as a rule JSON text; after a failure, the message.
  std::optional<std::string> redirect_uri{};
  std::optional<std::string> response_type{};  // After a failure, its code: "404".
  std::optional<std::string> scope{};
  std::optional<std::string> token{};
};

using RespondCallback = std::function<void(const Respond&)>;

// Hides the value of every JSON member whose name ends in "token", however deeply the JSON is quoted.
std::string MaskTokens(std::string_view text);

}  // namespace lumen
