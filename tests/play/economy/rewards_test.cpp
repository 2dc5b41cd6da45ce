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
#include "platform/host/device_services.h"
#include "platform/scene/frame_loop.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/match_test.h"
#include "support/shot_planning.h"

namespace lumen::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// These helpers reach the game through its singletons, so tests call them inside Phone::Run. In a
// match the same call gives each phone its own player's data.
Profile& Me() { return *GameManager::instance->profile; }
BoxesManager& Boxes() { return *Shop::instance->BoxesManager; }
CueParameters& OpponentsCue() { return *GameManager::instance->Opponent()->profile->data.cue; }

class Rewards : public MatchTest {
 protected:
  static std::int64_t Coins(Phone& phone) {
    return phone.Run([] { return Me().coin; });
  }

  // The second before the kill gives requests under way time to finish, and it counts towards the
  // elapsed time together with closedFor and the login. The kill drops everything held only in
  // memory, so what is checked afterwards has come back from a save.
  void Restart(Phone& phone, Seconds closedFor = 0s) {
    RunFor(1s);
    phone.Kill();
    SkipAhead(closedFor);
    phone.Launch();
    WaitForMainMenu(phone);
  }

  // Goes through the login again with the same process still alive, so state in memory and running
  // countdowns carry over, unlike after Restart.
  void LogInAgain(Phone& phone) {
    phone.Minimize();
    RunFor(0.5s);
    phone.Restore();
    WaitForMainMenu(phone);
  }

  Database BackendData() { return Database(ServicesFolder() / "backend.db", Database::Durability::process); }

  // A reward of coins for the first player, as a finished week leaves it.
  void FallDue(int count) {
    const Json reward{{"name", "weekly"}, {"count", count}, {"type", "coin"},       {"place", 3},
                      {"date", ""},       {"data", ""},     {"date_gregorian", ""}, {"note", "weekly"}};
    BackendData().Run("INSERT INTO rewards VALUES (1001, ?)", CompactJson(reward));
  }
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

  // The second in Restart and 14 min 48 s of closed time make 14 min 49 s, so the box is still
  // locked as long as the login takes under 11 s. The 12 s that follow carry it past 15 minutes.
  Restart(phone, 15min - 12s);
  EXPECT_TRUE(phone.Run(isLocked));
  RunFor(12s);
  EXPECT_FALSE(phone.Run(isLocked));

  // With profile requests failing, the opened box and its prize have to survive the restart in the
  // phone's own save. The exact total also shows that the prize is not added again at login.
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
    // The spins are emptied so that the 1 found the next day can only be the new daily spin.
    Me().data.spinCount = 0;
    const auto mission = Me().data.missions.at(0);
    mission->earned = mission->count;
    mission->prizes = {{.type = Itemtype::coin, .count = 7}};
    FreeRewards::instance->CollectReward(mission, {});
  });
  RunFor(1s);

  // Both daily rewards are tried at each login. The coins rise only once, to 1000 + 7 + 100 =
  // 1107, and the cash stays at the 21 that the ad left.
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
  // With 23 h less 40 s already past, these 45 s cross the 23-hour mark in a running game. The two
  // extra logins before it must not lead to a second spin.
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
  // The torn reward, which has neither count nor type, stands between the two good ones, so a loop
  // that gave up on it would miss the last.
  for (const Json& reward : {second, Json{{"name", "torn"}}, first}) {
    BackendData().Run("INSERT INTO rewards VALUES (1001, ?)", CompactJson(reward));
  }
  phone.ExpectError("An online reward");
  Restart(phone);
  Restart(phone);

  // Five spins from the hall reward come on top of the one already held; a second grant at the
  // second login would make 11.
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

