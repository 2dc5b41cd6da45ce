// The shipped catalogue: every name leads somewhere, and the draws pay at its chances.

#include <numeric>
#include <set>

#include "config/config.h"
#include "economy/achievement.h"
#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "economy/mission.h"
#include "economy/prize_draws.h"
#include "platform/core/assets.h"
#include "platform/core/random.h"
#include "platform/core/record.h"
#include "platform/render/sprites.h"
#include "session/game_manager.h"
#include "support/scene_test.h"

namespace lumen::test {
namespace {

// Runs against the shipped settings: a null config drops what an earlier test may have set.
// Logging is a global setting, off while thousands of draws run, so the destructor has to turn it
// on again.
class Catalogue : public SceneTest {
 protected:
  Catalogue() {
    GameManager::SetConfig(nullptr);
    Log::SetEnabled(false);
  }
  ~Catalogue() override { Log::SetEnabled(true); }

  static const Config& config() { return GameManager::Config(); }

  static bool HasCue(const std::string& name) {
    // GetCue ignores letter case, so the spelling is compared as well.
    return config().GetCue(name) && config().GetCue(name)->name == name;
  }

  // Walks raw settings recursively. An object passes each member's name down, and an array passes
  // on its own key, so a string in a list is judged by the list's name. A new sprite member is
  // checked when its name ends in Icon or is added to this set, spelled as in the settings.
  static void ExpectSprites(const Json& json, const std::string& key = "") {
    static const std::set<std::string> kSpriteKeys{
        "logoIcon",   "bgIcon",   "topPart",       "buttomPart",
        "insidePart", "glowPart", "cases",         "caseBg",
        "hFrame",     "vFrame",   "mainTexture",   "cue_default_icon",
        "clubIcons",  "icon",     "defaultAvatar", "cuesTexturesBultin"};
    if (json.is_string() && (kSpriteKeys.contains(key) || key.ends_with("Icon"))) {
      EXPECT_TRUE(Sprites::Has(JsonText(json))) << key << ": " << JsonText(json);
    } else if (json.is_object()) {
      for (const auto& [member, value] : json.items()) ExpectSprites(value, member);
    } else if (json.is_array()) {
      for (const Json& element : json) ExpectSprites(element, key);
    }
  }

  // An item passes when it is not of the type tested or when its target exists, so types with no
  // rule here, such as coin, pass freely. Boxes, cues, avatars and chats go by name, but an
  // upgrade goes by its cue member.
  static void ExpectGrantable(const std::vector<ShopItem>& items) {
    for (const ShopItem& item : items) {
      const std::string name = item.name.value_or("");
      SCOPED_TRACE(name);
      EXPECT_TRUE(item.type != Itemtype::box || config().GetBox(name));
      EXPECT_TRUE(item.type != Itemtype::cue || HasCue(name));
      EXPECT_TRUE(item.type != Itemtype::upgrade || HasCue(item.cue.value_or("")));
      EXPECT_TRUE(item.type != Itemtype::avatar || config().GetAvatar(name));
      EXPECT_TRUE(item.type != Itemtype::chat ||
                  std::ranges::count(config().chatPacks, Chat{.name = name}) > 0);
    }
  }

  static void ExpectPieces(const BoxBase& box) {
    SCOPED_TRACE(box.name.value_or(""));
    for (const ItemChance& rule : box.Items) {
      for (const std::string& cue : rule.targetCues) EXPECT_TRUE(HasCue(cue)) << cue;
      if (rule.type != Itemtype::upgrade) continue;
      // A copy of the rule, made certain and cut to a single piece: an empty draw then means that
      // no cue meets its targets.
      ItemChance sure = rule;
      sure.chance = 100;
      sure.min = sure.max = 1;
      EXPECT_FALSE(Draw({.Items = {sure}}).empty());
    }
  }

