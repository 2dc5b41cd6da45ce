// The managers with the shipped catalogue and the real backend, without screens.

#include "device/audio_manager.h"
#include "economy/achievements.h"
#include "economy/boxes_manager.h"
#include "economy/cue.h"
#include "economy/cue_manager.h"
#include "economy/free_rewards.h"
#include "economy/item_box.h"
#include "economy/owned_cues.h"
#include "economy/scratch_game.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "economy/texture_painter.h"
#include "platform/core/record.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"
#include "platform/widgets/widget_root.h"
#include "scenes/device_objects.h"
#include "scenes/shop/scratch_foil.h"
#include "scenes/theme.h"
#include "session/clock.h"
#include "session/secure_store.h"
#include "support/session_test.h"
#include "ui/shop/ui_scratch.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

using Keelson::FP;
using testing::ElementsAre;

// Drives the economy managers through their public calls and checks the profile, the logged events
// and the requests that result. The Economy fixture builds the managers into a scene, and the
// tests reach them through their static instances, so they share one profile and one config. Many
// effects wait on a request, so a test acts, calls Settle, and then reads either the live profile
// or the stored one through FetchProfile. SaveFate names the three ways a save can miss its end,
// which WithSaveThat brings about. ScratchCard extends the fixture with a card that is rubbed by
// fed pointer input.
enum class SaveFate { fails, isRefused, isSuperseded };

class Economy : public SessionTest {
 protected:
  Economy() {
    // Several tests overwrite parts of config(), such as the missions or the daily coin, so each
    // test sets the config anew instead of keeping the last one's edits.
    GameManager::SetConfig(nullptr);
    Clock::SetNow(kServerTime);
    Scene::Build([] {
      BuildDeviceObjects();
      SceneObject& managers = Scene::Add("Economy");
      managers.Add<Shop>().BoxesManager = managers.Add<BoxesManager>();
      managers.Add<FreeRewards>();
      managers.Add<Achievements>();
      Cue& model = managers.Add<Cue>();
      model.meshRenderer = managers.Add<SpriteRenderer>();
      managers.Add<CueManager>().currentCue = model;
      UIManager::instance->playerAvatar = managers.Add<Sprite>();
    });
  }

  static Shop& shop() { return *Shop::instance; }
  static BoxesManager& boxes() { return *shop().BoxesManager; }
  static FreeRewards& rewards() { return *FreeRewards::instance; }
  static Data& data() { return profile().data; }
  // The result of the search is dereferenced unchecked, so the cue must already be held. A single
  // piece is enough for that, even while the cue is still locked.
  static CueParameters& Owned(const std::string& name) { return *FindOwnedCue(data(), name); }

  static void GivePieces(const std::string& cue, int count) {
    shop().Give({.type = Itemtype::upgrade, .cue = cue, .count = count}, "test");
  }

  static std::vector<std::string> Names(const CueManager::CueList& cues) {
    std::vector<std::string> names;
    for (const auto& cue : cues) names.push_back(cue->name);
    return names;
  }

  static std::shared_ptr<Mission> Hold(MissionCondition condition, int count, int earned = 0) {
    // The mission is shared with the profile's list, so a test can go on changing it through the
    // returned pointer after it has been added.
    const auto mission = data().missions.emplace_back(std::make_shared<Mission>());
    mission->condition = condition;
    mission->count = count;
    mission->earned = earned;
    mission->prizes = {{.type = Itemtype::coin, .count = 300}};
    return mission;
  }

  // Runs an action whose first save meets that fate.
  void WithSaveThat(SaveFate fate, const std::function<void()>& action) {
    if (fate == SaveFate::fails) FailNext("/profile/");
    SecureStore::SetText("banned", fate == SaveFate::isRefused ? "true" : "");
    action();
    // The mark is cleared before Settle, so it covers just what runs inside the action itself. The
    // later save is also issued before Settle, while the first may still be under way; after
    // Settle it could no longer overtake it.
    SecureStore::SetText("banned", "");
    if (fate == SaveFate::isSuperseded) game().Save("a later save");
    Settle();
  }
};

