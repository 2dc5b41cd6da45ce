/*
 * Feeds arrays of typed elements to Config::SetupConfig and checks which of them change the
 * configuration. An element acts when the main switch allowOverride and the switch of its own kind
 * are both on. Lists are put in place after the whole array has been read, while single values are
 * written as their element is met. The fixture turns the main switch on; the tests turn on the
 * kinds they need and then call Apply.
 */
#include <gmock/gmock.h>

#include "config/config.h"
#include "platform/core/record.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "support/log_watch.h"

namespace lumen {
namespace {

using testing::ElementsAre;

Json Element(const std::string& type, const Json& data) { return {{"type", type}, {"data", data}}; }

Json Pack(const std::string& id, Itemtype type) { return ShopItem{.id = id, .type = type}.ToJson(); }

class Overrides : public testing::Test {
 protected:
  Overrides() { config.allowOverride = true; }

  // An empty vector becomes an empty array, which empties lists, whereas a default Json is null
  // and is refused.
  void Apply(const std::vector<Json>& elements) { config.SetupConfig(Json(elements)); }

  test::LogWatch log;
  Config config;
};

TEST_F(Overrides, EachKindReplacesItsOwnListWhenItsSwitchIsOn) {
  struct Kind {
    std::string type;
    bool Config::*isOn;
    Json record;
    std::function<std::size_t()> size;
  };
  // The closure keeps a member pointer and reads the size when called, so it stays valid after
  // config is replaced below.
  const auto sizeOf = [this](auto list) { return [this, list] { return (config.*list).size(); }; };
  const Json blank = Json::object();
  const Json item = ShopItem().ToJson();
  Json offer = Offer().ToJson();
  offer["data"] = "[]";

  using C = Config;
  const std::vector<Kind> kinds{
      {"mode", &C::overrideModes, blank, sizeOf(&C::modes)},
      {"cue", &C::overrideCues, blank, sizeOf(&C::cues)},
      {"box_base", &C::overrideBoxBases, blank, sizeOf(&C::boxBases)},
      {"box_offer", &C::overrideBoxOffers, blank, sizeOf(&C::boxOffers)},
      {"vip", &C::overrideVip, blank, sizeOf(&C::vips)},
      {"spin_item", &C::overrideSpinItems, item, sizeOf(&C::spinRegularItems)},
      {"spin_item_gold", &C::overrideSpinGoldenItems, item, sizeOf(&C::spinGoldenItems)},
      {"scratch_item", &C::overrideScratch, item, sizeOf(&C::scratchItems)},
      {"shop_item_coin", &C::overrideShopCoins, item, sizeOf(&C::shopItems)},
      {"shop_item_cash", &C::overrideShopCashes, item, sizeOf(&C::shopItems)},
      {"shop_item_coin_offers", &C::overrideShopCoinOffers, offer, sizeOf(&C::coinShopOffers)},
      {"shop_item_cash_offers", &C::overrideShopCashOffers, offer, sizeOf(&C::cashShopOffers)},
      {"market_products", &C::overrideMarketProducts, offer, sizeOf(&C::marketProducts)},
      {"trophy", &C::overrideTrophies, blank, sizeOf(&C::trophies)},
      {"chat", &C::overrideChats, blank, sizeOf(&C::chatPacks)},
      {"avatar", &C::overrideAvatars, Avatar().ToJson(), sizeOf(&C::avatars)},
      {"mission", &C::overrideMissions, blank, sizeOf(&C::missions)},
      {"achievements", &C::overrideAchievements, blank, sizeOf(&C::achievements)},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.type);
    // A fresh Config turns off the switch left on by the previous kind.
    config = Config{.allowOverride = true};
    const Json element = Element(kind.type, kind.record);
    Apply({element});
    EXPECT_EQ(kind.size(), 0u);

    config.*kind.isOn = true;
    // Types match in exact case, so the upper-case element is passed over, as is the null type;
    // the two equal elements are both kept.
    Apply({element, Element(ToUpper(kind.type), blank), {{"type", nullptr}}, element});
    EXPECT_EQ(kind.size(), 2u);
    // A default ShopItem is a coin pack, which a cash update leaves alone. The cash pack put here
    // gives the empty update something it must remove.
    if (kind.type == "shop_item_cash") config.shopItems.assign(1, {.type = Itemtype::cash});
    Apply({});
    EXPECT_EQ(kind.size(), 0u);
  }
}

TEST_F(Overrides, TheMainSwitchGatesEvenAMissingArray) {
  EXPECT_THROW(config.SetupConfig(Json()), JsonError);
  config.allowOverride = false;
  EXPECT_NO_THROW(config.SetupConfig(Json()));
}

TEST_F(Overrides, AMalformedElementLeavesTheListsButNotEarlierValues) {
  config.overrideModes = config.overrideSpinConfig = config.overrideAvatars = config.overrideCueBaseData =
      true;
  const std::vector<Json> malformed{Element("avatar", Json::object()),
                                    Element("cue_base", {{"baseForce", nullptr}}),
                                    {{"type", "mode"}},
                                    {{"data", 1}},
                                    7};
  for (const Json& element : malformed) {
    // Set back each time, so that 60 below proves this round wrote it before the bad element
    // threw.
    config.spinDaily = 0;
    EXPECT_THROW(
        Apply({Element("mode", Json::object()), Element("spin_config", {{"spin_daily", 60}}), element}),
        JsonError)
        << element;
    EXPECT_TRUE(config.modes.empty());
    EXPECT_EQ(config.spinDaily, 60);
  }
}

TEST_F(Overrides, IncompleteResourcesAreLoggedAndTheRestGoesOn) {
  config.overrideResources = config.overrideCueBaseData = true;
  log.Expect("config erro: ");
  Apply({Element("resources", {{"daily_coin_reward", 70}, {"daily_cash_reward", 3}, {"cash_ad_reward", 9}}),
         Element("cue_base", {{"baseForce", 2}, {"baseAim", 3}, {"baseSpin", 0.3}, {"baseTime", 4}})});

  // Reading stops at the missing coin ad reward: 70 and 3 are already stored, while the 9 for the
  // cash ad is not reached and its default 1 stays. The cue_base element that follows still
  // applies.
  EXPECT_THAT(
      (std::array{config.dailyCoin, config.dailyCash, config.coinAdBaseReward, config.cashAdBaseReward}),
      ElementsAre(70, 3, 25, 1));
  // Fixed point with 32 fractional bits, filled by way of float: 0.3 as a float times 2^32 is
  // exactly 1288490240, while a double would give about 1288490189.
  EXPECT_EQ(config.baseSpin.RawValue(), 1288490240);
  EXPECT_EQ(config.baseTime, 4);
}

TEST_F(Overrides, CuesForALaterVersionAreLeftOut) {
  const int running = std::stoi(ReplaceAll(Application::Version(), ".", ""));
  std::vector<Json> elements;
  // Versions are compared as numbers without dots, so 1.0.8 is 108. An empty version is kept and
  // one above the running number is left out. 1.0.b is no number, and 3.27.68 gives 32768, one
  // more than a signed 16-bit number can hold.
  for (const std::string& version : {std::string(), Application::Version(), std::to_string(running + 1),
                                     std::string("1.0.b"), std::string("3.27.68")}) {
    elements.push_back(Element("cue", {{"version", version}}));
  }
  config.overrideCues = true;
  Apply(elements);

  ASSERT_EQ(config.cues.size(), 2u);
  EXPECT_EQ(config.cues[1]->version, Application::Version());
  EXPECT_EQ(log.Count("Config: cue version string is wrong -> "), 2);
}

TEST_F(Overrides, NewCashPacksFollowTheCoinPacksThatStay) {
  config.shopItems = {
      {.id = "old cash", .type = Itemtype::cash}, {.id = "spin", .type = Itemtype::spin}, {.id = "coins"}};
  config.overrideShopCashes = true;
  // The coin switch is off, so x is ignored and the coin pack stays. The old cash pack and the
  // spin item are dropped, and the new cash packs are appended in array order.
  Apply({Element("shop_item_cash", Pack("a", Itemtype::cash)),
         Element("shop_item_coin", Pack("x", Itemtype::coin)),
         Element("shop_item_cash", Pack("b", Itemtype::cash))});
  EXPECT_THAT(config.GetAllShopIds(), ElementsAre("coins", "a", "b"));
}

}  // namespace
}  // namespace lumen
