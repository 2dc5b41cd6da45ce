// How the login reply replaces parts of the catalogue.

#include <algorithm>
#include <functional>

#include "config/config.h"
#include "economy/achievement.h"
#include "economy/mission.h"
#include "platform/core/log.h"
#include "platform/core/record.h"
#include "platform/core/text.h"
#include "platform/host/application.h"

namespace lumen {
namespace {

// One type of element in the login's array.
struct OverrideKind {
  // Compared with the element's own "type" text to find the kind that reads it.
  std::string_view type;
  // The switch in Config that lets the login replace this part; SetupConfig drops the kinds whose
  // switch is off.
  bool Config::*isOn;
  // Lists are collected in `staged`; single values go straight into `live`.
  std::function<void(const Json& element, Config& live, Config& staged)> take;
  // Runs once every element has been read.
  std::function<void(Config& live, Config& staged)> commit{};
};

// List records go through parsers that take text, while the single-value kinds read the members of
// "data" through RequireNumber.
std::string RecordText(const Json& element) { return JsonText(Member(element, "data")); }

// Reading into an optional keeps a null apart from a real 0; a null becomes a JsonError that names
// the key.
template <class Number>
Number RequireNumber(const Json& element, std::string_view key) {
  const auto number = ReadMember<std::optional<Number>>(Member(element, "data"), key);
  if (!number) throw JsonError(std::string(key) + ": expected a number, found null");
  return *number;
}

// Builds a kind that replaces a whole list: `take` parses one record into the staged list, and
// `commit` moves that list over the live one. Nothing is merged, so old records go even if the
// reply held no element of this type.
template <class Record>
OverrideKind ListKind(std::string_view type, bool Config::*isOn, std::vector<Record> Config::*list,
                      Record (*parse)(std::string_view)) {
  return {type, isOn,
          [=](const Json& element, Config&, Config& staged) {
            (staged.*list).push_back(parse(RecordText(element)));
          },
          [=](Config& live, Config& staged) { live.*list = std::move(staged.*list); }};
}

// Versions compare as 16-bit numbers without their dots.
std::optional<std::int16_t> VersionNumber(std::string_view version) {
  // "1.0.8" becomes "108" and so 108.
  return ParseNumber<std::int16_t>(ReplaceAll(version, ".", ""));
}

// A cue without a version suits every build. Otherwise its number must not exceed the running one:
// a cue for "1.0.8" (108) is kept by "1.1.0" (110) and dropped by "1.0.7" (107). If either version
// cannot be read, the cue is dropped and logged.
bool SuitsThisVersion(const CueParameters& cue) {
  if (cue.version.empty()) return true;
  const auto needed = VersionNumber(cue.version);
  const auto running = VersionNumber(Application::Version());
  if (needed && running) return *needed <= *running;
  Log::Info("Config: cue version string is wrong -> {}", cue.version);
  return false;
}

// Keeps the type, switch and commit of an ordinary list and swaps only `take`, so that unsuitable
// cues are left out before the list goes live.
OverrideKind CueKind() {
  OverrideKind kind = ListKind("cue", &Config::overrideCues, &Config::cues, CueParameters::FromJson);
  kind.take = [](const Json& element, Config&, Config& staged) {
    auto cue = CueParameters::FromJson(RecordText(element));
    if (SuitsThisVersion(*cue)) staged.cues.push_back(std::move(cue));
  };
  return kind;
}

// Writes straight into `live`, one value at a time. A JsonError is not caught here, so it ends
// SetupConfig before any staged list is committed.
void TakeCueBase(const Json& element, Config& live, Config&) {
  live.baseForce = RequireNumber<float>(element, "baseForce");
  live.baseAim = RequireNumber<float>(element, "baseAim");
  live.baseSpin = RequireNumber<float>(element, "baseSpin");
  live.baseTime = RequireNumber<float>(element, "baseTime");
}

// Catches its own JsonError, so a bad element is logged and the rest of the reply is still read.
// Values read before the failure stay replaced.
void TakeResources(const Json& element, Config& live, Config&) {
  try {
    live.dailyCoin = RequireNumber<int>(element, "daily_coin_reward");
    live.dailyCash = RequireNumber<int>(element, "daily_cash_reward");
    live.coinAdBaseReward = RequireNumber<int>(element, "coin_ad_reward");
    live.cashAdBaseReward = RequireNumber<int>(element, "cash_ad_reward");
  } catch (const JsonError& failure) {
    Log::Error("config erro: {}", failure.what());
  }
}

void TakeSpinConfig(const Json& element, Config& live, Config&) {
  live.spinDaily = RequireNumber<std::int64_t>(element, "spin_daily");
}

// The lambda keeps a reference to `packs`, so that vector must outlive the kind. There is no
// commit, because the coin and cash lists can only be joined by ShopPacks::Commit.
OverrideKind PackKind(std::string_view type, bool Config::*isOn, std::vector<ShopItem>& packs) {
  return {type, isOn, [&packs](const Json& element, Config&, Config&) {
            packs.push_back(ShopItem::FromJson(RecordText(element)));
          }};
}

// Coin and cash packs share one list, so they are collected apart and joined at the end.
struct ShopPacks {
  // The side whose switch is off is refilled from the live list, which must happen before
  // shopItems is overwritten. With only coins on, 5 coin packs in the reply and 4 live cash packs
  // give 9 items, coins first. The coins are moved out, so call this once.
  void Commit(Config& live) {
    if (!live.overrideShopCoins && !live.overrideShopCashes) return;
    if (!live.overrideShopCoins) coins = live.GetShopPack(Itemtype::coin);
    if (!live.overrideShopCashes) cash = live.GetShopPack(Itemtype::cash);
    live.shopItems = std::move(coins);
    live.shopItems.insert(live.shopItems.end(), cash.begin(), cash.end());
  }

