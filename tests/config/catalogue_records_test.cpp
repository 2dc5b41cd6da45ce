/*
 * Builds catalogue records, passes them through JSON text and back, and checks which values
 * survive and which are turned away. The readers take text, so a changed Json goes through
 * CompactJson first. Where a reader insists on keys, the test starts from the record's own ToJson
 * output and alters single members, so one rule is met at a time.
 */
#include <gmock/gmock.h>

#include "config/config.h"
#include "platform/core/record.h"
#include "support/log_watch.h"

namespace lumen {
namespace {

TEST(Mode, WritesNamesAndAnOpaqueColour) {
  const auto mode = Mode::FromJson(R"({"NAME": "Dock", "rule": "nine", "feeType": 2, "unknown": 1})");
  // Colour text holds no alpha: 0.2 * 255 = 51 gives 33, and a copy comes back opaque even from
  // alpha 0.
  mode->color = {1, 0.2f, 0, 0};

  const Json json = mode->ToJson();
  // Unset members are written as null, so the count depends on the fields of Mode and not on the
  // input.
  EXPECT_EQ(json.size(), 37u);
  EXPECT_EQ(json["name"], "Dock");
  EXPECT_EQ(json["rule"], "nine");
  EXPECT_EQ(json["feeType"], "cash");
  EXPECT_EQ(json["turnTime"], 20);
  EXPECT_TRUE(json["trophy"].is_null());
  EXPECT_EQ(json["color"], "FF3300");
  EXPECT_EQ(mode->Copy()->color.a, 1);
}

TEST(Mode, ComparesRulesAndStakesOnly) {
  Mode changed;
  changed.turnTime = 5;
  changed.tableName = "Blue";
  EXPECT_EQ(changed, Mode());
  changed.overallTime = 300;
  EXPECT_NE(changed, Mode());
}

TEST(ShopItem, TheStrictReaderNeedsItsKeysButForgivesEnumerationNames) {
  test::LogWatch log;
  Json json = ShopItem{.extra = "[1]"}.ToJson();
  json["costType"] = "CASH";
  json["type"] = "gold";
  // price_yen may be missing, unlike hint below, whose absence throws.
  json.erase("price_yen");

  log.Expect("Cannot cast enum value: ");
  const ShopItem item = ShopItem::FromJson(CompactJson(json));
  EXPECT_EQ(item.costType, CurrencyType::cash);
  EXPECT_EQ(item.type, Itemtype::coin);
  EXPECT_EQ(item.extra, "[1]");
  EXPECT_EQ(item.name, std::nullopt);

  json.erase("hint");
  EXPECT_THROW(ShopItem::FromJson(CompactJson(json)), JsonError);
}

TEST(ShopItem, AddsItsBonusWithoutOverflowing) {
  EXPECT_EQ((ShopItem{.count = 1000, .discount = 15}.FinalCount()), 1150);
  // Half of 7 is 3.5, so 10.5 is cut to 10; the next sum stops at INT_MAX.
  EXPECT_EQ((ShopItem{.count = 7, .discount = 50}.FinalCount()), 10);
  EXPECT_EQ((ShopItem{.count = INT_MAX, .discount = 50}.FinalCount()), INT_MAX);
}

TEST(Offer, ReadsTheStoreForm) {
  Json json = Offer{.item_id = "o1", .real_end_date = 60}.ToJson();
  // The value is JSON text inside a string, so it is parsed a second time; a null extra becomes
  // empty text.
  json["data"] = R"([
      {"item_name": "Epic Box", "item": "Box", "item_type": "Epic", "item_extra": null, "item_count": 2, "item_discount": 0},
      {"item_name": "Ash", "item": "cue", "item_type": "", "item_extra": {"name": "Ash"}, "item_count": 1, "item_discount": 0}])";

  const Offer offer = Offer::FromJsonStore(CompactJson(json)).Copy();
  ASSERT_EQ(offer.items.size(), 2u);
  EXPECT_EQ(offer.real_end_date, 60);
  EXPECT_EQ(offer.items[0].boxType, BoxType::epic);
  EXPECT_EQ(offer.items[0].extraType, "Epic");
  EXPECT_EQ(offer.items[0].extra, "");
  EXPECT_EQ(offer.items[1].extra, R"({"name":"Ash"})");

  // One above INT_MAX must throw, not wrap to a negative date.
  json["real_end_date"] = 2'147'483'648;
  EXPECT_THROW(Offer::FromJsonStore(CompactJson(json)), JsonError);
}

TEST(VIP, WritesItsPerksAsNumbers) {
  const VIP level = VIP::FromJson(R"({"vipNeed": 10, "sections": [{"type": "xp", "factor": 1.5}]})");
  EXPECT_EQ(CompactJson(level.ToJson()),
            R"({"name":null,"vipNeed":10,"sections":[{"type":7,"factor":1.5}],"icon":null})");
}

}  // namespace
}  // namespace lumen
