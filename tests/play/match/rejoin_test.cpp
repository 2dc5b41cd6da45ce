#include "config/config.h"
#include "match/match_keys.h"
#include "platform/core/text.h"
#include "platform/host/preferences.h"
#include "platform/rooms/view.h"
#include "play/match/match_scenario.h"
#include "session/secure_store.h"

namespace lumen::test {
namespace {

class Rejoin : public MatchScenario {
 protected:
  void SetUp() override { AllowPhoneError("API : Post"); }

  // Breaks the connection, and returns once the game has noticed.
  void Drop(const ScriptedPlayer& player) {
    player->SeverRoomConnection();
    AwaitPage(player.phone(), UIState::startup, 2s);
  }
};

TEST_F(Rejoin, ReplaysTheShotInFlight) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  one.Run([] { Game().profile->name = "بهرام"; });
  auto [first, second] = StartMatch(one, other);
  first.Pot(3);
  RunUntilTurnEnds();
  // A reachability probe lost in the gap would keep the phone offline until the next one, which is too late.
  const size_t probes = second->Requests("/check/").size();
  RunUntil([&] { return second->Requests("/check/").size() > probes; });
  first.Break();
  second->CutOff(5.5s);
  first->WaitFor("your opponent disconnected please wait ...");
  AwaitReturn(second, first);

