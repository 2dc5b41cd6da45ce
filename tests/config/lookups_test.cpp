/*
 * Queries one small catalogue, parsed afresh for each test, through the lookup methods of Config.
 * The tests cover lists filtered by rule, mode, collection and level, single records found by
 * name, icon or number, and the experience needed for a rank. The last test changes the catalogue
 * in place and then exports it, in that order. Plain Config() objects show the answers for empty
 * tables.
 */
#include <gmock/gmock.h>

#include "config/config.h"
#include "platform/core/assets.h"
#include "platform/core/json.h"
#include "support/temp_folder.h"

namespace lumen {
namespace {

using testing::ElementsAre;

constexpr char kCatalogue[] = R"({
  "modes": [{"name": "Dock", "rule": "eight"}, {"name": "Shut", "rule": "eight", "isActive": false},
            {"name": "Nine", "rule": "nine", "pocketCallOnAll": true}, {"name": "Cup", "rule": "eight", "mode": "tournoment", "allIn": true}],
  "cues": [{"name": "Yew", "collectionType": "victory", "level": 1, "version": "1.0.8"}, {"name": "Loose", "level": 2},
           {"name": "oak", "collectionType": "standard", "level": 3}, {"name": "Ash", "collectionType": "standard", "level": 4}],
  "avatars": [{"name": "Fox", "icon": "avatar_fox"}],
  "countries": [{"name": "Iran", "shortName": "ir", "icon": "flag_ir"}],
  "leagues": [{"name": "Tin", "icon": "tin"}, {"name": "Gold", "rank": 1, "icon": "gold"}],
  "ranks": [{"name": "Novice", "minMax": {"x": 1, "y": 5}}, {"name": "Master", "minMax": {"x": 6, "y": 300}}],
  "vips": [{"vipNeed": 10, "sections": [{"type": "coin", "factor": 1}]}, {"vipNeed": 50, "sections": [{"type": "coin", "factor": 2}]}],
  "xpLevels": [{"xp": 50}, {"xp": 100, "prizeCount": 7}], "casualLevelupReward": {"prizeCount": 99},
  "cashShopOffers": [{"item_id": "o", "price": 1}], "marketProducts": [{"item_id": "o", "price": 2}],
  "coinIcon": "coin", "cashIcon": "banknote", "cashMediumPackIcon": "wad", "pallwinruele": "Call them all"
})";

template <class Records>
std::vector<std::string> Names(const Records& records) {
  std::vector<std::string> names;
  // A name may be a plain string or an optional one; wrapping it in an optional lets one
  // dereference serve both, and needs the name to be set.
  for (const auto& record : records) names.push_back(*std::optional<std::string>(record->name));
  return names;
}

class Lookups : public testing::Test {
 protected:
  Config config = Config::FromJson(kCatalogue);
};

TEST_F(Lookups, ListActiveModesAndCuesInCatalogueOrder) {
  // The rule none admits both rules here. Shut is dropped as inactive and Cup because its mode is
  // not normal; the next overload takes no mode, so Cup comes back.
  EXPECT_THAT(Names(config.Getmodes(GameMode::normal, GameRules::none)), ElementsAre("Dock", "Nine"));
  EXPECT_THAT(Names(config.Getmodes(GameRules::eight)), ElementsAre("Dock", "Cup"));
  EXPECT_THAT(Names(config.GetCueList(Vector2{2, 3})), ElementsAre("Loose", "oak"));
  EXPECT_THAT(Names(config.GetCueList(CueCollection::standard, Vector2{1, 3})), ElementsAre("oak"));
  EXPECT_THAT(Names(config.GetCueList(CueCollection::standard, 4)), ElementsAre("Ash"));
}

