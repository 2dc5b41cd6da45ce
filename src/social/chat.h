#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/item_kinds.h"
#include "platform/core/json_fwd.h"

namespace lumen {

// A pack of quick-chat phrases, of the catalogue or owned by the player.
struct Chat {
  static Chat FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Chat>& Fields();
  Chat Copy() const { return *this; }

  // By name, ignoring case.
  bool operator==(const Chat& other) const;

  std::optional<std::string> name{};
  CurrencyType priceType = CurrencyType::none;
  int price = 0;
  std::vector<std::string> chats{};
  bool isOwned = false;
  bool isUsing = false;
};

}  // namespace lumen