  std::vector<ShopItem> coins;
  std::vector<ShopItem> cash;
};

// One row ties a type text to its switch, its target and its parser. The two pack rows point into
// the caller's ShopPacks.
std::vector<OverrideKind> OverrideKinds(ShopPacks& packs) {
  using C = Config;
  return {
      ListKind("mode", &C::overrideModes, &C::modes, Mode::FromJson),
      CueKind(),
      {"cue_base", &C::overrideCueBaseData, TakeCueBase},
      ListKind("box_base", &C::overrideBoxBases, &C::boxBases, BoxBase::FromJson),
      ListKind("box_offer", &C::overrideBoxOffers, &C::boxOffers, BoxOffer::FromJson),
      ListKind("vip", &C::overrideVip, &C::vips, VIP::FromJson),
      ListKind("spin_item", &C::overrideSpinItems, &C::spinRegularItems, ShopItem::FromJson),
      ListKind("spin_item_gold", &C::overrideSpinGoldenItems, &C::spinGoldenItems, ShopItem::FromJson),
      ListKind("scratch_item", &C::overrideScratch, &C::scratchItems, ShopItem::FromJson),
      PackKind("shop_item_coin", &C::overrideShopCoins, packs.coins),
      PackKind("shop_item_cash", &C::overrideShopCashes, packs.cash),
      ListKind("shop_item_coin_offers", &C::overrideShopCoinOffers, &C::coinShopOffers, Offer::FromJson),
      ListKind("shop_item_cash_offers", &C::overrideShopCashOffers, &C::cashShopOffers, Offer::FromJson),
      ListKind("market_products", &C::overrideMarketProducts, &C::marketProducts, Offer::FromJsonStore),
      ListKind("trophy", &C::overrideTrophies, &C::trophies, Trophy::FromJson),
      ListKind("chat", &C::overrideChats, &C::chatPacks, Chat::FromJson),
      ListKind("avatar", &C::overrideAvatars, &C::avatars, Avatar::FromJson),
      ListKind("mission", &C::overrideMissions, &C::missions, Mission::FromJson),
      ListKind("achievements", &C::overrideAchievements, &C::achievements, Achievement::FromJson),
      {"resources", &C::overrideResources, TakeResources},
      {"spin_config", &C::overrideSpinConfig, TakeSpinConfig},
  };
}

}  // namespace

// Reads the reply in two stages: each element goes to the kind with its type, then the collected
// lists replace the live ones. Without allowOverride it returns before looking at the data at all.
void Config::SetupConfig(const Json& data) {
  if (!allowOverride) return;
  if (!data.is_array()) throw JsonError("config: expected an array");

  // Declared before `kinds`, whose pack rows refer to it, so that it is destroyed after them.
  ShopPacks packs;
  std::vector<OverrideKind> kinds = OverrideKinds(packs);
  // Removing a kind both skips its elements and prevents its commit, which would otherwise replace
  // a list that must stay.
  std::erase_if(kinds, [this](const OverrideKind& kind) { return !(this->*kind.isOn); });

  Config staged;
  for (const Json& element : data) {
    const auto kind = std::ranges::find(kinds, JsonText(Member(element, "type")), &OverrideKind::type);
    // Elements of an unknown or switched-off type are passed over.
    if (kind != kinds.end()) kind->take(element, *this, staged);
  }
  // Waits until every element has been read, so an exception during parsing leaves the live lists
  // as they were.
  for (const OverrideKind& kind : kinds) {
    if (kind.commit) kind.commit(*this, staged);
  }
  packs.Commit(*this);
}

}  // namespace lumen
