/*
 * Converts items to and from JSON and works out their bonus amounts. One field table serves
 * reading and writing, both for single items and, through the codec, for items inside other
 * records. The check for required keys sits in FromJson alone, so the codec by itself does not
 * make it.
 */
#include "economy/shop_item.h"

#include <algorithm>

#include "economy/amounts.h"
#include "economy/strict_json.h"
#include "platform/core/record.h"

namespace lumen {
namespace {

const FieldTable<ShopItem>& ItemFields() {
  static const FieldTable<ShopItem> fields{
      {"id", &ShopItem::id},
      {"name", &ShopItem::name},
      {"isInventoryItem", &ShopItem::isInventoryItem},
      {"icon", &ShopItem::icon},
      {"costType", &ShopItem::costType},
      {"type", &ShopItem::type},
      {"boxType", &ShopItem::boxType},
      {"cue", &ShopItem::cue},
      {"hint", &ShopItem::hint},
      {"count", &ShopItem::count},
      {"discount", &ShopItem::discount},
      {"vipPoint", &ShopItem::vipPoint},
      {"price", &ShopItem::price},
      {"price_dollar", &ShopItem::price_dollar},
      {"price_euro", &ShopItem::price_euro},
      {"price_ruble", &ShopItem::price_ruble},
      {"price_yen", &ShopItem::price_yen},
      {"price_yuan", &ShopItem::price_yuan},
      {"winChance", &ShopItem::winChance},
      {"description", &ShopItem::description},
      {"extraType", &ShopItem::extraType},
      {"extra", &ShopItem::extra},
      {"color", &ShopItem::color},
  };
  return fields;
}

}  // namespace

void JsonCodec<ShopItem>::Read(const Json& json, ShopItem& item) { ItemFields().Read(json, item); }

Json JsonCodec<ShopItem>::Write(const ShopItem& item, EnumStyle style) {
  Json json = ItemFields().Write(item, style);
  if (item.extra && !item.extra->empty()) {
    std::optional<Json> embedded = TryParseJson(*item.extra);
    // An extra that holds a JSON object is written as that object rather than as quoted text;
    // other text stays a plain string.
    if (embedded && embedded->is_object()) json["extra"] = std::move(*embedded);
  }
  return json;
}

ShopItem ShopItem::FromJson(std::string_view json) {
  Json object = ParseObject(json, {"name", "id", "icon", "cue", "hint", "count", "discount", "vipPoint",
                                   "price", "winChance", "description", "color"});
  // The enum keys are settled in the parsed object before ReadJson turns it into an item, so these
  // calls must come first.
  SettleEnum<CurrencyType>(object, "costType");
  SettleEnum<Itemtype>(object, "type");
  SettleEnum<BoxType>(object, "boxType");
  return ReadJson<ShopItem>(object);
}

Json ShopItem::ToJson() const { return WriteJson(*this); }

int ShopItem::FinalCount() const {
  // A count of 200 with discount 25 gives 250. The sum is done in float, which holds whole numbers
  // exactly up to 16,777,216.
  return TruncateAmount(static_cast<float>(count) * (1 + static_cast<float>(discount) / 100));
}

}  // namespace lumen