// The discount works as a bonus percentage and fractions are dropped: 1000 coins with 10 give
// 1100, 7 cash with 50 give 10 (10.5), and 3 scratches with 50 give 4 (4.5). The logged value
// already includes the bonus.
TEST_F(Economy, OnlyCountsOfCurrenciesGetTheirBonus) {
  const int historyBefore = CountRequests("/updateHistory/");
  shop().Give({.type = Itemtype::coin, .count = 1000, .discount = 10}, "test");
  shop().Give({.type = Itemtype::cash, .count = 7, .discount = 50}, "test");
  shop().Give({.type = Itemtype::scratch, .count = 3, .discount = 50}, "test");
  shop().Give({.type = Itemtype::spin, .count = 2}, "test");
  shop().Give({.type = Itemtype::vipPoint, .count = 1, .vipPoint = 5}, "test");
  shop().Give({.name = "Rare Box", .type = Itemtype::box, .count = 2}, "test");
  // A box name that is not in the catalogue, or no name as in the next call, must add no box, so
  // the two Rare Boxes remain the whole count.
  shop().Give({.name = "No Such Box", .type = Itemtype::box, .count = 1}, "test");
  shop().Give(Itemtype::box, "test", 1);
  Settle();

  EXPECT_EQ(profile().coin, 2100);
  EXPECT_EQ(profile().cash, 30);
  EXPECT_EQ(data().scratchCount, 5);
  EXPECT_EQ(data().spinCount, 3);
  EXPECT_EQ(data().vip, 6);
  EXPECT_EQ(boxes().AllBuyableBoxesCount(), 2);
  // Eight gives lead to six history requests. The count is taken as a difference because requests
  // made before the test would otherwise be included.
  EXPECT_EQ(CountRequests("/updateHistory/") - historyBefore, 6);
  for (const char* event : {"give_coin_test  value: 1100", "give_scratch_test  value: 4", "give_vip_test"}) {
    EXPECT_EQ(log.Count(event), 1) << event;
  }
}

TEST_F(Economy, AnAvatarBecomesTheOnlyOneInUseAndAChatPackIsHeldOnce) {
  const std::string avatar = config().avatars.back()->name;
  // The second round repeats every give, so a duplicate avatar or chat pack would show up as a
  // longer list. The unknown avatar comes after the real one and must not take its place in use.
  for (int i = 0; i < 2; ++i) {
    shop().Give({.name = avatar, .type = Itemtype::avatar}, "test");
    shop().Give({.name = "no such avatar", .type = Itemtype::avatar}, "test");
    shop().Give({.name = config().chatPacks.back().name, .type = Itemtype::chat}, "test");
    shop().Give({.name = "BASICS", .type = Itemtype::chat}, "test");
  }
  ASSERT_EQ(data().avatars.size(), 2u);
  EXPECT_EQ(data().avatar->name, avatar);
  EXPECT_FALSE(data().avatars[0]->isUsing);
  EXPECT_TRUE(data().avatars[1]->isUsing);
  EXPECT_EQ(data().chats.size(), 2u);
}

TEST_F(Economy, AnUnaffordablePriceChangesNothing) {
  std::vector<CurrencyType> refused;
  shop().onTakeFail.Add([&](CurrencyType type) { refused.push_back(type); });
  int paid = 0;
  const auto buy = [&](CurrencyType type, int price) {
    shop().Take(
        type, "test", price, [&] { ++paid; }, true);
  };
  buy(CurrencyType::coin, 1001);
  // A premium price is refused even at zero, so the refusal does not come from comparing the price
  // with a balance.
  buy(CurrencyType::premium, 0);
  // This purchase is one cash too dear as well, but it omits the final flag that the lambda passes
  // as true, and so onTakeFail does not hear of it. That is why two refusals are expected and not
  // three.
  shop().Take(CurrencyType::cash, "test", 21);
  EXPECT_THAT(refused, ElementsAre(CurrencyType::coin, CurrencyType::premium));
  EXPECT_EQ(profile().coin + profile().cash, 1020);

  // Prices equal to the balance must go through, which pins the comparison at its edge: 1000 of
  // 1000 coins and 20 of 20 cash, leaving zero.
  buy(CurrencyType::coin, 1000);
  buy(CurrencyType::cash, 20);
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(profile().coin + profile().cash, 0);
  EXPECT_EQ(log.Count("take_cash_test  value: 20"), 1);
}

