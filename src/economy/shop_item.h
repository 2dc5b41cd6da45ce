#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "economy/item_kinds.h"
#include "platform/core/json_fwd.h"
#include "platform/math/color.h"

namespace lumen {

// One thing that can be granted or sold: a shop row, a box's content, a prize. Also `Shop::Item`.
struct ShopItem {
  // Strict: throws when a required key is missing. Items inside other records are read leniently.
  static ShopItem FromJson(std::string_view json);
  Json ToJson() const;

  // `count` with the bonus of `discount` percent.
  int FinalCount() const;

  // For a box, an avatar, a chat pack or a cue: its name in the catalogue.
  std::optional<std::string> name{};
  std::string id{};
  bool isInventoryItem = false;
  std::optional<std::string> icon{};
  CurrencyType costType = CurrencyType::none;
  Itemtype type = Itemtype::coin;
  BoxType boxType = BoxType::none;
  std::optional<std::string> cue{};  // Whose upgrade pieces these are.
  std::optional<std::string> hint{};
  int count = 0;
  int discount = 0;
  int vipPoint = 0;
  float price = 0;
  float price_dollar = 0;
  float price_euro = 0;
  float price_ruble = 0;
  float price_yen = 0;
  float price_yuan = 0;
  float winChance = 0;  // Percent, on the wheel and the scratch card.
  std::optional<std::string> extraType{};
  std::optional<std::string> extra{};  // For a cue item, the cue's JSON text.
  std::optional<std::string> description{};
  Color color{1, 1, 1, 1};
};

DECLARE_JSON_CODEC(ShopItem);

}  // namespace lumen
