/*
 * Judges a shot from the mode, the match record and the state of the table: what foul was made,
 * which group was won, who keeps the table and whether the game is over. Nothing here changes the
 * match; the answers are returned for the caller to apply. FindFoul and FindEnding split by rule
 * into an eight-ball and a nine-ball branch. Two lists of balls are used side by side: Potted
 * looks in the match's lastBallsInPocket, InPocket in the table's pocketed balls.
 */
#include "match/referee.h"

#include <fmt/core.h>

#include <algorithm>

#include "config/mode.h"

namespace lumen {
namespace {

constexpr char kNoContact[] = "cueball has no collid with any ball <pitok> in round :";
constexpr char kScratch[] = "cueball goes out <pitok> in round :";
constexpr char kNoCushion[] = "no ball has collide with bounds <pitok> in round :";

// One line of a rule book.
struct Rule {
  bool isBroken;
  Pitok kind;
  std::string reason{};
};

// The order of the list is the order of precedence, and no broken rule gives an empty Foul. All
// conditions and reasons are worked out before the search starts, so none may rely on an earlier
// one having held.
Referee::Foul FirstBroken(std::initializer_list<Rule> rules) {
  const auto broken = std::ranges::find_if(rules, &Rule::isBroken);
  return broken == rules.end() ? Referee::Foul() : Referee::Foul{broken->kind, broken->reason};
}

}  // namespace

bool IsPocketToBeCalled(const Mode& mode, const Match& match) {
  return (mode.pocketCallOnEight && match.CurrentPlayer()->targetBall == BallType::eight) ||
         (mode.pocketCallOnAll && match.isSetTargetball);
}

Referee::Referee(const Mode& mode, const Match& match, Table table)
    : mode_(mode), match_(match), table_(std::move(table)) {}

// The first potted ball alone decides, whatever follows it. If it is the cue ball or the 8, or if
// the cue ball is down at all, the groups stay open.
std::optional<BallType> Referee::GroupWon() const {
  if (match_.isSetTargetball || !match_.isBreak || match_.lastBallsInPocket.empty()) return std::nullopt;
  const BallData& first = *match_.lastBallsInPocket.front();
  if (first.ballNumber == kCueBall || first.ballNumber == kEight || InPocket(kCueBall)) return std::nullopt;
  return first.type;
}

Referee::Foul Referee::FindFoul() const {
  if (!match_.isStarted) return {};
  return IsNineBall() ? NineBallFoul() : EightBallFoul();
}

Referee::Foul Referee::EightBallFoul() const {
  const BallType target = match_.CurrentPlayer()->targetBall;
  const BallType touched = match_.cueball->firstBallCollisionType;
  // Touching nothing is left out here, since MissedEverything deals with it. While the target is
  // still none, the two rules built on this punish only a first contact with the 8.
  const bool isOffTarget = match_.shot && touched != BallType::none && touched != target;
  return FirstBroken({
      {match_.isBreak && Potted(kEight) && target != BallType::eight, Pitok::eightPocket,
       "eight goes to pocket befor set target <pitok> in round :"},
      {MissedEverything(), Pitok::noCollide, kNoContact},
      {InPocket(kCueBall) != nullptr, Pitok::cueballPoclet, kScratch},
      {MissedCalledPocket(), Pitok::wrongPocket, "no ball goes to selected pocket :"},
      {isOffTarget && target != BallType::none, Pitok::wrongCollide,
       fmt::format("cueball collide with : {} stead of : {} collide with wrong ball <pitok> in round :",
                   EnumName(touched), EnumName(target))},
      {isOffTarget && touched == BallType::eight, Pitok::wrongCollide,
       " cueball collide with wrong ball <pitok> in round :"},
      {MissedCushion(Potted(target)), Pitok::noBoundCollide, kNoCushion},
      {match_.isTimeout, Pitok::timeout},
  });
}

Referee::Foul Referee::NineBallFoul() const {
  const int target = match_.nineBallTarget;
  const int touched = match_.cueball->firstBallCollisionNumber;
  const bool hasContact = match_.cueball->isCollideWithBall;
  // With target 4, touching the 4 first and potting the 9 breaks no contact rule. Touching the 6
  // first and potting the 9 gives ninePocket, as that rule stands before wrongCollide.
  return FirstBroken({
      {MissedEverything(), Pitok::noCollide, kNoContact},
      {Potted(kNine) && Potted(kCueBall), Pitok::cueballAndNinePocket,
       "Cueball goes to pocket with Nine ball <pitok> in round :"},
      {(Potted(kNine) || Potted(kCueBall)) && InPocket(kCueBall), Pitok::cueballPoclet, kScratch},
      {Potted(kNine) && target != kNine && (match_.isBreak || hasContact) && touched != target,
       Pitok::ninePocket, "Nine ball goes to pocket <pitok> in round :"},
      {match_.shot && target != 0 && hasContact && touched != target, Pitok::wrongCollide,
       fmt::format("{}  {} cueball collide with ball <pitok> in round :", touched, target)},
      {MissedCushion(Potted(target) || Potted(kNine)), Pitok::noBoundCollide, kNoCushion},
      {match_.isTimeout, Pitok::timeout},
  });
}

bool Referee::MissedEverything() const {
  // A cue ball that touched nothing but fell into a pocket is left to the scratch rules.
  return match_.shot && !match_.cueball->isCollideWithBall && !InPocket(kCueBall);
}

bool Referee::MissedCalledPocket() const {
  if (!mode_.pocketCallOnAll || !match_.isSetTargetball || !table_.calledPocket) return false;
  const auto isAsCalled = [this](const std::shared_ptr<BallData>& ball) {
    return ball->owner == match_.CurrentPlayer()->turn && ball->pocketName == table_.calledPocket;
  };
  // One ball of the player's own in the called pocket is enough. A shot that potted nothing is not
  // a wrong pocket.
  return !match_.lastBallsInPocket.empty() && std::ranges::none_of(match_.lastBallsInPocket, isAsCalled);
}

// A touched cushion always satisfies the rule. Without one, potting the target excuses the shot
// once groups are set; before that, any potted ball does, provided the cue ball made contact.
bool Referee::MissedCushion(bool isTargetPotted) const {
  if (!match_.shot || table_.isCushionTouched) return false;
  if (match_.isSetTargetball) return !isTargetPotted;
  return match_.lastBallsInPocket.empty() || !match_.cueball->isCollideWithBall;
}

// A 9 potted on a foul goes back on the table.
Referee::BallRecords Referee::NineBallsScored() const {
  BallRecords scored = table_.pocketed;
  std::erase_if(scored, [this](const std::shared_ptr<BallData>& ball) {
    return ball->ballNumber == kCueBall || (ball->ballNumber == kNine && IsFoul());
  });
  return scored;
}

// The lowest number not yet scored: with 1, 2 and 4 down the target is 3. With 1 to 8 down and the
// 9 potted on a foul, it is still 9. If all nine are scored, the old target stays.
int Referee::NineBallTarget() const {
  const BallRecords scored = NineBallsScored();
  for (int number = 1; number <= kNine; ++number) {
    if (std::ranges::count(scored, number, &BallData::ballNumber) == 0) return number;
  }
  return match_.nineBallTarget;
}

std::optional<Referee::Ending> Referee::FindEnding() const {
  if (!match_.isBreak) return std::nullopt;
  return IsNineBall() ? NineBallEnding() : EightBallEnding();
}

std::optional<Referee::Ending> Referee::NineBallEnding() const {
  if (IsFoul()) return std::nullopt;
  for (const auto& player : {match_.player1, match_.player2}) {
    if (std::ranges::count(player->pocketballs, kNine) > 0)
      return Ending{EndGameCondition::nineIn, player->turn};
  }
  return std::nullopt;
}

std::optional<Referee::Ending> Referee::EightBallEnding() const {
  for (const auto& player : {match_.player1, match_.player2}) {
    // More balls than a group holds means that this player has gone past the group to the 8.
    if (player->pocketballs.size() > kGroupSize) return EndingOnEight(*player);
  }
  // An 8 that falls early ends the game only in a round later than the break: breakRound 1 and
  // round 2 qualify, breakRound 2 and round 2 do not.
  const bool isAfterBreak = match_.round >= 2 && match_.breakRound < match_.round;
  if (InPocket(kEight) && isAfterBreak) return Ending{EndGameCondition::eightBallIn, match_.turn};
  return std::nullopt;
}

Referee::Ending Referee::EndingOnEight(const Player& finisher) const {
  const BallData* eight = InPocket(kEight);
  const bool isCalled = (mode_.pocketCallOnEight || mode_.pocketCallOnAll) && table_.calledPocket;
  // Tested before the cue ball, so an 8 in the wrong pocket is reported as such even when the cue
  // ball went down too.
  if (isCalled && eight && eight->pocketName != table_.calledPocket)
    return {EndGameCondition::wrongPocketOnEight, finisher.turn};
  return {EndGameCondition::allBallsIn, InPocket(kCueBall) ? OtherSeat(finisher.turn) : finisher.turn};
}

bool Referee::KeepsTable(BallType target) const {
  if (IsFoul() || match_.lastBallsInPocket.empty()) return false;
  // In eight-ball with groups set, potting only the opponent's balls gives up the table; before
  // that, any potted ball keeps it.
  return IsNineBall() || !match_.isSetTargetball || Potted(target);
}

bool Referee::IsNineBall() const { return mode_.rule == GameRules::nine; }

bool Referee::Potted(int number) const {
  return std::ranges::count(match_.lastBallsInPocket, number, &BallData::ballNumber) > 0;
}

bool Referee::Potted(BallType type) const {
  return std::ranges::count(match_.lastBallsInPocket, type, &BallData::type) > 0;
}

// Null when the ball is not down. The pointer belongs to the table's list and is valid only as
// long as that is.
const BallData* Referee::InPocket(int number) const {
  const auto found = std::ranges::find(table_.pocketed, number, &BallData::ballNumber);
  return found == table_.pocketed.end() ? nullptr : found->get();
}

}  // namespace lumen