TEST_F(Economy, AWholeCueOpensALockedOneAndReplacesOnlyALowerLevel) {
  GivePieces("Phoenix", 1);
  GivePieces("Jade", 1);
  // The extra text cannot be parsed, yet the cue must still open.
  shop().Give({.name = "Phoenix", .type = Itemtype::cue, .extra = "no JSON"}, "test");
  shop().GiveCue(config().GetCue("Jade")->Copy());
  EXPECT_TRUE(Owned("Phoenix").isOpen && Owned("Jade").isOpen);

  // The copy at level 1 replaces the held cue and becomes the one in use. The Beginner given after
  // it is at a lower level and must change nothing. The replacement ends up last in the list,
  // behind the two cues gained earlier in the test.
  const auto better = data().cue->Copy();
  better->currentUpgradeLevel = 1;
  shop().GiveCue(better);
  shop().GiveCue(config().GetCue("Beginner")->Copy());
  EXPECT_EQ(data().cue, better);
  EXPECT_THAT(Names(data().cues), ElementsAre("Phoenix", "Jade", "Beginner"));
}

TEST_F(Economy, PiecesUnlockThenUpgradeThenTurnIntoCoins) {
  GivePieces("Harbour", 1);
  CueParameters& cue = Owned("Harbour");
  EXPECT_FALSE(cue.isOpen);
  // With the first piece this makes four to unlock the cue, then the need of the first upgrade,
  // then two to spare. The two spare pieces are what upgradeHave must still show after the upgrade
  // below.
  GivePieces("Harbour", 3 + cue.CurrentUpgradeLevel().upgradeNeed + 2);
  EXPECT_TRUE(cue.isOpen && cue.IsUpgradeAvailable());

  const FP force = cue.Force();
  cue.Upgrade();
  EXPECT_EQ(cue.CurrentUpgradeLevel().upgradeHave, 2);
  EXPECT_EQ(data().xp, cue.CurrentUpgradeLevel().upgradeNeed);
  // No pieces are given between these calls, and they must end at full upgrade however many of
  // them come after the last level.
  for (int i = 0; i < 10; ++i) cue.Upgrade();
  EXPECT_TRUE(cue.IsFullyUpgraded());
  EXPECT_GT(cue.Force(), force);

  const auto coins = profile().coin;
  // A fully upgraded cue has no use for pieces, so each one becomes coinRewardForExtraPices coins.
  // The sum is read from the stored profile, which shows that the coins were saved too.
  GivePieces("Harbour", 4);
  Settle();
  EXPECT_EQ(FetchProfile()->coin, coins + 4 * config().coinRewardForExtraPices);
}

TEST_F(Economy, AnEmptyCuePlaysAtBaseAndRechargesInCoinsOneShotLater) {
  shop().GiveCue("Maple");
  CueParameters& cue = Owned("Maple");
  // The level's numbers do not reach play unchanged: a force of 99 plays as 20, and an aim of 10
  // adds 3 to the base. The price is marked as cash so that the later payment in coins cannot be
  // mistaken for obeying this field.
  cue.upgradeLevels[0] = {.force = 99, .aim = 10, .chargePrice = 20, .chargePrizeType = CurrencyType::cash};
  cue.currentCharge = 1;
  EXPECT_EQ(cue.Force(), FP(20));
  EXPECT_EQ(cue.Aim(), config().baseAim + FP(3));

  // This uses up the last charge. Although the flag is true, no recharge happens yet, and the cue
  // falls back to the base force.
  cue.ReductCharge(1, true);
  EXPECT_EQ(cue.Force(), config().baseForce);
  // On an empty cue the flag decides: with false nothing is paid, with true the 20 coins are taken
  // and the charge returns to its maximum, with nothing deducted for that same call.
  cue.ReductCharge(1, false);
  EXPECT_EQ(profile().coin, 1000);
  cue.ReductCharge(1, true);
  EXPECT_EQ(profile().coin, 980);
  EXPECT_EQ(cue.currentCharge, cue.maxCharge);
}