// The backend sends a reward again until the game confirms it, and the game keeps the ids that it credited in
// the same save as the coins and confirms them once that save has reached the backend: whatever is lost on
// the way, each reward is paid once.
TEST_F(Rewards, AnOnlineRewardIsPaidOnceWhenItsReplyItsSaveOrTheGameIsLost) {
  Phone& phone = StartAtMainMenu(*this);
  const auto claim = [&] {
    phone.Run([] { FreeRewards::instance->CollectOnlineRewards(); });
    RunFor(6s);
  };
  const auto sentAndUnconfirmed = [&] {
    return BackendData().First("SELECT count(*) FROM sent_rewards")->Integer(0);
  };
  // The claim of the new login has been answered and paid.
  const auto restart = [&] {
    Restart(phone);
    RunFor(6s);
  };

  FallDue(5);
  // The backend marks the reward as sent, but the reply is lost, so nothing is credited. The next
  // claim brings the same reward again and pays it.
  phone.FailRequests("/collectReward/", {.kind = HttpFault::Kind::loseReply}, 1);
  claim();
  EXPECT_EQ(Coins(phone), 1000);
  EXPECT_EQ(sentAndUnconfirmed(), 1);
  claim();
  EXPECT_EQ(Coins(phone), 1005);

  // Stopped after a save that reached the backend, which let the claim confirm the reward before.
  FallDue(7);
  claim();
  EXPECT_EQ(sentAndUnconfirmed(), 1);
  restart();
  EXPECT_EQ(Coins(phone), 1012);

  // While the save is only on the device, a later claim brings the reward again.
  FallDue(11);
  phone.FailRequests("/profile/");
  claim();
  // The second claim brings back the 11 coins already credited. Their id is in the phone's save,
  // so the balance stays at 1000 + 5 + 7 + 11 = 1023, and the reward stays unconfirmed while that
  // save cannot reach the backend.
  claim();
  EXPECT_EQ(Coins(phone), 1023);
  EXPECT_EQ(sentAndUnconfirmed(), 1);
  restart();
  EXPECT_EQ(Coins(phone), 1023);
  restart();
  EXPECT_EQ(Coins(phone), 1023);
  EXPECT_EQ(sentAndUnconfirmed(), 0);
}

// Going offline drops the requests under way, the claim's among them; the claim of the next login is sent.
TEST_F(Rewards, AClaimThatGoingOfflineDroppedDoesNotHoldUpTheNext) {
  Phone& phone = StartAtMainMenu(*this);
  FallDue(5);
  // The request gets no answer at all, so it is still under way when Reconnect drops it. The limit
  // of one lets the claim of the next login through.
  phone.FailRequests("/collectReward/", {.kind = HttpFault::Kind::swallow}, 1);
  phone.Run([] {
    FreeRewards::instance->CollectOnlineRewards();
    GameManager::instance->Reconnect();
  });
  WaitForMainMenu(phone);
  RunFor(6s);
  EXPECT_EQ(Coins(phone), 1005);
}

