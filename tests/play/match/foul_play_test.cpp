// An opponent that does not play by the game: it sends what the table, the catalogue or its turn do not
// allow. Its own phone is the real game, which the tests make send those calls.

#include <cmath>
#include <limits>

#include "config/config.h"
#include "match/tournament_manager.h"
#include "match/view_ids.h"
#include "platform/rooms/view.h"
#include "play/match/match_scenario.h"
#include "support/hostile_peer.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

PlayerController& Table() { return *Game().controller; }

// Of the cup of two.
constexpr int kCupFee = 100;
constexpr int kCupPrize = 170;

template <class... Args>
void Send(const std::string& call, const Args&... arguments) {
  Table().view->Call(call, Game().Opponent()->roomPlayer, arguments...);
}

void SendShot(Vector3 power, float spinPower, const Json& cueBall) {
  const Vector3 along{1, 0, 0};
  Send("ShotRpc", power, BallSpin::center, spinPower, CompactJson(cueBall), along, along, along,
       std::string(), std::string());
}

// Whatever is left unplayed from the opponent's side.
bool HoldsAnythingOfTheOpponents() {
  return Table().dragCueball || Table().isWaitingForShot || static_cast<bool>(Table().selectedPocket);
}

// On the sender's own turn: shots of cue balls that are no cue ball or stand nowhere on the bed, of powers
// and spins that no cue gives, a placement of far too many balls and a cue ball dragged off the table.
void SendWhatNoCueGives() {
  const Json cueBall = Table().cueBall->ToJson();
  Json eight = cueBall, potted = cueBall, offTable = cueBall, onTheRail = cueBall;
  eight["ballData"]["ballNumber"] = 8;
  potted["ballData"]["isInPocket"] = true;
  offTable["position"]["x"] = 1000;
  onTheRail["position"]["y"] = 10.2;
  for (const Json& record : {eight, potted, offTable, onTheRail}) SendShot({3, 0, 0}, 0, record);
  SendShot({1e6f, 0, 0}, 0, cueBall);
  SendShot({3, std::numeric_limits<float>::infinity(), 0}, 0, cueBall);
  SendShot({3, 0, 0}, std::numeric_limits<float>::quiet_NaN(), cueBall);
  SendShot({3, 0, 0}, 1e6f, cueBall);
  const size_t many = 15000;
  Send("OnPlayerMovePocketBalls", std::vector<int>(many, 0), std::vector<Vector3>(many, {2, 1, 0}),
       std::vector<bool>(many, true), std::vector<bool>(many, true));
  Send("OnDragEnd", Vector3{1000, 0, 0});
}

class FoulPlay : public MatchScenario {
 protected:
  // The peer leaves, the player wins by it, and after a restart that win is all that it has, in a game that
  // is still itself.
  void ExpectWinKeptAsThePeerLeaves(Phone& victim, HostilePeer& peer, std::uintmax_t settingsBefore) {
    peer.Self().Run([] { Game().QuitRoom(); });
    AwaitPage(victim, UIState::gameResult);
    EXPECT_EQ(WinnerOn(victim), IdOf(victim));
    victim.WaitUntil([] { return !GameManager::VerifyMatchInProgress(); });
    const Standing won = StandingOf(victim);
    EXPECT_EQ(won.coins, kStartingCoins + 50);
    EXPECT_EQ(won.wins, 1);
    LogInAgain(victim);
    EXPECT_EQ(StandingOf(victim), won);
    EXPECT_LT(ResidentBytes(victim), kMostResidentBytes);
    EXPECT_LT(StoredSettingsBytes(victim), settingsBefore + (1 << 20));
  }
};

TEST_F(FoulPlay, NothingItDoesOnThePlayersTurnIsPlayed) {
  auto [player, opponent] = StartDuel();
  RunFor(0.5s);
  const std::string before = player.RawTable();
  opponent->Run([] {
    SendShot({3, 0, 0}, 0, Table().cueBall->ToJson());
    Send("DragCueball", true);
    Send("OnDragEnd", Vector3{2, 1, 0});
    Send("OnPlayerMovePocketBalls", std::vector{0}, std::vector{Vector3{2, 1, 0}}, std::vector{true},
         std::vector{true});
    Send("SetPocket", 2);
  });
  RunFor(2s);
  EXPECT_EQ(player.RawTable(), before);
  EXPECT_TRUE(player.IsMyTurn());
  EXPECT_FALSE(player->Run([] { return HoldsAnythingOfTheOpponents(); }));

  player.Break();
  RunUntilTurnEnds();
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
}

