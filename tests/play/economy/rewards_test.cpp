// Rewards that span logins, restarts and matches.

#include "config/config.h"
#include "economy/achievements.h"
#include "economy/boxes_manager.h"
#include "economy/cue_manager.h"
#include "economy/free_rewards.h"
#include "economy/item_box.h"
#include "economy/shop.h"
#include "match/room.h"
#include "platform/core/database.h"
#include "platform/core/json.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/match_test.h"

namespace lumen::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

Profile& Me() { return *GameManager::instance->profile; }
BoxesManager& Boxes() { return *Shop::instance->BoxesManager; }
CueParameters& OpponentsCue() { return *GameManager::instance->Opponent()->profile->data.cue; }

class Rewards : public MatchTest {
 protected:
  static std::int64_t Coins(Phone& phone) {
    return phone.Run([] { return Me().coin; });
  }

  void Restart(Phone& phone, Seconds closedFor = 0s) {
    RunFor(1s);
    phone.Kill();
    SkipAhead(closedFor);
    phone.Launch();
    WaitForMainMenu(phone);
  }

  void LogInAgain(Phone& phone) {
    phone.Minimize();
    RunFor(0.5s);
    phone.Restore();
    WaitForMainMenu(phone);
  }

  Database BackendData() { return Database(ServicesFolder() / "backend.db", Database::Durability::process); }
};

TEST_F(Rewards, ABoxUnlocksOnTheServersClockAndIsGrantedOnce) {
  Phone& phone = StartAtMainMenu(*this);
  const int prize = phone.Run([] {
    const auto box = Boxes().CreateBox("Bronze Box", ReceiveType::match, true);
    Shop::instance->GiveBox(box, "test", false);
    Boxes().StartOpenProgress(box, {}, {});
    return box->items.at(0).count;
  });
  const auto isLocked = [] { return Boxes().MyBoxes().at(0)->isLock; };

  Restart(phone, 15min - 12s);
  EXPECT_TRUE(phone.Run(isLocked));
  RunFor(12s);
  EXPECT_FALSE(phone.Run(isLocked));

  phone.FailRequests("/profile/");
  phone.Run([] { Boxes().Open(BoxType::bronze); });
  Restart(phone);
  EXPECT_EQ(Coins(phone), 1000 + prize);
  EXPECT_TRUE(phone.Run([] { return Boxes().MyBoxes().empty(); }));
}

TEST_F(Rewards, DailyThingsPayOnceAcrossLoginsAndReturnTheNextDay) {
  Phone& phone = StartAtMainMenu(*this);
  const auto collectCoin = [] { FreeRewards::instance->CollectDailyFreeCoin(); };
  const auto missions = [] { return Me().data.missions.size(); };
  phone.Run([] { FreeRewards::instance->ShowExpensiveAd(); });
  phone.WaitUntil([] { return Me().cash == 21; });
  EXPECT_THAT(phone.DeviceJournal(), Contains(HasSubstr("rewardReceived")));
  EXPECT_THAT(phone.DeviceJournal(), Contains(HasSubstr("resource event source cash 1")));
  RunFor(1s);
  phone.Run([] {
    Me().data.spinCount = 0;
    const auto mission = Me().data.missions.at(0);
    mission->earned = mission->count;
    mission->prizes = {{.type = Itemtype::coin, .count = 7}};
    FreeRewards::instance->CollectReward(mission, {});
  });
  RunFor(1s);

  for (int login = 0; login < 2; ++login) {
    phone.Run(collectCoin);
    phone.Run([] { FreeRewards::instance->CollectDailyCash(); });
    Restart(phone);
  }
  EXPECT_EQ(Coins(phone), 1107);
  EXPECT_EQ(phone.Run([] { return Me().cash; }), 21);
  EXPECT_EQ(phone.Run(missions), 2u);

  // The countdowns end while the game runs, with several logins behind it.
  Restart(phone, 23h - 40s);
  LogInAgain(phone);
  LogInAgain(phone);
  FastForward(45s);
  EXPECT_EQ(phone.Run([] { return Me().data.spinCount; }), 1);
  phone.Run(collectCoin);
  Restart(phone, 1h);
  EXPECT_EQ(Coins(phone), 1207);
  EXPECT_EQ(phone.Run([] { return Me().data.spinCount; }), 1);
  EXPECT_EQ(phone.Run(missions), 3u);
}