TEST_F(Economy, CueListsPutOwnedCuesFirst) {
  const CueManager& cues = *CueManager::instance;
  shop().GiveCue("Rosewood");
  shop().GiveCue("Carbon");
  // Carbon now has pieces to spare, which moves it ahead of Beginner in the standard list, while
  // the in-game list keeps it in the order of gaining. Viper has one piece and stays locked: it
  // leads its collection but is absent from the in-game list.
  GivePieces("Carbon", 50);
  GivePieces("Viper", 1);
  EXPECT_THAT(Names(cues.SelectCueList(false, CueCollection::standard)),
              ElementsAre("Carbon", "Beginner", "Rosewood", "Marksman", "Maple", "Pearl", "Golden"));
  EXPECT_THAT(Names(cues.SelectCueList(false, CueCollection::collection)),
              ElementsAre("Viper", "Coral", "Glacier", "Jade", "Orchid", "Tempest", "Hell Dragon", "Nebula",
                          "Phoenix"));
  EXPECT_THAT(Names(cues.SelectCueListIngame()),
              ElementsAre("Beginner", "Rosewood", "Carbon", "Maple", "Persia", "Brazil", "Japan", "Italy",
                          "Pearl", "Golden"));
  // Offline, the in-game list shrinks to three, the number of cues opened so far: Beginner,
  // Rosewood and Carbon.
  game().isOnline = false;
  EXPECT_EQ(cues.SelectCueListIngame().size(), 3u);
}

TEST_F(Economy, ALinkedCuePictureComesFromTheStoredCacheOrKeepsItsPlaceholder) {
  CueManager& cues = *CueManager::instance;
  // The odd width of 7 identifies this picture later. Saving, clearing and loading again forces it
  // through the stored form, so a hit cannot come from the list in memory.
  cues.downloadedCues = {{"Beginner", "stored", Texture::Create(7, 2)}};
  cues.SaveDownloadedCues();
  cues.downloadedCues.clear();
  cues.LoadDownloadedCues();

  const auto shownFor = [&](const std::string& link) {
    // The link is set on a copy, so the profile's own cue keeps its picture from one call to the
    // next.
    const auto cue = data().cue->Copy();
    cue->iconLink = link;
    cues.SetCueVisuals(cue);
    Settle();
    return cues.currentCue->meshRenderer->material->mainTexture;
  };
  EXPECT_EQ(shownFor("stored")->Width(), 7);
  // This must be checked before the link outside the cache is tried, since the claim concerns the
  // cached picture alone.
  EXPECT_EQ(CountRequests("/getCueTexture/"), 0);
  EXPECT_EQ(shownFor("missing"), config().cue_default_icon);
  EXPECT_EQ(cues.downloadedCues.size(), 1u);
}

// Any opponent's cue can name a picture, and the cache outlives the match, so it keeps only what a cue's
// drawing needs, and gives up a stored form that no bounded cache could have written.
TEST_F(Economy, TheCuePictureCacheKeepsToItsBounds) {
  CueManager& cues = *CueManager::instance;
  const auto links = [&] {
    std::vector<std::string> kept;
    for (const DownloadedCue& cue : cues.downloadedCues) kept.push_back(cue.link);
    return kept;
  };
  // The two pictures differ just in height: 1024 by 1024 is more than a cue's drawing needs and is
  // dropped, while 1024 by 48 survives the round trip.
  cues.downloadedCues = {{"Beginner", "square", Texture::Create(1024, 1024)},
                         {"Maple", "cue", Texture::Create(1024, 48)}};
  cues.SaveDownloadedCues();
  cues.LoadDownloadedCues();
  EXPECT_THAT(links(), ElementsAre("cue"));

  // Two mebibytes of spaces inside the brackets are still a valid empty JSON array, so it is the
  // length that has to be rejected. The stored text becoming "[]" shows that it was given up and
  // not merely parsed as empty.
  SecureStore::SetText("cues", "[" + std::string(2 << 20, ' ') + "]");
  cues.LoadDownloadedCues();
  EXPECT_TRUE(links().empty());
  EXPECT_EQ(SecureStore::Text("cues"), "[]");
}

