/*
 * Answers lookups on the catalogue lists that Config holds, from modes, cues and leagues to shop
 * packs and rank experience. Many methods hand a predicate to the small templates at the top,
 * which scan a list in order and return copies; the method then decides what a miss means: an
 * empty optional, a null pointer, a fallback value or a std::out_of_range from Require. Where the
 * records are shared pointers, only the pointer is copied, so caller and catalogue share the
 * record. The last methods turn experience into ranks, using the table first and a growth formula
 * past its end.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "config/config.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/render/texture.h"
#include "profile/profile.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

constexpr char kAnyCountry[] = "any";

// Past the table, each rank needs this much more experience than the one before.
constexpr float kRankXpGrowth = 1.0265f;
constexpr double kRankXpBase = 7761.477;

template <class Record, class Predicate>
std::optional<Record> First(const std::vector<Record>& records, Predicate matches) {
  // The first match in list order wins over later duplicates. For lists of shared pointers the
  // result is an optional pointer, which callers flatten to a plain null with value_or(nullptr).
  const auto found = std::ranges::find_if(records, matches);
  return found != records.end() ? std::optional(*found) : std::nullopt;
}

template <class Record, class Predicate>
std::vector<Record> All(const std::vector<Record>& records, Predicate matches) {
  std::vector<Record> found;
  std::ranges::copy_if(records, std::back_inserter(found), matches);
  return found;
}

// For lookups where a miss is an error rather than an answer; the exception's message carries the
// kind of record and the key.
template <class Record, class Key>
Record Require(std::optional<Record> record, std::string_view what, const Key& key) {
  if (!record) throw std::out_of_range(fmt::format("the catalogue has no {} {}", what, key));
  return std::move(*record);
}

template <class Record>
std::optional<Record> At(const std::vector<Record>& records, int index) {
  // Both ends are checked before the element is read: with 3 records, 0 to 2 give a copy, while -1
  // and 3 give nullopt.
  return index >= 0 && index < std::ssize(records) ? std::optional(records[index]) : std::nullopt;
}

bool SameName(std::string_view left, std::string_view right) { return ToLower(left) == ToLower(right); }

// Both ends count: a range of 3 to 5 takes 3, 4 and 5, and one whose x lies above its y takes
// nothing.
bool InRange(float value, Vector2 range) { return range.x <= value && value <= range.y; }

// Ranks count from 0 in the code but from 1 in the bands and the formula. The 1 is added after the
// conversion to float, so the largest int cannot overflow.
float ShownRank(int rank) { return static_cast<float>(rank) + 1; }

// `key` is the column searched and `text` the column returned, which lets one function serve the
// three country getters. An unknown country gives kAnyCountry instead of an error.
std::string CountryText(const std::vector<Country>& countries, std::string Country::*key,
                        std::string_view wanted, std::string Country::*text) {
  const auto country = First(countries, [&](const Country& each) { return SameName(each.*key, wanted); });
  return country ? (*country).*text : kAnyCountry;
}

}  // namespace

// Here GameRules::none is a wildcard that lets active modes of every rule through. The overload
// below returns an empty list for the same value.
Config::ModeList Config::Getmodes(GameMode mode, GameRules rule) const {
  return All(modes, [=](const auto& each) {
    return each->isActive && each->mode == mode && (rule == GameRules::none || each->rule == rule);
  });
}

Config::ModeList Config::Getmodes(GameRules rule) const {
  if (rule == GameRules::none) return {};
  return All(modes, [=](const auto& each) { return each->isActive && each->rule == rule; });
}

// Of the modes within reach of both the player's rank and coins, takes the one latest in catalogue
// order, so reordering `modes` changes the result. With free modes open at ranks 0, 5 and 10, a
// player of rank 7 gets the second.
std::shared_ptr<Mode> Config::GetLastPlayableMode(GameRules rule, GameMode mode) const {
  if (rule == GameRules::none) return nullptr;
  const Profile& player = SignedInProfile();
  const ModeList playable = All(Getmodes(mode, rule), [&](const auto& each) {
    return each->availableAtLevel <= player.rank && each->fee <= player.coin;
  });
  return playable.empty() ? nullptr : playable.back();
}

// Case matters here, unlike in the avatar and cue lookups. A mode without a name matches no text,
// not even an empty one. The result is the catalogue's own record, so take a Mode::Copy before
// changing it.
std::shared_ptr<Mode> Config::GetModeByName(std::string_view name) const {
  return First(modes, [=](const auto& mode) { return mode->name == name; }).value_or(nullptr);
}

std::optional<BoxBase> Config::GetBox(BoxType type) const {
  return First(boxBases, [=](const BoxBase& box) { return box.type == type; });
}

std::optional<BoxBase> Config::GetBox(std::string_view name) const {
  return First(boxBases, [=](const BoxBase& box) { return box.name == name; });
}

std::optional<Trophy> Config::GetTrophy(std::string_view name) const {
  return First(trophies, [=](const Trophy& trophy) { return SameName(trophy.name, name); });
}

// Ignores case and gives null on a miss, whereas GetAvatarIcon compares exactly and throws.
std::shared_ptr<Avatar> Config::GetAvatar(std::string_view name) const {
  return First(avatars, [=](const auto& avatar) { return SameName(avatar->icon, name); }).value_or(nullptr);
}

std::string Config::GetAvatarIcon(std::string_view name) const {
  return Require(First(avatars, [=](const auto& avatar) { return avatar->icon == name; }), "avatar", name)
      ->icon;
}

std::string Config::GetCountryIcon(std::string_view shortName) const {
  return CountryText(countries, &Country::shortName, shortName, &Country::icon);
}

std::string Config::GetCountryName(std::string_view shortName) const {
  return CountryText(countries, &Country::shortName, shortName, &Country::name);
}

std::string Config::GetCountryShort(std::string_view name) const {
  return CountryText(countries, &Country::name, name, &Country::shortName);
}

// An empty list means that there is no league to give, but once leagues exist an index outside
// them is an error: with 5 leagues, both 5 and -1 throw.
std::optional<League> Config::Getleague(int rank) const {
  if (leagues.empty()) return std::nullopt;
  return Require(At(leagues, rank), "league", rank);
}

std::string Config::GetleagueIcon(int rank) const { return Require(At(leagues, rank), "league", rank).icon; }

std::string Config::GetleagueIcon(std::string_view name) const {
  return Require(First(leagues, [=](const League& league) { return league.name == name; }), "league", name)
      .icon;
}

std::string Config::GetClubIcon(std::string_view name) const {
  return Require(First(clubIcons, [=](const std::string& icon) { return icon == name; }), "club icon", name);
}

League Config::GetNearestLeague(int rank) const {
  if (leagues.empty()) return {};
  // The empty check has to come first, since std::clamp needs an upper bound no lower than its
  // lower one. With 5 leagues, rank 9 gives the last and -2 the first.
  return leagues[std::clamp(rank, 0, static_cast<int>(leagues.size()) - 1)];
}

std::shared_ptr<CueParameters> Config::GetCue(std::string_view name) const {
  return First(cues, [=](const auto& cue) { return SameName(cue->name, name); }).value_or(nullptr);
}

std::shared_ptr<Texture> Config::GetCueTexture(std::string_view name) const {
  // The list may hold null pointers, so each is tested before its name is read.
  const auto isNamed = [=](const auto& texture) { return texture && SameName(texture->name, name); };
  return First(cuesTexturesBultin, isNamed).value_or(nullptr);
}

Config::CueList Config::GetCueList(CueCollection collection, CueType type) const {
  return All(cues, [=](const auto& cue) { return cue->collectionType == collection && cue->type == type; });
}

Config::CueList Config::GetCueList(CueCollection collection, Vector2 levels) const {
  return All(GetCueList(levels), [=](const auto& cue) { return cue->collectionType == collection; });
}

Config::CueList Config::GetCueList(Vector2 levels) const {
  return All(cues, [=](const auto& cue) { return InRange(static_cast<float>(cue->level), levels); });
}

Config::CueList Config::GetCueList(CueCollection collection, int level) const {
  return All(cues, [=](const auto& cue) { return cue->collectionType == collection && cue->level == level; });
}

std::vector<ShopItem> Config::GetShopPack(Itemtype type) const {
  return All(shopItems, [=](const ShopItem& item) { return item.type == type; });
}

std::vector<ShopItem> Config::GetShopPack(std::string_view type) const {
  // Only the enum's name is lowered, so `type` must already be in lower case to match.
  return All(shopItems, [=](const ShopItem& item) { return ToLower(EnumName(item.type)) == type; });
}

std::optional<ShopItem> Config::GetShopItem(std::string_view id) const {
  return First(shopItems, [=](const ShopItem& item) { return item.id == id; });
}

std::optional<Offer> Config::GetOfferItem(std::string_view id) const {
  // The lists are tried in this order, so an id present in several is answered from the coin
  // offers first. An offer without an id matches nothing.
  for (const auto* offers : {&coinShopOffers, &cashShopOffers, &marketProducts}) {
    if (auto found = First(*offers, [=](const Offer& offer) { return offer.item_id == id; })) return found;
  }
  return std::nullopt;
}

std::vector<std::string> Config::GetAllShopIds() const {
  std::vector<std::string> ids;
  for (const ShopItem& item : shopItems) ids.push_back(item.id);
  for (const auto* offers : {&coinShopOffers, &cashShopOffers, &marketProducts}) {
    // An offer without an id adds an empty string, and repeated ids are kept, so the result has
    // one entry for each item and offer.
    for (const Offer& offer : *offers) ids.push_back(offer.item_id.value_or(""));
  }
  return ids;
}

VIP Config::GetVIP(int currentVIP) const {
  // Strictly above, and the first in list order, so `vips` should ascend by vipNeed. With needs of
  // 100 and 300, a value of 100 selects the 300 level and a value of 300 throws.
  const auto liesAbove = [=](const VIP& level) { return level.vipNeed > currentVIP; };
  return Require(First(vips, liesAbove), "VIP level above", currentVIP);
}

float Config::GetVIPFactor(VipPerk type, int currentVIP) const {
  const auto isOfType = [=](const VIP::Section& section) { return section.type == type; };
  // Throws either when no level lies above currentVIP or when that level has no such perk. The
  // temporary VIP lives until the statement ends, and the section found in it is a copy.
  return Require(First(GetVIP(currentVIP).sections, isOfType), "VIP perk", EnumName(type)).factor;
}

std::string Config::GetCurrencyIcon(std::string_view name) const {
  // The lowered name is itself the icon's name once it equals one of the two configured icons;
  // other names give an empty string.
  std::string icon = ToLower(name);
  return icon == coinIcon || icon == cashIcon ? icon : "";
}

std::string Config::GetCurrencyIcon(CurrencyType type) const { return GetCurrencyIcon(EnumName(type)); }

std::string Config::GetPrizeIcon(CurrencyType type, bool smallPack, bool mediumPack, bool largPack) const {
  if (type != CurrencyType::coin && type != CurrencyType::cash) return "";
  const bool isCash = type == CurrencyType::cash;
  // When several flags are set, the smallest pack wins; with none set the icon is empty.
  if (smallPack) return isCash ? cashIcon : coinIcon;
  if (mediumPack) return isCash ? cashMediumPackIcon : coinMediumPackIcon;
  if (largPack) return isCash ? cashLargPackIcon : coinLargPackIcon;
  return "";
}

float Config::GetRankXp(int rank) const {
  if (const std::optional<XP> row = At(xpLevels, rank)) return static_cast<float>(row->xp);
  // For rank 0 with no table row the exponent is 1, giving 1.0265 * 7761.477, or about 7967.
  const float growth = std::pow(kRankXpGrowth, ShownRank(rank));
  return static_cast<float>(static_cast<double>(growth) * kRankXpBase);
}

// Past the table this gives the fixed casual reward, while GetRankXp goes over to the formula.
XP Config::GetXpDetailsByRank(int rank) const { return At(xpLevels, rank).value_or(casualLevelupReward); }

RankRes Config::GetRankData(int rank) const {
  // A band of 1 to 10 therefore holds ranks 0 to 9. A rank that falls in a gap between bands
  // throws; GetNearestRankData is the lenient counterpart.
  const auto holdsRank = [=](const RankRes& band) { return InRange(ShownRank(rank), band.minMax); };
  return Require(First(ranks, holdsRank), "band for rank", rank);
}

RankRes Config::GetNearestRankData(int rank) const {
  // In double precision, so that bands still differ when seen from an absurd rank.
  const auto distance = [shown = rank + 1.0](const RankRes& band) {
    // Zero inside the band, otherwise the gap to its nearer edge. For rank 13, shown as 14, a band
    // of 1 to 10 is 4 away and one of 20 to 30 is 6 away, so the first is chosen. On a tie the
    // earlier band wins.
    return std::max({band.minMax.x - shown, shown - band.minMax.y, 0.0});
  };
  const auto nearest = std::ranges::min_element(ranks, {}, distance);
  return nearest != ranks.end() ? *nearest : RankRes{};
}

int Config::CalculateRankByXp(float currentXp, float xp, int currentRank, float& leftOfXp) const {
  int rank = currentRank;
  leftOfXp = currentXp + xp;
  // `currentXp` counts from the start of the current rank. Rows of 100 and 120 with a sum of 230
  // leave 130, then 10, two ranks up. The test is strict, so a sum of exactly 100 stays at the
  // rank with 100 left.
  for (float needed = GetRankXp(rank); leftOfXp > needed; needed = GetRankXp(++rank)) {
    Log::Info("rank: {}rank xp: {} xp left: {}", rank, FloatText(needed), FloatText(leftOfXp));
    leftOfXp -= needed;
  }
  return rank;
}

}  // namespace lumen