  EXPECT_EQ(second.Round(), 3);
  EXPECT_EQ(second->Run([] { return Game().Opponent()->profile->name; }), "بهرام");
  EXPECT_EQ(CoinsOf(second.phone()), kStartingCoins - 50) << "the fee is not taken again";
  ExpectPlayGoesOn(first, second);
}

// A desktop player switches windows often, and a minimised game leaves the room service.
TEST_F(Rejoin, APlayerBackFromTwentyFiveSecondsInTheBackgroundPlaysOn) {
  auto [first, second] = StartDuel();
  first.Break();
  RunUntilTurnEnds();
  second->Minimize();
  RunFor(25s);
  EXPECT_TRUE(first->Run([] { return Game().room->Match->IsPlaying(); }));
  second->Restore();
  AwaitReturn(second, first);
  EXPECT_EQ(CoinsOf(second.phone()), kStartingCoins - 50) << "the fee is not taken again";
  ExpectPlayGoesOn(first, second);
}

TEST_F(Rejoin, AShooterReplaysItsOwnShot) {
  auto [first, second] = StartDuel(kNineBall);
  first.Break();
  RunFor(0.3s);
  Drop(first);
  AwaitReturn(first, second);
  ExpectPlayGoesOn(first, second);
}

TEST_F(Rejoin, AShooterGetsBackTheBallInHandTheCallAndTheClock) {
  auto [first, second] = StartMatch(StartPlayer(), StartPlayer(), kCallEveryPocket);
  first.Pot(1);
  RunUntilTurnEnds();
  first.Pot(2);
  RunUntilTurnEnds();
  first.Scratch();
  RunUntilTurnEnds();
  RunFor(8s);
  Drop(second);
  first->WaitFor("your opponent connection is weak please wait ...");
  AwaitReturn(second, first);

  EXPECT_TRUE(second.HasBallInHand());
  EXPECT_NEAR(second->Run([] { return Game().room->Match->turnTime.AsFloat(); }), 22, 1.5);
  second.CallPocket(3);
  Drop(second);
  AwaitReturn(second, first);
  EXPECT_EQ(second->Run([] { return Game().room->Match->selectedPocketIndex; }), 3);
  ExpectPlayGoesOn(first, second);
}

TEST_F(Rejoin, TheOverallClockResumesFromTheShootersTime) {
  Phone& one = StartPlayer();
  Phone& other = StartPlayer();
  for (Phone* phone : {&one, &other})
    phone->Run([] { GameManager::Config().GetModeByName(kEightBall)->overallTime = 300; });
  auto [shooter, watcher] = StartMatch(one, other);
  RunFor(4s);
  const float left = shooter->Run([] { return Game().Me()->overallTime.AsFloat(); });
  ASSERT_LT(left, 297);

  // Nobody sends clocks to the shooter, so what the restore has set stays to be seen.
  Drop(shooter);
  AwaitReturn(shooter, watcher);
  EXPECT_NEAR(shooter->Run([] { return Game().netGameTimer.AsFloat(); }), left, 1);
  EXPECT_NEAR(shooter->Run([] { return Game().uiOverallTimer.AsFloat(); }), left, 2);
}

TEST_F(Rejoin, AShotPlayedWhileTheTableIsSetUpIsPlayedOnce) {
  auto [first, second] = StartDuel();
  first.PullBack(ScriptedPlayer::kFullPower);
  // Closing the game leaves the returning phone nothing of its old table.
  second->Close();
  second->Launch();
  second->WaitUntil([] { return Game().state == GameState::setupRoom; });
  first->Release();
  AwaitReturn(second, first);
  EXPECT_EQ(second.Round(), 2);
  ExpectPlayGoesOn(first, second);
}

// The system ends a game in the background while the shot rolls. Started again, it knows of the turn only
// what it stored. The shooter's line froze as the shot went, so the opponent never got it: the shooter still
// has it, and it is played. The opponent's stored copy of the shot is not its own to send.
class RejoinAfterARestart : public Rejoin, public testing::WithParamInterface<bool> {};

TEST_P(RejoinAfterARestart, AGameEndedMidShotPlaysTheShotOnce) {
  const bool isShooterEnded = GetParam();
  auto [shooter, watcher] = StartDuel();
  ScriptedPlayer& ended = isShooterEnded ? shooter : watcher;
  shooter.PullBack(ScriptedPlayer::kFullPower);
  if (isShooterEnded) shooter->CutOff();
  shooter->Release();
  RunFor(1s);
  ended->Minimize();
  ended->Kill();
  ended->Reconnect();
  ended->Launch();
  AwaitReturn(ended, isShooterEnded ? watcher : shooter);
  EXPECT_EQ(shooter.Round(), 2) << "the shot that the player saw roll is played, not taken back";
  ExpectPlayGoesOn(shooter, watcher);
}

INSTANTIATE_TEST_SUITE_P(Ended, RejoinAfterARestart, testing::Bool(),
                         [](const auto& info) { return info.param ? "TheShooters" : "TheOpponents"; });

TEST_F(Rejoin, ATimeOutWhileTheTableIsSetUpPassesTheTurnOnBothPhones) {
  auto [first, second] = StartDuel();
  first->WaitUntil([] { return Game().room->Match->turnTime < 1.5f; });
  Drop(second);
  AwaitPage(second.phone(), UIState::ingame);
  RunUntil([&] { return first.Round() == 2 && second.Round() == 2; }, 4s);
  EXPECT_EQ(second.LastFoul(), Pitok::timeout);
  ExpectPlayGoesOn(first, second);
}

TEST_F(Rejoin, APlayerWhoMissedATurnChangeCanHandTheNewTurnOver) {
  auto [first, second] = StartDuel();
  first.Pot(3);
  RunUntilTurnEnds();
  first->Run([] { Game().room->Match->turnTime = 0; });
  second->SetNetworkDelay(1s);
  first->WaitUntil([] { return Game().room->Match->round == 3; });
  ASSERT_EQ(second.Round(), 2);
  second->SetNetworkDelay(0s);
  Drop(second);
  AwaitReturn(second, first);
  Drop(first);
  AwaitReturn(first, second);
  EXPECT_EQ(first.Round(), 3);
  ExpectPlayGoesOn(first, second);
}

TEST_F(Rejoin, BothPlayersMayDropTogether) {
  auto [first, second] = StartDuel();
  for (const Seconds gap : {0.0s, 1.0s}) {
    const int round = first.Round();
    (first.IsMyTurn() ? first : second).PlayBestShot();
    RunFor(0.3s);
    second->SeverRoomConnection();
    RunFor(gap);
    Drop(first);
    AwaitReturn(first, second);
    EXPECT_EQ(first.Round(), round + 1);
  }
  ExpectPlayGoesOn(first, second);
}

TEST_F(Rejoin, APlayerAwayTooLongLoses) {
  auto [first, second] = StartDuel();
  first.Break();
  second->CutOff();
  first->WaitFor("your opponent disconnect the game", SeatKeptFor(first.phone()) + 10s);
  AwaitPage(first.phone(), UIState::gameResult);
  EXPECT_EQ(CoinsOf(first.phone()), kStartingCoins + 50);

  second->Reconnect();
  AwaitPage(second.phone(), UIState::mainmenu);
  RunFor(1s);
  EXPECT_TRUE(second->Sees("You were away too long and lost the match")) << "told of the loss";
  // Settled as a loss on this phone too.
  EXPECT_EQ(StandingOf(second.phone()), (Standing{.coins = kStartingCoins - 50, .xp = kEightBallLoseXp}));
}

TEST_F(Rejoin, ARequestWithoutAUsableAnswerEndsInTheMainMenu) {
  auto [first, second] = StartDuel();
  first->Run([] { Preferences::Remove(kLastIdleRoomKey); });
  Drop(second);
  second->WaitUntil([] { return Game().onReceiveLastState != nullptr; });
  first->Run([] {
    const auto answer = [](const std::string& room, std::string balls, std::string shot, int pocket) {
      Game().view->Call("OnReceiveLastState", Game().Opponent()->roomPlayer,
                        rooms::Bytes(room.begin(), room.end()), balls, shot, 20.f, pocket, std::string(), 0.f,
                        0.f, true);
    };
    const std::string room = CompactJson(Game().room->ToJson());
    answer("{", "[]", "", -1);
    answer(room, "{}", "", -1);
    answer(room, "[]", "{", -1);
    answer(room, "[]", "", 6);
    // The sender is not the opponent of this room.
    answer(ReplaceAll(room, '"' + Game().profile->client_id + '"', R"("77")"), "[]", "", -1);
  });
  RunFor(5s);
  EXPECT_EQ(PageOf(second.phone()), UIState::startup);
  AwaitPage(second.phone(), UIState::mainmenu, SeatKeptFor(second.phone()));
  AwaitPage(first.phone(), UIState::gameResult);
}

// Only the returning phone's own clock can say that it is too late; the staying one may claim anything.
TEST_F(Rejoin, AWinnerNamedBeforeTheSeatTimeIsOverEndsNothingEvenWithoutTheStoredMode) {
  auto [first, second] = StartDuel();
  first->Run([] {
    Game().lastIdleRoom->matches.at(0)->winner = Game().Me()->turn;
    Game().lastIdleRoom->mode->winXp = 1'000'000;
    SecureStore::SetText(kLastIdleRoomKey, CompactJson(Game().lastIdleRoom->ToJson()));
  });
  second->Run([] { Preferences::Remove("last_mode"); });
  Drop(second);
  AwaitReturn(second, first);
  EXPECT_EQ(WinnerOn(second.phone()), "");
  EXPECT_EQ(second->Run([] { return Game().room->mode->winXp; }),
            second->Run([] { return GameManager::Config().GetModeByName(kEightBall)->winXp; }));
  ExpectPlayGoesOn(first, second);
}

// The staying phone's answer carries the room's record, with the profiles in it, which the returning phone
// shows and stores: they are held to what a game sends, as the room's own record is.
TEST_F(Rejoin, TheRoomRecordOfTheAnswerIsHeldToWhatAGameSends) {
  auto [first, second] = StartDuel();
  first->Run([] {
    const Room& idle = *Game().lastIdleRoom;
    for (const auto& player : idle.players) {
      if (player->profile->client_id == Game().profile->client_id)
        player->profile->name = std::string(10, '\n') + "Eve" + std::string(60'000, 'e');
    }
    SecureStore::SetText(kLastIdleRoomKey, CompactJson(idle.ToJson()));
  });
  Drop(second);
  AwaitReturn(second, first);
  const auto names = second->Run([] {
    std::vector<std::string> shown;
    for (const auto& player : Game().room->players) shown.push_back(player->profile->name.value_or(""));
    for (const auto& match : Game().room->matches) {
      for (const auto& seat : {match->player1, match->player2})
        shown.push_back(seat->profile->name.value_or(""));
    }
    return shown;
  });
  EXPECT_THAT(names, ::testing::Contains("Eve" + std::string(29, 'e')));
  for (const std::string& name : names) EXPECT_LE(name.size(), 32u);
  ExpectPlayGoesOn(first, second);
}

}  // namespace
}  // namespace lumen::test