  static std::vector<ShopItem> Draw(const BoxBase& box) {
    return BoxesManager().CreateBox(box, "", ReceiveType::none, false)->items;
  }
};

TEST_F(Catalogue, EverySpriteExists) {
  ExpectSprites(Assets::ReadSettings("GameConfig"));
  ExpectSprites(Assets::ReadSettings("Backend"));
}

TEST_F(Catalogue, ModesCuesAndPrizesNameWhatExists) {
  for (const auto& mode : config().modes) {
    SCOPED_TRACE(*mode->name);
    EXPECT_EQ(std::ranges::count(config().tables, mode->tableName.value_or(""), &TableData::name), 1);
    EXPECT_TRUE(!mode->trophy || config().GetTrophy(*mode->trophy));
    std::ranges::for_each(mode->boxPrizes, ExpectPieces);
  }
  for (const auto& cue : config().cues) {
    SCOPED_TRACE(cue->name);
    // The lookup ignores case, so two cues whose names differ in case alone would fail here.
    EXPECT_EQ(config().GetCue(cue->name), cue);
    EXPECT_TRUE(config().GetCueTexture(cue->icon));
    EXPECT_TRUE(cue->boxName.empty() || config().GetBox(cue->boxName));
    EXPECT_TRUE(cue->target.empty() || config().GetModeByName(cue->target));
    EXPECT_TRUE(cue->lockCount == 0 || std::ranges::any_of(config().cueCases, [&](const CueCase& look) {
                  return look.collection == cue->collectionType && look.type == cue->type;
                }));
  }
  std::ranges::for_each(config().boxBases, ExpectPieces);
  for (const BoxOffer& pack : config().boxOffers) EXPECT_TRUE(config().GetBox(*pack.name)) << *pack.name;
  // GetAvatar searches by icon, so this holds while name and icon agree apart from case.
  for (const auto& avatar : config().avatars) EXPECT_EQ(config().GetAvatar(avatar->name), avatar);

  for (const auto* items : {&config().shopItems, &config().scratchItems}) ExpectGrantable(*items);
  for (const auto* offers : {&config().coinShopOffers, &config().cashShopOffers}) {
    for (const Offer& offer : *offers) ExpectGrantable(offer.items);
  }
  for (const XP& rank : config().xpLevels) ExpectGrantable(rank.extraRewards);
  for (const auto* wheel : {&config().spinRegularItems, &config().spinGoldenItems}) {
    // Slices must take whole degrees: 8 give 45 each, while 7 would leave a remainder.
    EXPECT_EQ(360 % wheel->size(), 0u);
    for (const ShopItem& slice : *wheel) {
      // A box slice is looked up by boxType, unlike the boxes above, which go by name.
      EXPECT_TRUE(slice.type == Itemtype::coin || slice.type == Itemtype::cash ||
                  (slice.type == Itemtype::box && config().GetBox(slice.boxType)));
    }
  }
}

TEST_F(Catalogue, AchievementsStandInOrderAndMissionBoxesExistInEveryTarget) {
  for (int i = 0; const auto& achievement : config().achievements) {
    SCOPED_TRACE(*achievement->name);
    // Up to lose10kCoin an achievement's place equals the number of its condition, so inserting
    // one in the middle shifts the rest; later ones may stand in any order.
    EXPECT_TRUE(i > static_cast<int>(AchievementCondition::lose10kCoin) ||
                static_cast<int>(achievement->condition) == i);
    EXPECT_TRUE(!achievement->target || config().GetModeByName(*achievement->target));
    ExpectGrantable(achievement->prizes);
    ++i;
  }
  for (const auto& mission : config().missions) {
    // Looks at the last reward base alone, which must exist. Each mode that the mission admits has
    // to offer a box of the prize's type.
    for (const Mission::Reward::Prize& prize : mission->rewardBases.back().prizes) {
      if (prize.type != Itemtype::box) continue;
      for (const auto& mode : config().Getmodes(mission->mode, mission->rule)) {
        EXPECT_GT(std::ranges::count(mode->boxPrizes, prize.boxType, &BoxBase::type), 0) << *mode->name;
      }
    }
  }
}

TEST_F(Catalogue, TheBackendsStarterProfileAndOffersFitIt) {
  Json backend = Assets::ReadSettings("Backend");
  Json& starter = backend["newProfile"];
  EXPECT_EQ(starter["cue"], starter["cues"][0]);
  for (const Json& cue : starter["cues"]) EXPECT_TRUE(HasCue(JsonText(cue["name"])));
  for (const Json& avatar : starter["avatars"]) EXPECT_TRUE(config().GetAvatar(JsonText(avatar["name"])));
  for (const Json& chat : starter["chats"])
    EXPECT_EQ(std::ranges::count(config().chatPacks, ReadJson<Chat>(chat)), 1);

  for (Json& offer : backend["offers"]) {
    // Set to zero, so the strict reader finds numbers here whatever the settings hold.
    offer["start_date"] = offer["end_date"] = offer["real_end_date"] = 0;
    ExpectGrantable(Offer::FromJsonStore(CompactJson(offer)).items);
  }
}

TEST_F(Catalogue, ABoxRulePassesUpToItsChanceAndCountsBelowItsMaximum) {
  constexpr int kBoxes = 10000;
  // A roll passes up to and including the chance, so 30 means 31 in 100 and 0 still passes once in
  // 100. The maximum is left out unless it equals the minimum: coins come as 1 or 2, about 1550
  // times each. The spin rule can give just 0 and adds no item, and the chat rule adds none
  // either.
  const BoxBase box{.Items = {{.type = Itemtype::coin, .min = 1, .max = 3, .chance = 30},
                              {.type = Itemtype::cash, .min = 5, .max = 5, .chance = 0},
                              {.type = Itemtype::spin, .min = 0, .max = 1, .chance = 100},
                              {.type = Itemtype::chat, .min = 1, .max = 1, .chance = 100}}};
  std::map<std::pair<Itemtype, int>, int> seen;
  for (int i = 0; i < kBoxes; ++i) {
    for (const ShopItem& item : Draw(box)) ++seen[{item.type, item.count}];
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NEAR((seen[{Itemtype::coin, 1}]), kBoxes * 0.31 / 2, 120);
  EXPECT_NEAR((seen[{Itemtype::coin, 2}]), kBoxes * 0.31 / 2, 120);
  EXPECT_NEAR((seen[{Itemtype::cash, 5}]), kBoxes * 0.01, 35);
}

// Every box of the catalogue, opened many times: each rule fills its box as often as its chance says, and
// with an amount from its range. Pieces are told apart by the kind of cue that they build.
TEST_F(Catalogue, CatalogueBoxesPayAtTheirChances) {
  constexpr int kBoxes = 2000;
  for (const BoxBase& box : config().boxBases) {
    SCOPED_TRACE(box.name.value_or(""));
    const auto upgradeRules = std::ranges::count(box.Items, Itemtype::upgrade, &ItemChance::type);
    const auto fromRule = [&](const ShopItem& item, const ItemChance& rule) {
      if (item.type != rule.type) return false;
      // A lone upgrade rule owns all pieces; with several, the type of the piece's cue decides, so
      // two rules for one cue type could not be told apart.
      if (rule.type != Itemtype::upgrade || upgradeRules == 1) return true;
      return config().GetCue(item.cue.value_or(""))->type == rule.targetCueType;
    };
    for (const ItemChance& rule : box.Items) {
      // Amounts are summed by type below, so a type other than upgrade may occur just once in a
      // box.
      ASSERT_TRUE(rule.type == Itemtype::upgrade ||
                  std::ranges::count(box.Items, rule.type, &ItemChance::type) == 1);
    }

    std::vector<int> filled(box.Items.size());
    for (int i = 0; i < kBoxes; ++i) {
      const std::vector<ShopItem> items = Draw(box);
      for (std::size_t r = 0; r < box.Items.size(); ++r) {
        const ItemChance& rule = box.Items[r];
        int amount = 0;
        for (const ShopItem& item : items) amount += fromRule(item, rule) ? item.count : 0;
        if (amount == 0) continue;
        ++filled[r];
        EXPECT_GE(amount, rule.min);
        // The maximum is exclusive, but with min = max = 5 the bound becomes 6, so 5 is allowed.
        EXPECT_LT(amount, std::max(rule.max, rule.min + 1));
      }
    }
    for (std::size_t r = 0; r < box.Items.size(); ++r) {
      // Chance 30 gives 0.31, and 100 gives 1.01, capped at 1. The margin is four standard errors
      // of a share, about 0.045 for a half; for a share of 1 it is zero, so 1e-9 remains for
      // rounding.
      const double expected = std::min(1.0, (box.Items[r].chance + 1) / 100.0);
      EXPECT_NEAR(filled[r] / double(kBoxes), expected,
                  4 * std::sqrt(expected * (1 - expected) / kBoxes) + 1e-9)
          << EnumName(box.Items[r].type);
    }
  }
}

TEST_F(Catalogue, RandomPiecesKeepToTheirCollectionAndAreMerged) {
  const auto items = Draw({.Items = {{.type = Itemtype::upgrade,
                                      .targetCueCollection = CueCollection::collection,
                                      .targetCueType = CueType::epic,
                                      .min = 60,
                                      .max = 60,
                                      .chance = 100}}});
  // One item per cue, so repeated pieces were added to its count. The sizes agree only if the 60
  // pieces reach each such cue at least once.
  EXPECT_EQ(items.size(), config().GetCueList(CueCollection::collection, CueType::epic).size());
  int pieces = 0;
  for (const ShopItem& item : items) {
    EXPECT_EQ(config().GetCue(*item.cue)->type, CueType::epic);
    pieces += item.count;
  }
  EXPECT_EQ(pieces, 60);
}

// A slice wins when it hits and all those visited before it miss; its place in the order is uniform.
double ChanceOfHittingFirst(const std::vector<ShopItem>& slices, std::size_t slice) {
  // Integrates over the place x from 0 to 1 by midpoints. Another slice stands before this one
  // with chance x, so it does not win first with 1 - x * its own chance. Two slices at 50 give 0.5
  // * 0.75 = 0.375 each.
  constexpr int kSteps = 1000;
  double sum = 0;
  for (int step = 0; step < kSteps; ++step) {
    double othersMiss = 1;
    for (std::size_t i = 0; i < slices.size(); ++i) {
      if (i != slice) othersMiss *= 1 - (step + 0.5) / kSteps * slices[i].winChance / 100;
    }
    sum += othersMiss;
  }
  return slices[slice].winChance / 100 * sum / kSteps;
}

TEST_F(Catalogue, TheWheelPaysAtItsChances) {
  constexpr int kSpins = 20000;
  const std::vector<ShopItem>& slices = config().spinRegularItems;
  std::vector<double> expected, won(slices.size());
  for (std::size_t i = 0; i < slices.size(); ++i) expected.push_back(ChanceOfHittingFirst(slices, i));
  const auto commonest = std::ranges::max_element(slices, {}, &ShopItem::winChance) - slices.begin();
  // The slice with the highest chance also takes the spins in which all miss: 0.25 for two slices
  // at 50.
  expected[commonest] += 1 - std::reduce(expected.begin(), expected.end());

  for (int spin = 0; spin < kSpins; ++spin) won[*DrawWheelSlice(slices, 0, 1000)] += 1.0 / kSpins;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    EXPECT_NEAR(won[i], expected[i], 4 * std::sqrt(expected[i] / kSpins)) << *slices[i].name;
  }
  EXPECT_EQ(DrawWheelSlice(slices, 55, -1), commonest);
  EXPECT_EQ(DrawWheelSlice(slices, 101, 0), std::nullopt);
}

TEST_F(Catalogue, ScratchCardsAreAlwaysFullAndFavourLikelyPrizes) {
  const std::vector<ShopItem>& prizes = config().scratchItems;
  std::vector<int> triples(prizes.size());
  for (int i = 0; i < 1000; ++i) {
    const auto card = DrawScratchCard(prizes, 50);
    ASSERT_EQ(card.size(), kScratchCells);
    for (std::size_t prize = 0; prize < prizes.size(); ++prize) {
      ASSERT_LE(std::ranges::count(card, prize), kScratchMatch);
      triples[prize] += std::ranges::count(card, prize) == kScratchMatch;
    }
  }
  EXPECT_GT(triples.front(), 50);
  EXPECT_LT(triples.back(), 3);

  // Twelve cells at three copies a prize need four prizes, so here each must come three times.
  // Three prizes fill nine cells at most, and then no card is dealt, however sure they are.
  EXPECT_THAT(DrawScratchCard(std::vector<ShopItem>(4), 50),
              testing::UnorderedElementsAre(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3));
  EXPECT_THAT(DrawScratchCard(std::vector<ShopItem>(3, {.winChance = 100}), 50), testing::IsEmpty());
}

TEST_F(Catalogue, ScratchCellsAreDrawnAtTheirChances) {
  constexpr int kCards = 10000;
  const std::vector<ShopItem>& prizes = config().scratchItems;
  // The model below needs prizes in falling order of chance, since it visits them from the back.
  ASSERT_TRUE(std::ranges::is_sorted(prizes, std::greater(), &ShopItem::winChance));
  std::vector<double> opened(prizes.size());
  for (int i = 0; i < kCards; ++i) opened[DrawScratchCard(prizes, 50).front()] += 1.0 / kCards;

  // The rolls go round from the rarest prize, so a prize opens the card when all rarer ones have missed.
  double allMiss = 1;
  for (const ShopItem& prize : prizes) allMiss *= 1 - prize.winChance / 100;
  // Rounds repeat until a prize hits, so the rarest is reached 1 + m + m^2 + ... times on average,
  // m being the chance that all miss. With chances 50 and 20, m is 0.4 and reached is 1.667: the
  // rarer prize opens 0.333 of the cards, and 1.333 * 0.5 = 0.667 is left for the other.
  double reached = 1 / (1 - allMiss);
  for (std::size_t i = prizes.size(); i-- > 0;) {
    const double expected = reached * prizes[i].winChance / 100;
    EXPECT_NEAR(opened[i], expected, 4 * std::sqrt(expected / kCards)) << *prizes[i].name;
    reached -= expected;
  }

  // Eleven sure prizes leave the last cell to the first one's roll for a second copy.
  const std::vector<ShopItem> sure(kScratchCells - 1, {.winChance = 100});
  double repeated = 0;
  // The second argument is the percentage for a repeated prize, so 30 gives the first prize its
  // second copy in three cards of ten. It plays no part in the first cell, where nothing repeats
  // yet.
  for (int i = 0; i < kCards; ++i) repeated += DrawScratchCard(sure, 30).back() == 0;
  EXPECT_NEAR(repeated / kCards, 0.3, 0.02);
}

}  // namespace
}  // namespace lumen::test