TEST_F(Economy, OnlySlotBoxesNeedASlotAndAFailedUnlockLeavesTheBoxLocked) {
  // With a single slot, Bronze Box fills it and Pro Box is turned away. Rare Box is created with
  // false as its last argument, needs no slot and is accepted.
  boxes().minSlotSize = 1;
  const auto box = boxes().CreateBox("Bronze Box", ReceiveType::match, true);
  EXPECT_TRUE(boxes().AddBox(box, "test"));
  EXPECT_FALSE(boxes().AddBox(boxes().CreateBox("Pro Box", ReceiveType::match, true), "test"));
  EXPECT_TRUE(boxes().AddBox(boxes().CreateBox("Rare Box", ReceiveType::shop, false), "test"));

  int failures = 0;
  // Unlocking asks for the server time and then saves the profile, and each step is made to fail
  // in turn. The same box is used both times, so the first failure must leave it fit for another
  // start.
  for (const char* request : {"/serverTime/", "/profile/"}) {
    FailNext(request);
    boxes().StartOpenProgress(box, {}, [&] { ++failures; });
    Settle();
    EXPECT_TRUE(box->isLock && !boxes().anyBoxIsIngProgress() && data().timers.empty());
  }
  EXPECT_EQ(failures, 2);
}

TEST_F(Economy, ABoxIsGrantedAndShownOnceHoweverItsSaveEnds) {
  for (const SaveFate fate : {SaveFate::fails, SaveFate::isRefused, SaveFate::isSuperseded}) {
    const auto coins = profile().coin;
    // Equal bounds and a chance of 100 take the luck out of the box: it yields exactly 40 coins.
    const auto box = boxes().CreateBox(BoxBase{.Items = {{.min = 40, .max = 40, .chance = 100}}}, "Gift",
                                       ReceiveType::none, false);
    boxes().AddBox(box, "test");
    int opened = 0;
    WithSaveThat(fate, [&] { boxes().Open(box, [&] { ++opened; }); });
    // Opening by name after the first opening must find nothing left to grant. Each round
    // therefore adds 40 coins once, even though its save did not succeed, and coins is read anew
    // per round because the earlier grants stay.
    boxes().Open("Gift");
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(boxes().unboxingInProgress);
    EXPECT_EQ(profile().coin, coins + 40);
  }
}

TEST_F(Economy, MissionsAreDrawnUntilTheLimitOrTheCatalogueEnds) {
  const auto coins = std::make_shared<Mission>();
  // The name tests the filling of placeholders: {0} becomes the shortened target, {1} becomes
  // nothing, and both {2} and the unclosed brace stay as they are.
  coins->name = "{0} coins {1}{2} {";
  coins->condition = MissionCondition::winCoin;
  coins->max = 100000;
  // The balance of 617 is above the first threshold, so the second entry supplies the prize. It
  // names no type, and the drawn prize comes out as 60 coins.
  coins->rewardBases = {{.threshold = 100, .prizes = {{.type = Itemtype::cash}}}, {.prizes = {{}}}};
  config().missions = {coins, coins->Copy()};
  profile().coin = 617;

  rewards().CreateAndFillMission(false);
  ASSERT_EQ(data().missions.size(), 1u);
  const Mission& drawn = *data().missions[0];
  EXPECT_EQ(drawn.name, "1.2K coins {2} {");
  EXPECT_EQ(drawn.prizes.at(0).type, Itemtype::coin);
  EXPECT_EQ(drawn.prizes.at(0).count, 60);
  // The other catalogue entry is a copy of the mission already held, and no further mission comes
  // of it.
  EXPECT_EQ(rewards().CreateNewMission(), nullptr);
}

TEST_F(Economy, EachKindOfMissionCountsByItsOwnRule) {
  struct Case {
    MissionCondition condition;
    int earned, level, progress;
  };
  // Each mission needs 4 and starts at 2. A row of 3 balls falls short of 4 and adds nothing,
  // while a row of 4 adds all its balls and gives 6. A lost game sets the row of wins to 0. A win
  // in a target at level 9 misses the minimum of 10, and one at level 10 counts.
  for (const Case& each : {Case{MissionCondition::putBall, 1, 0, 3},
                           {MissionCondition::puttBallInRow, 3, 0, 2},
                           {MissionCondition::puttBallInRow, 4, 0, 6},
                           {MissionCondition::winGameInRow, 0, 0, 0},
                           {MissionCondition::winGameInTarget, 1, 9, 2},
                           {MissionCondition::winGameInTarget, 1, 10, 3}}) {
    data().missions.clear();
    const auto mission = Hold(each.condition, 4, 2);
    mission->minTargetlevel = 10;
    rewards().UpdateMission(each.condition, each.earned, each.level);
    EXPECT_EQ(mission->earned, each.progress) << EnumName(each.condition);
  }
}

