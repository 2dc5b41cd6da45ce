#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/catalogue_rows.h"
#include "config/mode.h"
#include "economy/avatar.h"
#include "economy/box_base.h"
#include "economy/cue_parameters.h"
#include "economy/offer.h"
#include "economy/trophy.h"
#include "economy/vip.h"
#include "fixedpoint/math/fp.h"
#include "social/chat.h"

namespace lumen {

class Material;
struct Achievement;
struct AppConfig;
struct Mission;

// The game catalogue, reached as `GameManager::Config()`. It is read from the settings asset "GameConfig",
// and each login may replace whole lists, so keep no reference into one. Shared records belong to the
// catalogue: copy one before changing it.
//
// Lookups take the first match in catalogue order. They give null or nothing without one, except those marked
// as throwing (std::out_of_range).
struct Config {
  using ModeList = std::vector<std::shared_ptr<Mode>>;
  using CueList = std::vector<std::shared_ptr<CueParameters>>;

  // Reads the asset: one object whose keys are the field names below. Textures are given as sprite names.
  static Config FromJson(std::string_view json);

  // Applies the "config" array of the login reply, as far as the override switches allow. A malformed element
  // throws, and then no list has changed.
  void SetupConfig(const Json& data);

  // Modes. `GameRules::none` means any rule in the first form, and finds nothing in the other two.
  ModeList Getmodes(GameMode mode, GameRules rule) const;
  ModeList Getmodes(GameRules rule) const;
  // The last active mode that the player's rank and coins allow.
  std::shared_ptr<Mode> GetLastPlayableMode(GameRules rule, GameMode mode) const;
  std::shared_ptr<Mode> GetModeByName(std::string_view name) const;

  // Boxes, trophies and avatars.
  std::optional<BoxBase> GetBox(BoxType type) const;
  std::optional<BoxBase> GetBox(std::string_view name) const;
  std::optional<Trophy> GetTrophy(std::string_view name) const;
  // Matches the avatar's icon, not its name.
  std::shared_ptr<Avatar> GetAvatar(std::string_view name) const;
  std::string GetAvatarIcon(std::string_view name) const;  // Throws.

  // Countries; "any" for an unknown one.
  std::string GetCountryIcon(std::string_view shortName) const;
  std::string GetCountryName(std::string_view shortName) const;
  std::string GetCountryShort(std::string_view name) const;

  // Leagues and club logos. These four throw, except that `Getleague` gives nothing without any league.
  std::optional<League> Getleague(int rank) const;
  std::string GetleagueIcon(int rank) const;
  std::string GetleagueIcon(std::string_view name) const;
  std::string GetClubIcon(std::string_view name) const;
  // For a league number from the backend or another player. Never throws.
  League GetNearestLeague(int rank) const;

  // Cues. A level range includes both ends.
  std::shared_ptr<CueParameters> GetCue(std::string_view name) const;
  std::shared_ptr<Texture> GetCueTexture(std::string_view name) const;
  CueList GetCueList(CueCollection collection, CueType type) const;
  CueList GetCueList(CueCollection collection, Vector2 levels) const;
  CueList GetCueList(Vector2 levels) const;
  CueList GetCueList(CueCollection collection, int level) const;

  // Shop, offers and VIP levels.
  std::vector<ShopItem> GetShopPack(Itemtype type) const;
  std::vector<ShopItem> GetShopPack(std::string_view type) const;
  std::optional<ShopItem> GetShopItem(std::string_view id) const;
  std::optional<Offer> GetOfferItem(std::string_view id) const;
  std::vector<std::string> GetAllShopIds() const;
  VIP GetVIP(int currentVIP) const;                        // Throws.
  float GetVIPFactor(VipPerk type, int currentVIP) const;  // Throws.

  // Icons; the empty text for a currency that has none.
  std::string GetCurrencyIcon(std::string_view name) const;
  std::string GetCurrencyIcon(CurrencyType type) const;
  std::string GetPrizeIcon(CurrencyType type, bool smallPack, bool mediumPack, bool largPack) const;

  // Ranks, counted from 0.
  float GetRankXp(int rank) const;
  XP GetXpDetailsByRank(int rank) const;
  RankRes GetRankData(int rank) const;  // Throws.
  // For a rank from the backend or another player. Never throws.
  RankRes GetNearestRankData(int rank) const;
  // The rank reached after adding `xp`; `leftOfXp` receives the experience within it.
  int CalculateRankByXp(float currentXp, float xp, int currentRank, float& leftOfXp) const;

  // Authoring tools; the game never runs them. The first two write below `projectFolder`.
  void FilltheShit(const std::filesystem::path& projectFolder) const;
  void EncodeTextures(const std::filesystem::path& projectFolder) const;
  void SortCues();
  void FillmodeRuleNotices();