// Sent while the player's balls roll, a drag would be ready for the moment that the foul hands the table
// over.
TEST_F(FoulPlay, WhatItSendsWhileThePlayersShotRollsIsNotKeptForItsTurn) {
  auto [player, opponent] = StartDuel();
  player.MissEverything();
  opponent->Run([] {
    Send("DragCueball", true);
    Send("OnDragEnd", Vector3{2, 1, 0});
    Send("DragCueball", false);
  });
  RunUntilTurnEnds();
  ASSERT_TRUE(opponent.HasBallInHand());
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
  opponent.PlayBestShot();
  RunUntilTurnEnds();
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
}

TEST_F(FoulPlay, OnItsOwnTurnOnlyWhatACueAndTheTableCanGiveIsPlayed) {
  auto [opponent, player] = StartDuel();
  RunFor(0.5s);
  const std::string before = player.RawTable();
  opponent->Run([] { SendWhatNoCueGives(); });
  RunFor(2s);
  EXPECT_EQ(player.RawTable(), before);
  EXPECT_FALSE(player->Run([] { return HoldsAnythingOfTheOpponents(); }));

  opponent.PlayBestShot();
  RunUntilTurnEnds();
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
}

// The same from an opponent that is no game at all, which the player then beats.
TEST_F(FoulPlay, APeerOutOfTurnLeavesThePlayerWholeAndItsWinKept) {
  Phone& victim = StartPlayer();
  HostilePeer peer(*this);
  const std::uintmax_t settingsBefore = StoredSettingsBytes(victim);
  auto [player, opponent] = StartMatch(victim, peer.Self());
  RunFor(0.5s);
  const std::string before = player.RawTable();
  SlowestFrame(victim);

  peer.Self().Run([] {
    SendShot({3, 0, 0}, 0, Table().cueBall->ToJson());
    const size_t many = 15000;
    Send("OnPlayerMovePocketBalls", std::vector<int>(many, 0), std::vector<Vector3>(many, {2, 1, 0}),
         std::vector<bool>(many, true), std::vector<bool>(many, true));
  });
  peer.Call("DragCueball", {true}, kPlayerControllerView);
  peer.Call("OnDragEnd", {{{"v3", {2, 1, 0}}}}, kPlayerControllerView);
  peer.Call("SetPocket", {2}, kPlayerControllerView);
  peer.Call("ReceiveRealtimeData", {-100000.0, -100000.0}, kGameManagerView);
  peer.Call("SetWinner", {0, IdOf(peer.Self())}, kTournamentView);
  RunFor(1s);
  EXPECT_EQ(player.RawTable(), before);
  EXPECT_FALSE(victim.Run([] { return HoldsAnythingOfTheOpponents(); }));
  EXPECT_EQ(WinnerOn(victim), "");
  EXPECT_LT(SlowestFrame(victim), 0.25s);

  player.Break();
  RunUntilTurnEnds();
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
  ExpectWinKeptAsThePeerLeaves(victim, peer, settingsBefore);
}

// And on its own turn, where only its real shot is played.
TEST_F(FoulPlay, APeerOnItsOwnTurnHasOnlyWhatACueCanGivePlayed) {
  Phone& victim = StartPlayer();
  HostilePeer peer(*this);
  const std::uintmax_t settingsBefore = StoredSettingsBytes(victim);
  auto [opponent, player] = StartMatch(peer.Self(), victim);
  RunFor(0.5s);
  const std::string before = player.RawTable();
  SlowestFrame(victim);

  peer.Self().Run([] { SendWhatNoCueGives(); });
  RunFor(2s);
  EXPECT_EQ(player.RawTable(), before);
  EXPECT_FALSE(victim.Run([] { return HoldsAnythingOfTheOpponents(); }));
  EXPECT_LT(SlowestFrame(victim), 0.25s);

  opponent.PlayBestShot();
  RunUntilTurnEnds();
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
  ExpectWinKeptAsThePeerLeaves(victim, peer, settingsBefore);
}

// The opponent stays in the room and keeps its connection, but neither shoots nor sends its clock.
TEST_F(FoulPlay, ASilentOpponentsTurnRunsOutAndThePlayerPlaysOn) {
  auto [opponent, player] = StartDuel();
  opponent->Run([] { Game().StopSendData(); });
  player.WaitForTurn();
  player->Photograph("match/silent_opponent_timed_out");
  EXPECT_EQ(player.LastFoul(), Pitok::timeout);
  EXPECT_EQ(opponent.LastFoul(), Pitok::timeout);
  EXPECT_EQ(player.RawTable(), opponent.RawTable());

  player.PlayBestShot();
  RunUntilTurnEnds();
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
}

