/*
 * Turns the settings asset into a `Config` and describes how its records look as JSON. Each record
 * has a table that pairs a JSON key with a member, and `Config::FromJson` walks the outermost one,
 * `ConfigFields`, whose lists and nested records bring in the others. Textures and materials have
 * codecs of their own, because the asset describes them by sprite name and color. The tables are
 * built on first use and shared, unchanged, by later calls.
 */
#include "config/config.h"
#include "economy/achievement.h"
#include "economy/mission.h"
#include "fixedpoint/components/fp_json.h"
#include "platform/core/record.h"
#include "platform/render/material.h"
#include "platform/render/sprites.h"
#include "platform/render/texture.h"

namespace lumen {

// The asset names a texture by its sprite.
template <>
struct JsonCodec<std::shared_ptr<Texture>> {
  // The name is looked up while the JSON is being read, so the sprites must be available to
  // `Sprites::Find` before the catalogue is loaded.
  static void Read(const Json& json, std::shared_ptr<Texture>& texture) {
    texture = Sprites::Find(JsonText(json));
  }
  // A null texture is written as an empty `Json` value. The enum style goes unused, since a name
  // contains no enum. What is written reads back as the same texture only if `name` is what
  // `Sprites::Find` knows it by.
  static Json Write(const std::shared_ptr<Texture>& texture, EnumStyle) {
    return texture ? Json(texture->name) : Json();
  }
};

// A material is {"color": "RRGGBB", "mainTexture": sprite}.
template <>
struct JsonCodec<Material> {
  // Reading and writing go through the same table, so the two directions cannot drift apart in
  // their keys.
  static void Read(const Json& json, Material& material) { Fields().Read(json, material); }
  static Json Write(const Material& material, EnumStyle style) { return Fields().Write(material, style); }

