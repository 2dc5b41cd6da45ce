/*
 * Reads offers and inventory entries from JSON and writes them back. An offer comes in one of two
 * forms that share their heading but differ in the key and shape of their contents; both end up as
 * the same Offer. Writing uses the field tables, whose form FromJson can read again, and Copy
 * depends on that.
 */
#include "economy/offer.h"

#include "economy/strict_json.h"
#include "platform/core/record.h"

namespace lumen {
namespace {

using OptionalText = std::optional<std::string>;

// The members that both forms share. Dates travel as 32-bit numbers.
Offer ReadHeading(const Json& object) {
  // Leaves items empty; each reader fills them from its own key.
  return {.item_id = ReadMember<OptionalText>(object, "item_id"),
          .name = ReadMember<OptionalText>(object, "name"),
          .type = ReadMember<OptionalText>(object, "type"),
          .price = ReadMember<int>(object, "price"),
          .discount = ReadMember<int>(object, "discount"),
          .startDate = ReadMember<int>(object, "start_date"),
          .endDate = ReadMember<int>(object, "end_date"),
          .real_end_date = ReadMember<int>(object, "real_end_date"),
          .description = ReadMember<OptionalText>(object, "description")};
}

// The contents come as an array, or as a text that holds one.
std::vector<Json> ReadContents(const Json& object, std::string_view key) {
  // The same list may arrive as [..] or as the text "[..]". The text is parsed first, so callers
  // get the elements either way.
  const Json& contents = Member(object, key);
  return ReadJson<std::vector<Json>>(contents.is_string() ? ParseJson(JsonText(contents)) : contents);
}

ShopItem ReadStoreItem(const Json& content) {
  ShopItem item{.name = ReadMember<OptionalText>(content, "item_name"),
                .type = ReadEnumOrFirst<Itemtype>(content, "item"),
                .count = ReadMember<int>(content, "item_count"),
                .discount = ReadMember<int>(content, "item_discount"),
                .extraType = ReadMember<OptionalText>(content, "item_type"),
                .extra = ReadMember<std::string>(content, "item_extra")};
  // The same key was already kept as plain text in extraType. It is read as a box type only for
  // boxes; other items keep the default boxType.
  if (item.type == Itemtype::box) item.boxType = ReadEnumOrFirst<BoxType>(content, "item_type");
  return item;
}

}  // namespace

// These keys must match those that ReadHeading and FromJson look up, or a written offer could not
// be read back.
const FieldTable<Offer>& Offer::Fields() {
  static const FieldTable<Offer> fields{
      {"item_id", &Offer::item_id},
      {"name", &Offer::name},
      {"type", &Offer::type},
      {"price", &Offer::price},
      {"discount", &Offer::discount},
      {"start_date", &Offer::startDate},
      {"end_date", &Offer::endDate},
      {"real_end_date", &Offer::real_end_date},
      {"description", &Offer::description},
      {"items", &Offer::items},
  };
  return fields;
}

Offer Offer::FromJson(std::string_view json) {
  const Json object = ParseObject(json);
  Offer offer = ReadHeading(object);
  for (const Json& item : ReadContents(object, "items"))
    offer.items.push_back(ShopItem::FromJson(JsonText(item)));
  return offer;
}

Offer Offer::FromJsonStore(std::string_view json) {
  const Json object = ParseObject(json);
  Offer offer = ReadHeading(object);
  for (const Json& content : ReadContents(object, "data")) offer.items.push_back(ReadStoreItem(content));
  return offer;
}

Json Offer::ToJson() const { return WriteJson(*this); }

// The writer puts the contents under "items", so the copy must be read with FromJson and not with
// FromJsonStore, which looks for "data".
Offer Offer::Copy() const { return FromJson(CompactJson(ToJson())); }

const FieldTable<InventoryItem>& InventoryItem::Fields() {
  static const FieldTable<InventoryItem> fields{
      {"name", &InventoryItem::name},
      {"type", &InventoryItem::type},
      {"count", &InventoryItem::count},
      {"noticeEn", &InventoryItem::noticeEn},
      {"noticeFa", &InventoryItem::noticeFa},
      {"isOffer", &InventoryItem::isOffer},
      {"isShopItem", &InventoryItem::isShopItem},
      {"offer", &InventoryItem::offer},
      {"shopItem", &InventoryItem::shopItem},
      {"color", &InventoryItem::color},
  };
  return fields;
}

InventoryItem InventoryItem::FromJson(std::string_view json) {
  // The two nested records are not in this list because they are fetched one by one below.
  Json object =
      ParseObject(json, {"name", "type", "count", "noticeEn", "noticeFa", "isOffer", "isShopItem", "color"});
  // Reading the offer and writing it back brings it to the table's form: contents that came as
  // text become a real array before the whole entry is read.
  object["offer"] = Offer::FromJson(JsonText(Member(object, "offer"))).ToJson();
  object["shopItem"] = ShopItem::FromJson(JsonText(Member(object, "shopItem"))).ToJson();
  return ReadJson<InventoryItem>(object);
}

Json InventoryItem::ToJson() const { return WriteJson(*this); }

}  // namespace lumen