TEST_F(Economy, AMissionIsKeptUntilItsSaveSucceedsAndThenPaysOnce) {
  const auto mission = Hold(MissionCondition::winGame, 1, 1);
  // The box prize names no known mode and stands first, so the 300 coins behind it are paid just
  // if that prize does not stop the rest.
  mission->prizes.insert(mission->prizes.begin(), {.type = Itemtype::box, .boxName = "of no mode"});
  int collected = 0;
  const auto collect = [&] { rewards().CollectReward(mission, [&] { ++collected; }); };
  for (const SaveFate fate : {SaveFate::fails, SaveFate::isRefused, SaveFate::isSuperseded}) {
    WithSaveThat(fate, collect);
    EXPECT_EQ(profile().coin, 1000);
    EXPECT_EQ(data().missions.size(), 1u);
    // The offline copy is checked as well, since a mission missing there would be lost at the next
    // start without a connection.
    EXPECT_EQ(Profile::FromJson(SecureStore::Text("offline_profile"))->data.missions.size(), 1u);
  }

  // Each press calls collect twice before Settle, so the second call meets a save still under way.
  // The second press meets a mission that has already been paid. One payment of 300 may come of
  // all four calls.
  for (int press = 0; press < 2; ++press) {
    collect();
    collect();
    Settle();
  }
  EXPECT_EQ(collected, 1);
  const auto stored = FetchProfile();
  EXPECT_EQ(stored->coin, 1300);
  EXPECT_TRUE(stored->data.missions.empty() && stored->data.FindTimer("daily_mission"));
}

TEST_F(Economy, ASkipWhoseSaveDoesNotSucceedKeepsTheMissionAndLetsTheNextSkipGoAhead) {
  Hold(MissionCondition::winGame, 1);
  for (const SaveFate fate : {SaveFate::fails, SaveFate::isRefused, SaveFate::isSuperseded}) {
    WithSaveThat(fate, [] { rewards().SkipMission({}, {}); });
    EXPECT_EQ(data().missions.size(), 1u);
    // Counted after the unsuccessful skip, because a superseding save adds requests of its own. If
    // the first skip were still regarded as running, the next one would send nothing and the count
    // would stay.
    const int saves = CountRequests("/profile/");
    rewards().SkipMission({}, {});
    Settle();
    EXPECT_EQ(CountRequests("/profile/"), saves + 1);
  }
}

TEST_F(Economy, TheDailyCoinIsStoredTogetherWithItsCountdown) {
  config().dailyCoin = 25;
  config().dailyCoinBalanceRatio = 1.5f;
  FailNext("/serverTime/");
  // Two calls follow each other at once, and an unrelated save joins them while they may still be
  // waiting for the time.
  rewards().CollectDailyFreeCoin();
  rewards().CollectDailyFreeCoin();
  game().Save("any save");
  Settle();

  game().profile = FetchProfile();
  rewards().Initial();
  rewards().CollectDailyFreeCoin();
  // The coin is 25 times 1.5, cut from 37.5 to 37, and is paid once. A stored coin without its
  // countdown would let this last call pay again and give 1074; a countdown without its coin would
  // leave 1000.
  EXPECT_EQ(profile().coin, 1037);
}

TEST_F(Economy, AchievementsContinueFromTheProfileAndPayOnce) {
  Achievements& achievements = *Achievements::instance;
  achievements.Initial();
  // The profile object is replaced after Initial, so the manager must work on the current profile
  // and not on one it remembered. The nine wins saved here are continued from yet another fetched
  // profile below.
  game().profile = FetchProfile();
  achievements.CheckAchievement(AchievementCondition::win10Game, 9, true, true);
  Settle();

  game().profile = FetchProfile();
  // The first win raises 9 to 10 and pays, and the second must neither count nor pay. One event is
  // logged per prize, so the number of events equals the number of prizes.
  for (int win = 0; win < 2; ++win)
    achievements.CheckAchievement(AchievementCondition::win10Game, 1, true, false);
  const Achievement& tenWins = *data().achievements.at(0);
  EXPECT_EQ(tenWins.earned, 10);
  EXPECT_EQ(log.Count("achievement:" + *tenWins.name), std::ssize(tenWins.prizes));

  achievements.CheckAchievement(AchievementCondition::win5GameRow, 4, true, false);
  // A result of 0 breaks the row, so the four wins before it are lost.
  achievements.CheckAchievement(AchievementCondition::win5GameRow, 0, true, false);
  EXPECT_EQ(data().achievements.at(1)->earned, 0);

  const Achievement& last = *config().achievements.back();
  // A wrong target, or none in the next call, must not even create an entry, so the list stays at
  // two until the right target is given.
  achievements.CheckAchievement(last.condition, 1, true, false, "no such mode");
  achievements.CheckAchievement(AchievementCondition::putBallInTournament, 1, true, false);
  EXPECT_EQ(data().achievements.size(), 2u);
  achievements.CheckAchievement(last.condition, 1, true, false, *last.target);
  EXPECT_EQ(*data().achievements.back(), last);
}

