#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "economy/item_kinds.h"
#include "platform/core/json_fwd.h"

namespace lumen {

// A gift that the backend hands out, such as a leaderboard prize.
struct Reward {
  // Strict: throws when a key is missing.
  static Reward FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Reward>& Fields();

  std::string name{};  // Where it comes from: "weekly", "hall"...
  int count = 0;
  Itemtype type = Itemtype::coin;
  int place = 0;       // 0 is the first.
  std::string date{};  // As shown to Persian players.
  std::string date_gregorian{};
  std::string data{};  // JSON text, which may name a box icon under "box_type".
  std::string note{};  // The title.
  bool owned = false;
  // The backend's own number for it, which no other reward gets; 0 from a backend that gives none.
  std::int64_t id = 0;
};

}  // namespace lumen
