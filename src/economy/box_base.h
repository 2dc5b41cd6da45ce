#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/item_kinds.h"
#include "platform/core/json_fwd.h"
#include "platform/math/vector.h"

namespace lumen {

// One rule of a box's chance table. Also `BoxesManager::ItemChance`.
struct ItemChance {
  static ItemChance FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<ItemChance>& Fields();

  Itemtype type = Itemtype::coin;
  // Whose pieces an `upgrade` rule gives. When empty, cues are drawn by the next three fields.
  std::vector<std::string> targetCues{};
  CueCollection targetCueCollection = CueCollection::none;
  CueType targetCueType = CueType::none;
  Vector2 level{};  // Cue levels x to y; y = 0 sets no upper bound.
  int min = 0;
  int max = 0;     // Exclusive.
  int chance = 0;  // Percent.
};

// A box definition of the catalogue or of a mode's prizes. Also `BoxesManager::BoxBase`.
struct BoxBase {
  static BoxBase FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<BoxBase>& Fields();
  BoxBase Copy() const { return *this; }

  std::optional<std::string> name{};
  std::optional<std::string> collection{};
  BoxType type = BoxType::none;
  bool buyable = false;
  int timeToOpen = 0;  // Seconds.
  int openPrize = 0;   // The price of opening at once.
  CurrencyType prizeType = CurrencyType::none;
  bool freeCharge = false;
  int coinBack = 0;
  int extraXp = 0;
  std::vector<ItemChance> Items{};
  std::string icon{};
  std::optional<std::string> topPart{};
  std::optional<std::string> buttomPart{};
  std::string insidePart{};
  std::string glowPart{};
  float chance = 0;  // Percent, as a match prize.
};

// A pack of boxes for sale. Also `BoxesManager::BoxOffer`.
struct BoxOffer {
  static BoxOffer FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<BoxOffer>& Fields();

  std::optional<std::string> name{};  // Of the definition sold.
  BoxType type = BoxType::none;
  int receiveCount = 0;
  CurrencyType prizeType = CurrencyType::none;
  int prize = 0;  // The price.
};

}  // namespace lumen
