#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/match.h"

namespace lumen {

struct Mode;

// The rules of 8-ball and 9-ball. Both phones judge every shot on their own, so a verdict depends on nothing
// but the mode, the match record and the table at rest. It changes none of them.
class Referee {
 public:
  using BallRecords = std::vector<std::shared_ptr<BallData>>;

  static constexpr int kCueBall = 0;
  static constexpr int kEight = 8;
  static constexpr int kNine = 9;
  static constexpr size_t kGroupSize = 7;

  // What the match record does not say of the table.
  struct Table {
    BallRecords pocketed;           // By any shot, in the order of dropping.
    bool isCushionTouched = false;  // In this shot, by a ball that is still on the table.
    std::optional<std::string> calledPocket;
  };

  struct Foul {
    Pitok kind = Pitok::none;
    std::string reason{};  // For the log; it may be empty.
  };

  // The arguments of `GameManager::EndGame`.
  struct Ending {
    EndGameCondition condition;
    TurnType seat;
  };

  Referee(const Mode& mode, const Match& match, Table table);

  // The group that the shot gives its shooter, if it decides the groups.
  std::optional<BallType> GroupWon() const;
  // Ask before the shot is registered as the break.
  Foul FindFoul() const;

  // The rest is asked once the foul is in the record.

  // 9-ball: the potted balls that count, and the ball to hit next.
  BallRecords NineBallsScored() const;
  int NineBallTarget() const;
  // Ask after the balls are credited.
  std::optional<Ending> FindEnding() const;
  // `target` is the shooter's before the balls were credited.
  bool KeepsTable(BallType target) const;

 private:
  Foul EightBallFoul() const;
  Foul NineBallFoul() const;
  bool MissedEverything() const;
  bool MissedCalledPocket() const;
  bool MissedCushion(bool isTargetPotted) const;
  std::optional<Ending> EightBallEnding() const;
  Ending EndingOnEight(const Player& finisher) const;
  std::optional<Ending> NineBallEnding() const;

  bool IsNineBall() const;
  bool IsFoul() const { return match_.lastRoundPitok != Pitok::none; }
  // By this shot.
  bool Potted(int number) const;
  bool Potted(BallType type) const;
  // Null while that ball is on the table.
  const BallData* InPocket(int number) const;

  const Mode& mode_;
  const Match& match_;
  Table table_;
};

// Whether the shooter is offered the pockets to call.
bool IsPocketToBeCalled(const Mode& mode, const Match& match);

// The other seat of `player1` is `player2`; of anything else it is `player1`.
inline TurnType OtherSeat(TurnType seat) {
  return seat == TurnType::player1 ? TurnType::player2 : TurnType::player1;
}

}  // namespace lumen