TEST_F(Rewards, ReadableOnlineRewardsAreGrantedOnceAndRecorded) {
  Phone& phone = StartAtMainMenu(*this);
  const Json second{{"name", "weekly"}, {"count", 5}, {"type", "Cash"},       {"place", 1},
                    {"date", ""},       {"data", ""}, {"date_gregorian", ""}, {"note", "weekly"}};
  Json first = second;
  first.merge_patch({{"name", "hall"}, {"place", 0}, {"type", "spin"}});
  for (const Json& reward : {second, Json{{"name", "torn"}}, first}) {
    BackendData().Run("INSERT INTO rewards VALUES (1001, ?)", CompactJson(reward));
  }
  phone.ExpectError("An online reward");
  Restart(phone);
  Restart(phone);

  EXPECT_EQ(phone.Run([] { return Me().data.spinCount; }), 6);
  EXPECT_THAT(phone.Run([] {
    std::vector<AchievementCondition> earned;
    for (const auto& achievement : Me().data.achievements) earned.push_back(achievement->condition);
    return earned;
  }),
              ElementsAre(AchievementCondition::winHallLeaderboard));
  const auto history =
      BackendData().Run("SELECT data FROM history WHERE data LIKE '%online_rewards_weekly%'");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_THAT(history[0].Text(0),
              testing::StartsWith(R"({"count":5,"from":"online_rewards_weekly","date":)"));
}

TEST_F(Rewards, TheOpponentSeesACueChangeRunEmptyAndRecharge) {
  auto [first, second] = StartMatch();
  const auto opponentsForce = [] { return OpponentsCue().Force().AsFloat(); };
  const float base = first->Run([] {
    Shop::instance->GiveCue("Maple");
    Me().data.cues.back()->currentCharge = 1;
    Me().data.cues.back()->autoCharge = false;
    CueManager::instance->TrySelectCue(
        "Maple", [](bool) {}, true);
    return GameManager::Config().baseForce.AsFloat();
  });
  second->WaitUntil([] { return OpponentsCue().name == "Maple"; });
  EXPECT_GT(second->Run(opponentsForce), base);

  first.Break();
  RunUntilTurnEnds();
  EXPECT_EQ(first.RawTable(), second.RawTable());
  EXPECT_EQ(first->Run([] { return Me().data.cue->Force().AsFloat(); }), base);
  EXPECT_EQ(second->Run(opponentsForce), base);

  first->Run([] { Me().data.cue->Recharge(); });
  RunFor(1s);
  EXPECT_GT(second->Run(opponentsForce), base);
}

TEST_F(Rewards, ChangingTheCueGivesUpItsPerksOnlyAfterAsking) {
  auto [first, second] = StartMatch();
  static std::string answers;
  const auto tryMaple = [] {
    Shop::instance->GiveCue("Maple");
    CueManager::instance->TrySelectCue(
        "Maple", [](bool isSelected) { answers += isSelected ? "yes " : "no "; }, true);
  };
  const auto hasPerk = [] { return GameManager::instance->Me()->allowCoinBack; };
  first->Run([] { GameManager::instance->Me()->allowCoinBack = true; });

  first->Run(tryMaple);
  first->Tap("Cancel");
  RunFor(1s);
  EXPECT_TRUE(first->Run(hasPerk));
  EXPECT_EQ(second->Run([] { return OpponentsCue().name; }), "Beginner");

  first->Run(tryMaple);
  first->Tap("Yes");
  second->WaitUntil([] { return OpponentsCue().name == "Maple"; });
  EXPECT_FALSE(first->Run(hasPerk));
  EXPECT_EQ(first->Run([] { return answers; }), "no yes ");
}

TEST_F(Rewards, AWonMatchAdvancesMissionsAndAchievements) {
  auto [winner, loser] = StartMatch();
  winner->Run([] {
    Me().data.missions.clear();
    FreeRewards::instance->AddMission(MissionCondition::winGame);
  });
  winner.Win();
  RunFor(5s);
  Restart(winner.phone());
  EXPECT_EQ(winner->Run([] { return Me().data.missions.at(0)->earned; }), 1);
  EXPECT_TRUE(winner->Run([] { return Achievements::instance->achivments.at(0)->IsComplete(); }));
}

}  // namespace
}  // namespace lumen::test