TEST_F(Economy, TheWheelPaysBeforeItTurnsAndStopsEvenWhenHidden) {
  SpinGame& wheel = Scene::Add("Spin").Add<SpinGame>();
  wheel.itemsRoot = Scene::Add("Slices").Add<TweenRotation>();
  wheel.itemsRoot->duration = 1;
  wheel.SpinRotateCount = 3;
  wheel.reqularSelectChances = 1;
  wheel.selectedItems.resize(7);
  data().spinCount = 2;
  wheel.Spin();
  // No slice has a chance to win yet, so the wheel must refuse to turn and must not spend a spin:
  // one of the two is still stored after the next turn.
  EXPECT_FALSE(wheel.spining) << "no slice can be won";

  wheel.selectedItems[2] = {.type = Itemtype::box, .boxType = BoxType::epic, .winChance = 100};
  wheel.Spin();
  wheel.Spin();
  Settle();
  const auto stored = FetchProfile();
  // The stored profile already lacks the spin and holds the box while the wheel is still turning,
  // so leaving during the turn loses nothing.
  EXPECT_TRUE(wheel.spining);
  EXPECT_EQ(stored->data.spinCount, 1);
  EXPECT_EQ(stored->data.boxes.at(0)->name, "Spin Epic Box");
  // Seven slices give 360 / 7, cut to 51 degrees each. Three full turns less two slices make 1080
  // - 102 = 978.
  EXPECT_EQ(wheel.itemsRoot->to.z, 3 * 360 - 2 * 51);
  EXPECT_TRUE(RunUntil([&] { return !wheel.spining; }, 1));

  wheel.selectedItems[2].boxType = BoxType::none;
  wheel.Spin();
  // A hidden root no longer advances its rotation, so the end of the turn cannot depend on the
  // tween finishing. The slice now has no box type, and the number of boxes stays at one.
  wheel.itemsRoot->object().SetActive(false);
  Settle();
  EXPECT_FALSE(wheel.spining);
  EXPECT_EQ(data().boxes.size(), 1u);
  EXPECT_TRUE(data().FindTimer("spin_timer"));
}

// A card of twelve cells in a row, under the real foil.
class ScratchCard : public Economy {
 protected:
  ScratchCard() {
    Input::Reset();
    Scene::Build([this] {
      auto& face = theme::Root("Interface").object().AddChild("Card").Add<Widget>();
      face.SetSize({1200, 200});
      card = face.object().Add<ScratchGame>();
      for (int i = 0; i < 12; ++i) AddCell(face.object().AddChild("Cell"), CellAt(i));
      card->painter = BuildScratchFoil(face, Texture::Create(1200, 200));
    });
  }

  // Twelve cells 100 apart run from -550 to 550 around the card's centre, 50 above its middle.
  static Vector2 CellAt(int index) { return {-550 + 100 * static_cast<float>(index), 50}; }

  void AddCell(SceneObject& object, Vector2 position) {
    object.transform().SetLocalPosition(position);
    auto& cell = object.Add<UIScratchItem>();
    cell.valueLbl = object.Add<Label>();
    cell.col = {AddScratchSpot(object, {20, 20})};
    cell.selectedBg = object.AddChild("Selected");
    card->uiItems.push_back(cell);
    card->cleaners.push_back(object.AddChild("Cleaner"));
  }

  // Each digit is a cell that pays so many hundred coins.
  static void StoreCard(std::string_view digits) {
    std::vector<ShopItem> cells;
    for (const char digit : digits)
      cells.push_back({.name = std::string{digit}, .count = 100 * (digit - '0')});
    data().lastScratchItems = CompactJson(WriteJson(cells));
  }