// The opponent's frames stall for four seconds at a time, too short for the room service to drop it. Its
// clock still counts the seconds that passed, as the player's count of its turn does, so its own clock ends
// its turn, and it has no shot left to play once the player has given up on it.
TEST_F(FoulPlay, AnOpponentWhoseFramesStallRunsOutOfTimeAsThePlayerCountsIt) {
  auto [opponent, player] = StartDuel();
  player->Run([] { Log::SetEnabled(true); });
  for (int stall = 0; stall < 8; ++stall) {
    opponent->Stall(4s);
    RunFor(4s);
  }
  RunUntil([&] { return !opponent.IsMyTurn() || player.IsMyTurn(); });
  if (opponent.IsMyTurn()) {
    opponent.PlayBestShot();
    RunUntilTurnEnds();
  }
  player.WaitForTurn();
  EXPECT_EQ(player->CountLogLines("The opponent has played nothing in its turn"), 0);
  EXPECT_EQ(player.LastFoul(), Pitok::timeout);
  EXPECT_EQ(opponent.LastFoul(), Pitok::timeout);
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
}

TEST_F(FoulPlay, ARoomWithRulesOfItsOwnIsLeftBeforeTheFee) {
  Phone& creator = StartPlayer();
  Phone& player = StartPlayer();
  // The search compares neither of these.
  creator.Run([] {
    Mode& mode = *GameManager::Config().GetModeByName(kEightBall);
    mode.turnTime = -100000;
    mode.winXp = std::numeric_limits<int>::max();
  });
  SearchInTurn({&creator, &player}, kEightBall);
  AwaitPage(player, UIState::mainmenu);
  EXPECT_FALSE(player.Run([] { return Game().IsInRoom(); }));
  EXPECT_EQ(CoinsOf(player), kStartingCoins);
  LogInAgain(player);
  EXPECT_EQ(StandingOf(player), Standing{});
}

std::vector<Vector2>& Rack(Room& room) { return room.matches.at(0)->ballStartPoses; }

struct RoomChange {
  const char* what;
  void (*change)(Room& room);
  bool isPlayable;
};

const std::vector<RoomChange> kRoomChanges = {
    {"none", [](Room&) {}, true},
    {"the creator's rank", [](Room& room) { room.mode->rank += 3; }, true},
    {"a turn time", [](Room& room) { room.mode->turnTime = -100000; }, false},
    {"a prize", [](Room& room) { room.mode->firstPrize *= 10; }, false},
    {"practice", [](Room& room) { room.mode->isPractice = true; }, false},
    {"a mode of no catalogue", [](Room& room) { room.mode->name = "Nowhere"; }, false},
    {"all balls on one spot", [](Room& room) { Rack(room).assign(Rack(room).size(), Rack(room).front()); },
     false},
    {"a ball off the table", [](Room& room) { Rack(room).front().x += 40; }, false},
    {"a ball nowhere", [](Room& room) { Rack(room).front().y = std::numeric_limits<float>::quiet_NaN(); },
     false},
    {"a ball short", [](Room& room) { Rack(room).pop_back(); }, false},
    {"a match too many", [](Room& room) { room.matches.push_back(room.matches.front()); }, false},
};

TEST_F(FoulPlay, OnlyARecordOfThisCatalogueWithRacksOfThisTableIsPlayable) {
  Phone& phone = StartPlayer();
  phone.Run([] { Game().SetMode(GameManager::Config().GetModeByName(kEightBall)->Copy()); });
  for (size_t index = 0; index < kRoomChanges.size(); ++index) {
    SCOPED_TRACE(kRoomChanges[index].what);
    const bool isPlayable = phone.Run(
        [](size_t at) {
          const std::shared_ptr<Room> room = Room::FromJson(CompactJson(Game().room->ToJson()));
          kRoomChanges[at].change(*room);
          return Game().IsPlayable(*room);
        },
        index);
    EXPECT_EQ(isPlayable, kRoomChanges[index].isPlayable);
  }
}

TEST_F(FoulPlay, ACupResultClaimedBeforeItsMatchIsPlayedEndsNothing) {
  Phone& player = StartPlayer();
  Phone& opponent = StartPlayer();
  SearchInTurn({&player, &opponent}, "Duel Cup");
  for (Phone* phone : {&player, &opponent}) AwaitPage(*phone, UIState::ingame);
  opponent.Run([] { Game().tour->AnnounceWin(Game().room->Match->index); });
  RunFor(1s);
  EXPECT_EQ(WinnerOn(player), "");
  EXPECT_TRUE(player.Run([] { return Game().room->Match->IsPlaying(); }));

  Forfeit(opponent);
  AwaitPage(player, UIState::gameResult);
  EXPECT_EQ(WinnerOn(player), IdOf(player));
  player.WaitUntil([] { return !GameManager::VerifyMatchInProgress(); });
  EXPECT_EQ(CoinsOf(player), kStartingCoins - kCupFee + kCupPrize);
}

}  // namespace
}  // namespace lumen::test
