#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match/match_kinds.h"
#include "support/phone.h"

namespace lumen::test {

// Plays on one phone through its real controls. Get one from `MatchTest`; `player->` is its `Phone`.
//
// Balls go by their numbers, 0 being the cue ball. Points are the table's, and pockets count from 0 along the
// top row and then the bottom row. Every gesture and shot first waits for this player's turn. A shot returns
// as soon as the cue ball is struck; `MatchTest::RunUntilTurnEnds` sees it out.
class ScriptedPlayer {
 public:
  using Layout = std::map<int, Vector2>;

  static constexpr float kFullPower = 0.95f;
  static constexpr int kTopSidePocket = 1;

  // There is no opponent in practice.
  ScriptedPlayer(World& world, Phone& phone, Phone* opponent = nullptr)
      : world_(&world), phone_(&phone), opponent_(opponent) {}

  Phone& phone() const { return *phone_; }
  Phone* operator->() const { return phone_; }

  // ---- What this phone knows

  // A line for each ball of the game: its fixed-point position bit for bit, or its pocket, owner and place in
  // the order of potting. Two phones at rest must agree on it.
  std::string RawTable() const;
  Layout BallsOnTable() const;
  // In the order in which they dropped.
  std::vector<int> PottedBalls() const;
  // The balls that the shooter may hit first, lowest first.
  std::vector<int> LegalTargets() const;
  bool IsMyTurn() const;
  // A turn has begun, whoever's it is, and no shot is under way.
  bool IsBetweenShots() const;
  bool HasBallInHand() const;
  bool IsGameOver() const;
  int Round() const;
  Pitok LastFoul() const;
  Vector2 OnScreen(Vector2 tablePoint) const;

  // ---- Gestures

  void WaitForTurn();
  // By a tap, so the option "tap to aim" must be on.
  void AimAt(Vector2 point);
  // From -1 to 1 each way: (0, 1) is full follow, (0, -1) full draw, (0, -0.15) stun.
  void SetSpin(Vector2 offset);
  void CallPocket(int pocket);
  void PlaceCueBall(Vector2 point);
  // Pulls the slider and holds it; `player->Release()` lets go.
  void PullBack(float power);
  // Calls `pocket` first if the mode demands a call that is still missing. So do all the shots below.
  void Shoot(float power, int pocket = kTopSidePocket);

  // ---- Honest shots, on the table as it lies

  void Break(float power = kFullPower);
  // Tries the easiest pot, or else just hits a legal ball. It uses a ball in hand.
  void PlayBestShot();
  // The foul `noCollide`: barely moves the cue ball. The quickest way to hand the table over.
  void MissEverything();

  // ---- Sure shots. They first lay the table out on both phones, so both must be running and connected.

  // Puts balls that are in play on these points.
  void Arrange(const Layout& layout);
  // Hits that ball first and pots it. Up to five `others` drop into the other pockets, before it does.
  void Pot(int ball, int pocket = kTopSidePocket, const std::vector<int>& others = {});
  // Drives a ball, by default a legal one, to a cushion and pots nothing.
  void PlaySafe(std::optional<int> ball = std::nullopt);
  // Pots the cue ball without touching another ball. Up to five `others` drop too.
  void Scratch(const std::vector<int>& others = {});
  // Runs out from here, in at most three shots of 8-ball or one of 9-ball. Returns once the game is over.
  void Win();

 private:
  void CallPocketIfDue(int pocket);
  // Lays out `layout`, moves every other ball off the line from its cue ball to `target`, and shoots along
  // it.
  void PlayArranged(Layout layout, Vector2 target, float run, int pocket);

  World* world_;
  Phone* phone_;
  Phone* opponent_;
};

}  // namespace lumen::test
