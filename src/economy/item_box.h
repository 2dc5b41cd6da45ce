#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/shop_item.h"
#include "platform/core/event.h"
#include "profile/timer.h"

namespace lumen {

// A box that the player holds, shared by the profile and the screens: locked, then unlocking while its timer
// runs, then ready. Also `BoxesManager::ItemBox`.
struct ItemBox {
  static std::shared_ptr<ItemBox> FromJson(std::string_view json);
  Json ToJson() const;

  bool operator==(const ItemBox& other) const {
    return name == other.name && id == other.id && type == other.type;
  }

  // The tick handler of `openTimer`.
  void Countdown();
  void Ready();

  std::optional<std::string> name;  // For a box won in a match, the mode's name.
  int id = 0;
  BoxType type = BoxType::none;
  ReceiveType receiveType = ReceiveType::none;
  CurrencyType prizeType = CurrencyType::none;
  bool isOffer = false;
  int openPrize = 0;
  bool isLock = false;
  std::shared_ptr<Timer> openTimer = std::make_shared<Timer>();
  int winChance = 0;
  std::optional<std::string> description;
  Color color{1, 1, 1, 1};
  std::vector<ShopItem> items;  // Fixed when the box is made.

  std::function<void()> onReady;
  Event<float> onProgress;  // The seconds left, at each tick.
};

DECLARE_JSON_CODEC(ItemBox);

}  // namespace lumen
