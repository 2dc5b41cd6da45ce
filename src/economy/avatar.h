#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/item_kinds.h"
#include "platform/core/json_fwd.h"

namespace lumen {

class Texture;

// A profile picture. It is held by shared pointer, because a download writes into the record later.
struct Avatar {
  // Strict: throws unless all seven keys are there.
  static std::shared_ptr<Avatar> FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Avatar>& Fields();
  // Leaves the downloaded picture behind.
  std::shared_ptr<Avatar> Copy() const;

  bool HasLink() const { return iconLink && !iconLink->empty(); }
  bool operator==(const Avatar& other) const { return name == other.name; }

  std::string name = "default";
  std::string icon = "default";
  std::optional<std::string> iconLink{};
  std::shared_ptr<Texture> downloadedIcon{};
  int prize = 0;  // The price.
  CurrencyType prizeType = CurrencyType::none;
  bool isOwned = false;
  bool isUsing = false;
};

}  // namespace lumen