TEST_F(Lookups, EachMatchesByItsOwnRule) {
  // Cue names match in any letter case, mode names do not, and avatars go by icon instead of name.
  EXPECT_TRUE(config.GetCue("OAK"));
  EXPECT_FALSE(config.GetModeByName("dock"));
  EXPECT_TRUE(config.GetAvatar("Avatar_Fox"));
  EXPECT_FALSE(config.GetAvatar("Fox"));
  EXPECT_EQ(config.GetCountryName("IR"), "Iran");
  EXPECT_EQ(config.GetCountryShort("Atlantis"), "any");
  EXPECT_EQ(config.GetOfferItem("o")->price, 1);
  // A level ends at its vipNeed: 10 points have used up the first level, so the factor comes from
  // the second, and 50 points lie beyond the last.
  EXPECT_EQ(config.GetVIPFactor(VipPerk::coin, 10), 2);
  EXPECT_EQ(config.GetCurrencyIcon(CurrencyType::coin), "coin");
  EXPECT_EQ(config.GetCurrencyIcon(CurrencyType::cash), "");
  EXPECT_EQ(config.GetPrizeIcon(CurrencyType::cash, false, true, true), "wad");
}

TEST_F(Lookups, NumbersOutsideTheCatalogueFailUnlessTheNearestIsAskedFor) {
  EXPECT_EQ(config.GetRankData(4).name, "Novice");
  // Upper bounds are exclusive and decide alone: 5 is past Novice and gives Master, although
  // Master begins at 6.
  EXPECT_EQ(config.GetRankData(5).name, "Master");
  EXPECT_THROW(config.GetRankData(300), std::out_of_range);
  EXPECT_THROW(config.Getleague(2), std::out_of_range);
  EXPECT_THROW(config.GetleagueIcon(-1), std::out_of_range);
  EXPECT_THROW(config.GetVIP(50), std::out_of_range);
  EXPECT_EQ(Config().Getleague(2), std::nullopt);

  EXPECT_EQ(config.GetNearestRankData(INT_MAX).name, "Master");
  EXPECT_EQ(config.GetNearestRankData(5).name, "Master");
  EXPECT_EQ(config.GetNearestRankData(INT_MIN).name, "Novice");
  EXPECT_EQ(config.GetNearestLeague(9).icon, "gold");
  EXPECT_EQ(config.GetNearestLeague(-9).icon, "tin");
}

TEST_F(Lookups, RankExperienceFollowsTheTableAndThenTheFormula) {
  EXPECT_EQ(config.GetRankXp(1), 100);
  // Ranks index xpLevels from 0; past its end the formula takes over, from rank 0 when the table
  // is empty.
  EXPECT_EQ(Config().GetRankXp(0), 7967.15625f);
  EXPECT_EQ(config.GetRankXp(9), 10081.7021484375f);
  EXPECT_EQ(config.GetRankXp(49), 28700.654296875f);
  EXPECT_EQ(config.GetRankXp(99), 106130.25f);
  EXPECT_EQ(config.GetXpDetailsByRank(1).prizeCount, 7);
  EXPECT_EQ(config.GetXpDetailsByRank(2).prizeCount, 99);

  // The start value 10 is added to the gain, and a level is left only when the sum exceeds its xp:
  // 50 stays in rank 0, 51 leaves 1 in rank 1, and 153 - 50 - 100 leaves 3 in rank 2.
  for (const auto& [gained, rank, expectedLeft] : {std::tuple(40.0f, 0, 50), {41, 1, 1}, {143, 2, 3}}) {
    float left = 0;
    EXPECT_EQ(config.CalculateRankByXp(10, gained, 0, left), rank);
    EXPECT_EQ(left, expectedLeft);
  }
}

TEST_F(Lookups, TheAuthoringToolsSortFillAndExport) {
  config.SortCues();
  // Loose has no collection and is dropped here, so the later steps do not see it.
  EXPECT_THAT(Names(config.cues), ElementsAre("Ash", "oak", "Yew"));

  config.FillmodeRuleNotices();
  EXPECT_EQ(config.modes[0]->ruleTitle, std::nullopt);
  EXPECT_EQ(config.modes[1]->ruleTitle, "Standard");
  EXPECT_EQ(config.modes[2]->winRuleNotice, "Call them all");
  EXPECT_EQ(config.modes[3]->ruleTitle, std::nullopt);

  const test::TempFolder project;
  config.FilltheShit(project.Path());
  // The export names its file after a cue version; Yew alone carries 1.0.8.
  EXPECT_EQ(ParseJson(ReadFile(project.Path() / "Assets/R&D/data/v1.0.8_cues.txt").value()),
            Json::array({config.GetCue("Yew")->ToJson()}));
}

}  // namespace
}  // namespace lumen
