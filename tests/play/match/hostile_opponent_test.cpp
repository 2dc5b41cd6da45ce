// An opponent that does not play by the game: it sends what the table, the catalogue or its turn do not
// allow. Its own phone is the real game, which the tests make send those calls.

#include <limits>

#include "platform/rooms/view.h"
#include "play/match/match_scenario.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

PlayerController& Table() { return *Game().controller; }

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

using HostileOpponent = MatchScenario;

TEST_F(HostileOpponent, NothingItDoesOnThePlayersTurnIsPlayed) {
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

TEST_F(HostileOpponent, OnItsOwnTurnOnlyWhatACueAndTheTableCanGiveIsPlayed) {
  auto [opponent, player] = StartDuel();
  RunFor(0.5s);
  const std::string before = player.RawTable();
  opponent->Run([] {
    const Json cueBall = Table().cueBall->ToJson();
    Json eight = cueBall, potted = cueBall, offTable = cueBall;
    eight["ballData"]["ballNumber"] = 8;
    potted["ballData"]["isInPocket"] = true;
    offTable["position"]["x"] = 1000;
    for (const Json& record : {eight, potted, offTable}) SendShot({3, 0, 0}, 0, record);
    SendShot({1e6f, 0, 0}, 0, cueBall);
    SendShot({3, 0, 0}, 1e6f, cueBall);
    const size_t many = 15000;
    Send("OnPlayerMovePocketBalls", std::vector<int>(many, 0), std::vector<Vector3>(many, {2, 1, 0}),
         std::vector<bool>(many, true), std::vector<bool>(many, true));
    Send("OnDragEnd", Vector3{1000, 0, 0});
  });
  RunFor(2s);
  EXPECT_EQ(player.RawTable(), before);
  EXPECT_FALSE(player->Run([] { return HoldsAnythingOfTheOpponents(); }));

  opponent.PlayBestShot();
  RunUntilTurnEnds();
  EXPECT_EQ(player.RawTable(), opponent.RawTable());
}

}  // namespace
}  // namespace lumen::test