TEST_F(Rewards, TheOpponentSeesACueChangeRunEmptyAndRecharge) {
  auto [first, second] = StartMatch();
  const auto opponentsForce = [] { return OpponentsCue().Force().AsFloat(); };
  const float base = first->Run([] {
    Shop::instance->GiveCue("Maple");
    // A single charge and no automatic refill: the break uses it up, and the force falls back to
    // the base value until Recharge is called.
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
  // The callback captures nothing and runs in the phone, so it writes to a static string, which is
  // read back through Run as well.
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
  // The wait gives a wrongly sent change time to arrive before the test checks that the opponent
  // still sees the old cue.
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

TEST_F(Rewards, AnUpgradedCueDrivesTheSameShotFurther) {
  ScriptedPlayer player = StartPractice();
  // Sets up the same straight shot each time, along y = 6 with the object ball at x = -13, and
  // returns how far that ball ran: coming to rest at x = -3, say, gives 10.
  const auto runOfBall = [&] {
    player.Arrange({{0, {-15, 6}}, {1, {-13, 6}}});
    player.AimAt({0, 6});
    player.Shoot(shot_planning::PowerFor(12));
    RunUntilTurnEnds();
    return player.BallsOnTable().at(1).x + 13;
  };
  const float before = runOfBall();
  // The repeat shows how much the run varies by itself, at most 0.05; the gain asked of the
  // upgraded cue, 0.25, is well beyond that.
  EXPECT_NEAR(runOfBall(), before, 0.05);
  player->Run([] {
    while (!Me().data.cue->IsFullyUpgraded()) Me().data.cue->Upgrade();
  });
  EXPECT_GT(runOfBall(), before + 0.25);
}

// A rewarded-video network that never has a video.
class SoldOutNetwork : public RewardedVideoClient {
 public:
  std::shared_ptr<RewardedAd> CreateAd(const std::string&, RewardedAd::Listener listener) override {
    const auto video = std::make_shared<Video>();
    video->listener = std::move(listener);
    return video;
  }
  void SetTestDevices(const std::vector<std::string>&) override {}

 private:
  struct Video : RewardedAd {
    void Load() override {
      DeviceServices::Get().Record("sold out");
      // The failure is posted to the frame loop, not raised inside Load, and the closure holds its
      // own copy of the listener, so it does not depend on the video still existing.
      FrameLoop::Post([raise = listener] { raise(Happening::failedToLoad); });
    }
    void Show() override { ADD_FAILURE() << "There is no video to show"; }

    Listener listener;
  };
};

TEST_F(Rewards, AVideoComesFromTheNextNetworkAndPaysOnce) {
  Phone& phone = StartSignedIn(
      {.prepare = [] { DeviceServices::Get().rewardedVideo = std::make_unique<SoldOutNetwork>(); }});
  phone.Tap("Footer/Gift");
  for (int video = 1; video <= 2; ++video) {
    phone.Tap("VideoCoins/Claim");
    RunUntil([&] { return Coins(phone) >= 1000 + 50 * video; }, 20s);
    // The extra two seconds let a second payment for the same video show up. The journal count
    // checks that each video asked the empty network exactly once before another supplied it.
    RunFor(2s);
    EXPECT_EQ(Coins(phone), 1000 + 50 * video);
    EXPECT_THAT(phone.DeviceJournal(), Contains("sold out").Times(video));
  }
  Restart(phone);
  EXPECT_EQ(Coins(phone), 1100);
}

// The balances, and how many boxes, open cues, cue records, avatars and chat packs the player holds.
using Holdings = std::map<std::string, std::int64_t>;

// Runs inside the phone. The map has the same keys on each call, which lets Expect look up every
// later count in the earlier map.
Holdings CountHoldings() {
  const Data& data = Me().data;
  return {{"coin", Me().coin},
          {"cash", Me().cash},
          {"scratch", data.scratchCount},
          {"spin", data.spinCount},
          {"vip", data.vip},
          {"box", std::ssize(data.boxes)},
          {"cue", std::ssize(data.cues)},
          {"open cue", std::ranges::count(data.cues, true, &CueParameters::isOpen)},
          {"avatar", std::ssize(data.avatars)},
          {"chat", std::ssize(data.chats)}};
}

// The discount works as a bonus on coins and cash: 3 and 50 percent more is 4.5, granted as 4.
// Boxes, scratches and spins keep the plain 3, though their analytics events carry 4.
ShopItem Three(Itemtype type, std::optional<std::string> name = std::nullopt) {
  return {.name = name, .id = "sku", .type = type, .cue = name, .count = 3, .discount = 50, .vipPoint = 5};
}

class Ledger : public Rewards {
 protected:
  // What one grant or spend changes, and what it leaves in the history and the analytics.
  struct Entry {
    Holdings change{};
    std::vector<std::string> history{};
    std::vector<std::string> analytics{};
  };

  // Takes the balances, empties the device journal and the backend's history, runs the action and
  // compares what changed. Unlisted changes fail too, so an empty Entry states that nothing was
  // counted or recorded. History is compared in row order, analytics in any order.
  void Expect(const Entry& expected, const std::function<void()>& action) {
    const Holdings before = phone.Run([] { return CountHoldings(); });
    phone.Run([] { DeviceServices::Get().journal.clear(); });
    BackendData().Run("DELETE FROM history");
    action();
    RunFor(0.2s);

    Entry seen{.analytics = phone.DeviceJournal()};
    std::erase_if(seen.analytics, [](const std::string& line) {
      return !line.starts_with("design event") && !line.starts_with("resource event");
    });
    for (const auto& [what, count] : phone.Run([] { return CountHoldings(); })) {
      if (count != before.at(what)) seen.change[what] = count - before.at(what);
    }
    for (const auto& row : BackendData().Run("SELECT type, data FROM history")) {
      const Json event = ParseJson(row.Text(1));
      seen.history.push_back(fmt::format("{} {} {}", row.Text(0), event.at("count").get<int>(),
                                         event.at("from").get<std::string>()));
    }
    EXPECT_EQ(seen.change, expected.change);
    EXPECT_EQ(seen.history, expected.history);
    EXPECT_THAT(seen.analytics, testing::UnorderedElementsAreArray(expected.analytics));
  }

  static std::string Event(const std::string& action) { return "design event shop:" + action; }

  Phone& phone = StartAtMainMenu(*this);
};

TEST_F(Ledger, EveryKindOfItemIsGrantedAndRecorded) {
  using enum Itemtype;
  const Config& catalogue = GameManager::Config();
  const std::string lastAvatar = catalogue.avatars.back()->name;
  // Two different avatars, so that the second grant does not fall on one the player got from the
  // first.
  const std::string otherAvatar = catalogue.avatars.rbegin()[1]->name;
  // The order matters, as the grants add up on one phone. The first Harbour upgrade adds the cue
  // still closed, and the second, with three more, opens it and sends no event.
  std::vector<std::pair<ShopItem, Entry>> grants = {
      {Three(coin),
       {{{"coin", 4}}, {"add_coin 4 x"}, {Event("give_coin_x:4"), "resource event source coin 4 coin sku"}}},
      {Three(cash),
       {{{"cash", 4}}, {"add_cash 4 x"}, {Event("give_cash_x:4"), "resource event source cash 4 cash sku"}}},
      {Three(box, "Rare Box"),
       {{{"box", 3}}, {"add_box 1 x", "add_box 1 x", "add_box 1 x"}, {Event("give_box_x:4")}}},
      {Three(cue, "Maple"), {{{"cue", 1}, {"open cue", 1}}, {}, {Event("give_cue_x:4")}}},
      {Three(subscribe), {{}, {}, {Event("give_subscribe_x:4")}}},
      {Three(upgrade, "Harbour"), {{{"cue", 1}}, {"add_upgrade 3 x:Harbour"}, {Event("give_upgrade_x:4")}}},
      {Three(upgrade, "Harbour"), {{{"open cue", 1}}, {"add_upgrade 3 x:Harbour"}, {}}},
      {Three(scratch), {{{"scratch", 3}}, {"add_scratch 3 x"}, {Event("give_scratch_x:4")}}},
      {Three(spin), {{{"spin", 3}}, {"add_spin 3 x"}, {Event("give_spin_x:4")}}},
      {Three(vipPoint), {{{"vip", 5}}, {}, {Event("give_vip_x:4")}}},
      {Three(avatar, lastAvatar), {{{"avatar", 1}}, {}, {Event("give_avatar_x:4")}}},
      {Three(avatarRandom, otherAvatar), {{{"avatar", 1}}, {}, {Event("give_avatar_x:4")}}},
      {Three(chat, catalogue.chatPacks.back().name), {{{"chat", 1}}, {}, {}}}};
  for (const Itemtype inert : {extraPoint, cuePart, cueHandle, cueMiddle, cueTip, chalk, sticker, booster})
    grants.emplace_back(Three(inert), Entry{});

  for (const auto& grant : grants) {
    SCOPED_TRACE(EnumName(grant.first.type));
    Expect(grant.second, [&] {
      // The item travels as JSON text because the function run in the phone takes its data as an
      // argument instead of a capture.
      phone.Run([](std::string item) { Shop::instance->Give(ShopItem::FromJson(item), "x"); },
                CompactJson(grant.first.ToJson()));
    });
  }
}

TEST_F(Ledger, AmountsAreGrantedAndSpentAndRecorded) {
  for (const Itemtype type : {Itemtype::coin, Itemtype::cash, Itemtype::scratch, Itemtype::spin}) {
    const std::string kind = EnumName(type);
    Entry entry{{{kind, 7}}, {"add_" + kind + " 7 x"}, {Event("give_" + kind + "x:7")}};
    // Only the two currencies send a resource event; scratches and spins stop at the design event.
    if (type == Itemtype::coin || type == Itemtype::cash)
      entry.analytics.push_back(fmt::format("resource event source {0} 7 {0} {0}", kind));
    Expect(entry, [&] { phone.Run([](Itemtype given) { Shop::instance->Give(given, "x", 7); }, type); });
  }

  const auto take = [](CurrencyType type, int price) { Shop::instance->Take(type, "x", price); };
  const auto buy = [](CurrencyType type, int price) {
    Shop::instance->Take(
        type, "x", price, [] {}, false);
  };
  for (const CurrencyType type : {CurrencyType::coin, CurrencyType::cash}) {
    const std::string kind = EnumName(type);
    const Entry entry{
        {{kind, -7}},
        {"take_" + kind + " 7 x"},
        {Event("take_" + kind + "_x:7"), fmt::format("resource event sink {0} 7 {0} {0}", kind)}};
    Expect(entry, [&] { phone.Run(take, type, 7); });
    Expect(entry, [&] { phone.Run(buy, type, 7); });
    // By now 7 coins have been given and 7 taken twice, leaving 993, far below 5000. A purchase
    // that the balance cannot cover must take and record nothing.
    Expect({}, [&] { phone.Run(buy, type, 5000); });
  }
  for (const CurrencyType type : {CurrencyType::none, CurrencyType::premium, CurrencyType::money})
    Expect({}, [&] { phone.Run(take, type, 1); });
  // The 7 given above cover this. Spending a scratch or a spin leaves a history row but no
  // analytics event.
  Expect({{{"scratch", -1}}, {"take_scratch 1 x"}}, [&] { phone.Run([] { Me().TakeScratch(1, "x"); }); });
  Expect({{{"spin", -1}}, {"take_spin 1 x"}}, [&] { phone.Run([] { Me().TakeSpin(1, "x"); }); });
}

}  // namespace
}  // namespace lumen::test