  static const FieldTable<Material>& Fields() {
    // A function-local static is initialized once, on the first call, even if several threads
    // arrive together. It also avoids depending on the order in which globals of different source
    // files are constructed.
    static const FieldTable<Material> fields{
        {"color", &Material::color},
        {"mainTexture", &Material::mainTexture},
    };
    return fields;
  }
};

// Serves both the entries of `xpLevels` and the single `casualLevelupReward`. No key holds the
// rank itself, so an entry can be told apart only by its place in the list, and reordering the
// asset's list changes which rank gets which reward.
const FieldTable<XP>& XP::Fields() {
  static const FieldTable<XP> fields{
      {"xp", &XP::xp},
      {"prizeType", &XP::prizeType},
      {"prizeCount", &XP::prizeCount},
      {"vipPoint", &XP::vipPoint},
      {"extraRewards", &XP::extraRewards},
  };
  return fields;
}

// `minMax` is read as it stands, without converting it to ranks counted from 0: a band over ranks
// 0 to 4 is written with 1 and 5. Code that compares it with a rank must add 1 to the rank first.
const FieldTable<RankRes>& RankRes::Fields() {
  static const FieldTable<RankRes> fields{
      {"name", &RankRes::name},
      {"minMax", &RankRes::minMax},
      {"icon", &RankRes::icon},
      {"bgIcon", &RankRes::bgIcon},
  };
  return fields;
}

// `hFrame` and `vFrame` are textures, so they use the codec above and appear in the asset as
// sprite names. That specialization has to be declared before the first table that needs it, or
// the general template would be instantiated instead.
const FieldTable<TableData>& TableData::Fields() {
  static const FieldTable<TableData> fields{
      {"name", &TableData::name},
      {"groundColor", &TableData::groundColor},
      {"hFrame", &TableData::hFrame},
      {"vFrame", &TableData::vFrame},
  };
  return fields;
}

// Lookups take the first match in list order, so a later country that repeats a `shortName` is
// hidden by the earlier one.
const FieldTable<Country>& Country::Fields() {
  static const FieldTable<Country> fields{
      {"name", &Country::name},
      {"shortName", &Country::shortName},
      {"icon", &Country::icon},
  };
  return fields;
}

// Unlike `XP`, a league states its number under a key of its own, `rank`.
const FieldTable<League>& League::Fields() {
  static const FieldTable<League> fields{
      {"name", &League::name},
      {"rank", &League::rank},
      {"icon", &League::icon},
  };
  return fields;
}

const FieldTable<Selection>& Selection::Fields() {
  static const FieldTable<Selection> fields{
      {"title", &Selection::title},
      {"count", &Selection::count},
      {"icon", &Selection::icon},
  };
  return fields;
}

namespace {

// A new `Config` field needs a row here too, or its value in the asset never reaches it. The keys
// repeat the field names letter for letter, odd spellings such as `swinruele` included, so a
// rename must be made in the asset as well. `serverConfig` is left out on purpose of its role: the
// start-up fetches it, and it is not part of the asset.
const FieldTable<Config>& ConfigFields() {
  static const FieldTable<Config> fields{
      {"matchMakingVersion", &Config::matchMakingVersion},
      {"allowOverride", &Config::allowOverride},
      {"overrideModes", &Config::overrideModes},
      {"overrideCues", &Config::overrideCues},
      {"overrideCueBaseData", &Config::overrideCueBaseData},
      {"overrideBoxBases", &Config::overrideBoxBases},
      {"overrideBoxOffers", &Config::overrideBoxOffers},
      {"overrideVip", &Config::overrideVip},
      {"overrideSpinItems", &Config::overrideSpinItems},
      {"overrideSpinGoldenItems", &Config::overrideSpinGoldenItems},
      {"overrideScratch", &Config::overrideScratch},
      {"overrideShopCoins", &Config::overrideShopCoins},
      {"overrideShopCashes", &Config::overrideShopCashes},
      {"overrideShopCoinOffers", &Config::overrideShopCoinOffers},
      {"overrideShopCashOffers", &Config::overrideShopCashOffers},
      {"overrideMarketProducts", &Config::overrideMarketProducts},
      {"overrideTrophies", &Config::overrideTrophies},
      {"overrideChats", &Config::overrideChats},
      {"overrideAvatars", &Config::overrideAvatars},
      {"overrideMissions", &Config::overrideMissions},
      {"overrideAchievements", &Config::overrideAchievements},
      {"overrideResources", &Config::overrideResources},
      {"overrideSpinConfig", &Config::overrideSpinConfig},
      {"modes", &Config::modes},
      {"rematchExtraFee", &Config::rematchExtraFee},
      {"keepOpponentIdCount", &Config::keepOpponentIdCount},
      {"tables", &Config::tables},
      {"tableMat_base", &Config::tableMat_base},
      {"tableHorizentalFrameMat_base", &Config::tableHorizentalFrameMat_base},
      {"tableVerticalFrameMat_base", &Config::tableVerticalFrameMat_base},
      {"swinruele", &Config::swinruele},
      {"sloserule", &Config::sloserule},
      {"p8winruele", &Config::p8winruele},
      {"p8loserule", &Config::p8loserule},
      {"pallwinruele", &Config::pallwinruele},
      {"pallloserule", &Config::pallloserule},
      {"cwinruele", &Config::cwinruele},
      {"closerule", &Config::closerule},
      {"memeberTypes", &Config::memeberTypes},
      {"clubMemeberLimit", &Config::clubMemeberLimit},
      {"createClubPrize", &Config::createClubPrize},
      {"createClubPrizeType", &Config::createClubPrizeType},
      {"createClubScoreRequiredments", &Config::createClubScoreRequiredments},
      {"clubIcons", &Config::clubIcons},
      {"leagues", &Config::leagues},
      {"shopItems", &Config::shopItems},
      {"coinShopOffers", &Config::coinShopOffers},
      {"cashShopOffers", &Config::cashShopOffers},
      {"marketProducts", &Config::marketProducts},
      {"vips", &Config::vips},
      {"avatars", &Config::avatars},
      {"chatPacks", &Config::chatPacks},
      {"spinDaily", &Config::spinDaily},
      {"spinRegularItems", &Config::spinRegularItems},
      {"spinGoldenItems", &Config::spinGoldenItems},
      {"scratchItems", &Config::scratchItems},
      {"defaultAvatar", &Config::defaultAvatar},
      {"coinIcon", &Config::coinIcon},
      {"coinMediumPackIcon", &Config::coinMediumPackIcon},
      {"coinLargPackIcon", &Config::coinLargPackIcon},
      {"cashIcon", &Config::cashIcon},
      {"cashMediumPackIcon", &Config::cashMediumPackIcon},
      {"cashLargPackIcon", &Config::cashLargPackIcon},
      {"spinIcon", &Config::spinIcon},
      {"scratchIcon", &Config::scratchIcon},
      {"trophies", &Config::trophies},
      {"xpLevels", &Config::xpLevels},
      {"casualLevelupReward", &Config::casualLevelupReward},
      {"ranks", &Config::ranks},
      {"countries", &Config::countries},
      {"achievements", &Config::achievements},
      {"missions", &Config::missions},
      {"dailyMissionPeriod", &Config::dailyMissionPeriod},
      {"dailyMissionsLimit", &Config::dailyMissionsLimit},
      {"missionsSkipLimit", &Config::missionsSkipLimit},
      {"cues", &Config::cues},
      {"baseForce", &Config::baseForce},
      {"baseAim", &Config::baseAim},
      {"baseSpin", &Config::baseSpin},
      {"baseTime", &Config::baseTime},
      {"maxSpin", &Config::maxSpin},
      {"cueSensSlow", &Config::cueSensSlow},
      {"cueSensNormal", &Config::cueSensNormal},
      {"cueSensFast", &Config::cueSensFast},
      {"coinRewardForExtraPices", &Config::coinRewardForExtraPices},
      {"cueCases", &Config::cueCases},
      {"cuesTexturesBultin", &Config::cuesTexturesBultin},
      {"cue_default_icon", &Config::cue_default_icon},
      {"boxBases", &Config::boxBases},
      {"boxOffers", &Config::boxOffers},
      {"decodeTextures", &Config::decodeTextures},
      {"coinAdBaseReward", &Config::coinAdBaseReward},
      {"cashAdBaseReward", &Config::cashAdBaseReward},
      {"dailyCoinPeriod", &Config::dailyCoinPeriod},
      {"dailyCashPeriod", &Config::dailyCashPeriod},
      {"dailyCoin", &Config::dailyCoin},
      {"dailyCash", &Config::dailyCash},
      {"dailyCoinBalanceRatio", &Config::dailyCoinBalanceRatio},
  };
  return fields;
}

}  // namespace

Config Config::FromJson(std::string_view json) {
  // Begins with the defaults from the class definition, which stay in whatever the table does not
  // touch; `serverConfig`, for one, is still null on return.
  Config config;
  // If this throws, the partly filled `config` is destroyed on the way out, so a caller never
  // receives half a catalogue.
  ConfigFields().Read(ParseObject(json), config);
  return config;
}

}  // namespace lumen