  void Open() {
    card->StartForResult(
        {}, [this](const ShopItem&) { outcome += "won "; }, [this] { outcome += "lost "; },
        [this] { outcome += "none left "; });
    RunFor(0.2);
  }

  // `below` moves the stroke off the cells' middles.
  void Rub(int firstCell, int lastCell, float below = 0) {
    // Cells are measured from the centre of the canvas and the pointer from its corner, hence the
    // added half canvas. The frames after each move let the widgets see the point before the next
    // input.
    const auto moveTo = [&](Vector2 point) {
      Input::FeedPointerMove(point - Vector2{0, below} +
                             Vector2{Widgets::kCanvasWidth, Widgets::kCanvasHeight} / 2);
      RunFrames(3);
    };
    moveTo(CellAt(firstCell));
    Input::FeedPointerButton(true);
    RunFrames(2);
    // The stroke consists of two points, so the cells between them open just if the rubbing joins
    // the points into a line.
    moveTo(CellAt(lastCell));
    Input::FeedPointerButton(false);
    Settle();
  }

  // The foil is 1200 by 200 with its origin in a corner, so the middle of cell 0 at (-550, 50) is
  // pixel (50, 150). An alpha of 1 means untouched foil and 0 means rubbed away.
  float FoilOver(int cell) const { return card->painter->foil->texture->GetPixel(50 + 100 * cell, 150).a; }

  Ref<ScratchGame> card;
  std::string outcome;
};

TEST_F(ScratchCard, LeftHalfScratchedItComesBackAndWinsOnce) {
  StoreCard("717273445566");
  Open();
  // The first four cells show 7, 1, 7 and 2, so the third 7 is still covered and the card is
  // undecided. The stroke runs 20 below the sampled pixels, so it also shows that the rubbed path
  // is broad.
  Rub(0, 3, 20);
  EXPECT_EQ(card->revealedItems.size(), 4u);
  EXPECT_EQ(FoilOver(1), 0);
  EXPECT_EQ(FoilOver(5), 1);

  card->Close();
  Open();
  EXPECT_EQ(FoilOver(1), 1);
  Rub(0, 11);
  // Reporting a cell again after the result must not win a second time. The three 7s lie in cells
  // 0, 2 and 4 and pay 700 coins once, and cleaner 4 marks a winning cell while cleaner 3 does
  // not.
  card->Revealed(card->uiItems.back());
  EXPECT_EQ(outcome, "won ");
  EXPECT_TRUE(card->cleaners[4]->IsActive() && !card->cleaners[3]->IsActive());
  const auto stored = FetchProfile();
  EXPECT_EQ(stored->coin, 1700);
  EXPECT_EQ(stored->data.scratchCount, 1);
  EXPECT_EQ(stored->data.lastScratchItems, "");
}

TEST_F(ScratchCard, AfterTheLastScratchIsLostNoCellOpensUntilMoreAreBought) {
  data().scratchCount = 1;
  // Six pairs and no digit three times make this a losing card.
  StoreCard("112233445566");
  Open();
  Rub(0, 11);
  Open();
  Rub(0, 11);
  EXPECT_EQ(outcome, "lost none left ");
  EXPECT_THAT(card->revealedItems, testing::IsEmpty());

  // Fifteen scratches cost more than the 20 cash at hand and are refused. Five cost exactly that,
  // leaving 5 scratches and no cash.
  card->Add15Scratch();
  card->Add5Scratch();
  EXPECT_EQ(data().scratchCount, 5);
  EXPECT_EQ(profile().cash, 0);
}

TEST_F(ScratchCard, ADamagedCardIsDrawnAnewUnlessPrizesAreLacking) {
  // These are text that is not JSON, a list with too few cells, and a list of the right length
  // whose entries are not cells.
  for (const char* damaged : {"{torn", "[{}]", "[1,2,3,4,5,6,7,8,9,10,11,12]"}) {
    data().lastScratchItems = damaged;
    Open();
    EXPECT_EQ(ParseJson(*data().lastScratchItems).at(11), card->uiItems.back()->item.ToJson());
  }
  data().lastScratchItems = "";
  // With no prizes to draw from there can be no new card, so rubbing must end in no result at all.
  config().scratchItems.clear();
  Open();
  Rub(0, 11);
  EXPECT_EQ(outcome, "");
}

}  // namespace
}  // namespace lumen::test
