#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/shop_item.h"

namespace lumen {

// A bundle for sale, from the backend or the catalogue. Both readers throw when a key is missing.
struct Offer {
  static Offer FromJson(std::string_view json);
  // Reads the form of the backend's offer list, whose contents stand under "data".
  static Offer FromJsonStore(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Offer>& Fields();
  Offer Copy() const;

  std::optional<std::string> item_id{};
  std::optional<std::string> name{};
  std::optional<std::string> type{};  // Selects the offer's page.
  int price = 0;
  int discount = 0;
  std::int64_t startDate = 0;
  std::int64_t endDate = 0;
  std::int64_t real_end_date = 0;  // Seconds on show, from the moment it is received.
  std::optional<std::string> description{};
  std::vector<ShopItem> items{};
};

// An entry of the player's inventory. Only the backend adds them.
struct InventoryItem {
  // Throws when a key is missing.
  static InventoryItem FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<InventoryItem>& Fields();

  std::string name{};
  std::string type{};
  int count = 0;
  std::string noticeEn{};
  std::string noticeFa{};
  bool isOffer = false;
  bool isShopItem = false;
  Offer offer{};
  ShopItem shopItem{};
  Color color{1, 1, 1, 1};
};

}  // namespace lumen