  // Start-up and matchmaking.
  std::shared_ptr<AppConfig> serverConfig;  // Null until the start-up has fetched it.
  std::string matchMakingVersion = "1.0";   // Part of every lobby's name.

  // Which kinds the login reply may replace. A list whose switch is on and which the reply lacks is emptied.
  bool allowOverride = false;
  bool overrideModes = false;
  bool overrideCues = false;
  bool overrideCueBaseData = false;
  bool overrideBoxBases = false;
  bool overrideBoxOffers = false;
  bool overrideVip = false;
  bool overrideSpinItems = false;
  bool overrideSpinGoldenItems = false;
  bool overrideScratch = false;
  bool overrideShopCoins = false;
  bool overrideShopCashes = false;
  bool overrideShopCoinOffers = false;
  bool overrideShopCashOffers = false;
  bool overrideMarketProducts = false;
  bool overrideTrophies = false;
  bool overrideChats = false;
  bool overrideAvatars = false;
  bool overrideMissions = false;
  bool overrideAchievements = false;
  bool overrideResources = false;
  bool overrideSpinConfig = false;

  // Modes and tables.
  ModeList modes;
  int rematchExtraFee = 10;     // Percent of the first prize kept back in a rematch.
  int keepOpponentIdCount = 3;  // A match against one of this many recent opponents counts as a rematch.
  std::vector<TableData> tables;
  std::shared_ptr<Material> tableMat_base;
  std::shared_ptr<Material> tableHorizentalFrameMat_base;
  std::shared_ptr<Material> tableVerticalFrameMat_base;
  // Win and lose texts of the standard, call-on-8, call-on-all and cushion rules, for `FillmodeRuleNotices`.
  std::string swinruele, sloserule;
  std::string p8winruele, p8loserule;
  std::string pallwinruele, pallloserule;
  std::string cwinruele, closerule;

  // Clubs.
  std::vector<std::string> memeberTypes;
  int clubMemeberLimit = 50;
  int createClubPrize = 5000;
  CurrencyType createClubPrizeType = CurrencyType::coin;
  std::vector<Selection> createClubScoreRequiredments;
  std::vector<std::string> clubIcons;
  std::vector<League> leagues;

  // Shop, offers and prizes.
  std::vector<ShopItem> shopItems;
  std::vector<Offer> coinShopOffers;
  std::vector<Offer> cashShopOffers;
  std::vector<Offer> marketProducts;
  std::vector<VIP> vips;
  std::vector<std::shared_ptr<Avatar>> avatars;
  std::vector<Chat> chatPacks;
  std::int64_t spinDaily = 0;  // Seconds between free spins.
  std::vector<ShopItem> spinRegularItems;
  std::vector<ShopItem> spinGoldenItems;
  std::vector<ShopItem> scratchItems;
  std::string defaultAvatar;  // Stands for the opponent during a search.
  std::string coinIcon, coinMediumPackIcon, coinLargPackIcon;
  std::string cashIcon, cashMediumPackIcon, cashLargPackIcon;
  std::string spinIcon, scratchIcon;

  // Progress.
  std::vector<Trophy> trophies;
  std::vector<XP> xpLevels;
  XP casualLevelupReward;  // For every rank past `xpLevels`.
  std::vector<RankRes> ranks;
  std::vector<Country> countries;
  std::vector<std::shared_ptr<Achievement>> achievements;
  std::vector<std::shared_ptr<Mission>> missions;
  std::int64_t dailyMissionPeriod = 86400;
  int dailyMissionsLimit = 3;
  int missionsSkipLimit = 1;

  // Cues and boxes.
  CueList cues;
  Keelson::FP baseForce = Keelson::FP(1);
  Keelson::FP baseAim = Keelson::FP(1);
  Keelson::FP baseSpin = Keelson::FP(0.3f);
  Keelson::FP baseTime = Keelson::FP(0);
  Keelson::FP maxSpin = Keelson::FP(10);
  Keelson::FP cueSensSlow = Keelson::FP(0.2f);
  Keelson::FP cueSensNormal = Keelson::FP(0.35f);
  Keelson::FP cueSensFast = Keelson::FP(0.6f);
  int coinRewardForExtraPices = 25;
  std::vector<CueCase> cueCases;
  std::vector<std::shared_ptr<Texture>> cuesTexturesBultin;
  std::shared_ptr<Texture> cue_default_icon;
  std::vector<BoxBase> boxBases;
  std::vector<BoxOffer> boxOffers;
  std::vector<std::shared_ptr<Texture>> decodeTextures;

  // Free rewards.
  int coinAdBaseReward = 25;
  int cashAdBaseReward = 1;
  std::int64_t dailyCoinPeriod = 86400;
  std::int64_t dailyCashPeriod = 86400;
  int dailyCoin = 25;
  int dailyCash = 1;
  float dailyCoinBalanceRatio = 1;
};

}  // namespace lumen
