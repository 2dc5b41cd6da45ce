#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/player.h"
#include "platform/math/vector.h"

namespace lumen {

// One game between two seats; also `GameManager::Match`. The seats and `cueball` are never null.
struct Match {
  using Stage = MatchStage;
  using State = MatchReport;

  // A report with the text that the tournament chart shows for it.
  struct MatchState {
    State state = State::downTo8;
    std::string message{};
  };

  static std::shared_ptr<Match> FromJson(std::string_view json);
  Json ToJson() const;

  // Compares the id, the players and the progress of play; not the winner, the clocks or the rack.
  bool operator==(const Match& other) const;

  // Somebody is seated.
  bool IsActive() const;
  // Both are seated and nobody has won.
  bool IsReady() const;
  bool IsPlaying() const { return isStarted && winner == TurnType::none; }
  std::shared_ptr<Player> CurrentPlayer() const { return turn == TurnType::player1 ? player1 : player2; }
  std::shared_ptr<CueParameters> CurrentCue() const { return CurrentPlayer()->profile->data.cue; }
  // Null while the game is undecided.
  std::shared_ptr<Player> GetWinner() const;
  void SetWinner(TurnType seat) { winner = seat; }
  bool IsMyMatch(const std::shared_ptr<Profile>& profile) const;
  // That player's seat, then the other. Whoever is not `player1` counts as `player2`.
  std::array<std::shared_ptr<Player>, 2> WhoAmI(const std::shared_ptr<Profile>& profile) const;
  // Tells the rest of the room; nothing in practice.
  void Report(State report) const;

  int index = -1;  // In the room's matches.
  Stage stage = Stage::quarter;
  int id = 0;
  TurnType turn = TurnType::none;
  TurnType winner = TurnType::none;
  Keelson::FP turnTime;  // The shooter's seconds left.
  bool isStarted = false;
  bool isBreak = false;          // The break has been made.
  bool isShooted = false;        // A shot was taken in this match.
  bool isSetTargetball = false;  // The groups are assigned.
  bool allowPlaying = false;
  bool shot = false;                // A shot was taken in this turn.
  bool playerDisconnected = false;  // The opponent dropped and may come back.
  bool isRematch = false;
  bool isTimeout = false;
  bool isFirstShot = false;
  bool isChallenged = false;
  int round = 0;  // Turns begun.
  int breakRound = 0;
  int selectedPocketIndex = 0;  // -1 for none, once a turn has set it.
  int nineBallTarget = 0;       // The lowest ball on the table.
  Pitok lastRoundPitok = Pitok::none;
  std::shared_ptr<Player> player1 = std::make_shared<Player>();
  std::shared_ptr<Player> player2 = std::make_shared<Player>();
  std::vector<Vector2> ballStartPoses;
  std::vector<std::shared_ptr<BallData>> lastBallsInPocket;  // Potted by the last shot.
  std::shared_ptr<BallData> cueball = std::make_shared<BallData>();
  std::function<void(int matchId, TurnType turn, State state)> reportListener;
  float matchTime = 0;
};

DECLARE_JSON_CODEC(Match);

}  // namespace lumen
