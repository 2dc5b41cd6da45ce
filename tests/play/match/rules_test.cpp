// Each case writes a shot's outcome into the balls' records and has the real game judge it.

#include <algorithm>

#include "config/config.h"
#include "match/referee.h"
#include "play/match/match_scenario.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

using enum Pitok;
using Balls = std::vector<int>;
using End = EndGameCondition;

// Serves both for a shot that touches no ball and for a pocket that was not called, so it must
// stay outside the ball numbers, which begin at 0 with the cue ball, and outside the pocket
// indexes.
constexpr int kNothing = -1;
// Every ball drops into this pocket.
constexpr int kPocket = 2;
// Only ever called, never dropped into, so a call for it always names the wrong pocket.
constexpr int kOtherPocket = 4;
// In 8-ball this is the shooter's whole group. A 9-ball case uses it for balls 1 to 7, which
// leaves the 8 and the 9 on the table.
const Balls kAllSolids = {1, 2, 3, 4, 5, 6, 7};

// Rack turns this into two flags of the mode: onEight sets the first, onAll sets both.
enum class Call { never, onEight, onAll };
enum class Then { shootsAgain, passes, wins, loses };

// The game before the shot. The shooter has potted whatever is down.
struct Position {
  GameRules rule = GameRules::eight;
  // When false, Reach returns at once and the fields hasSolids, down and called have no effect.
  bool isBroken = true;
  bool hasSolids = false;
  Balls down{};
  Call call = Call::never;
  int called = kNothing;
};

// Most cases fill this by position: {2, {9}, false} touches the 2 first, pots the 9 and reaches no
// cushion.
struct Shot {
  // Left at kNothing, the cue ball's collision record is not written at all, which is how a shot
  // without contact is made.
  int touches = kNothing;
  // In the order of dropping, with 0 for the cue ball. The order counts: {9, 2} on an open table
  // gives the shooter the stripes.
  Balls pots{};
  bool hitsCushion = true;
  bool isTimeout = false;
};

// The two optional fields are checked only where a case gives them. Cases that need one name their
// fields, so that end can be skipped.
struct Verdict {
  Pitok foul;
  Then then;
  End end = End::none;
  std::optional<BallType> target{};  // The shooter's, afterwards.
  std::optional<int> lowestBall{};
};

struct Case {
  const char* name;
  Position before;
  Shot shot;
  Verdict verdict;
};

using enum Then;

const Position kBreak{.isBroken = false};
const Position kOpen{};
// With the 1 already down, potting 2 to 7 completes the group.
const Position kSolids{.hasSolids = true, .down = {1}};
const Position kOnEight{.hasSolids = true, .down = kAllSolids};
const Position kNineBreak{.rule = GameRules::nine, .isBroken = false};

// Takes the position by value, so the shared constants stay as they are.
Position Calling(Position position, Call call, int pocket) {
  position.call = call;
  position.called = pocket;
  return position;
}

// The break counts as played, since isBroken keeps its default. Nine({1}) makes the 2 the lowest
// ball, so touching the 2 and potting the 9 wins, while the same shot after Nine() is a foul.
Position Nine(Balls down = {}) { return {.rule = GameRules::nine, .down = std::move(down)}; }

// Each case starts from a fresh rack, so none depends on its neighbours and a new one can go
// anywhere. Where a target or lowest ball is left out, the case makes no claim about it.
const std::vector<Case> kCases = {
    {"a dry break", kBreak, {1}, {none, passes}},
    {"a break assigns no group",
     kBreak,
     {1, {3}},
     {.foul = none, .then = shootsAgain, .target = BallType::none}},
    {"the 8 on the break", kBreak, {1, {8}}, {none, shootsAgain}},
    {"a scratch on the break", kBreak, {1, {0}}, {cueballPoclet, passes}},
    {"the first ball down decides",
     kOpen,
     {9, {9, 2}},
     {.foul = none, .then = shootsAgain, .target = BallType::strip}},
    {"a foul may assign groups",
     kOpen,
     {8, {9}},
     {.foul = wrongCollide, .then = passes, .target = BallType::strip}},
    {"a scratch assigns none",
     kOpen,
     {2, {2, 0}},
     {.foul = cueballPoclet, .then = passes, .target = BallType::none}},
    {"the 8 first on an open table", kOpen, {8}, {wrongCollide, passes}},
    {"no cushion on an open table", kOpen, {2, {}, false}, {noBoundCollide, passes}},
    {"no contact", kSolids, {}, {noCollide, passes}},
    {"straight into a pocket", kSolids, {kNothing, {0}}, {cueballPoclet, passes}},
    {"the other group first", kSolids, {9, {2}}, {wrongCollide, passes}},
    {"no cushion", kSolids, {2, {}, false}, {noBoundCollide, passes}},
    {"an own pot needs no cushion", kSolids, {2, {2}, false}, {none, shootsAgain}},
    {"the opponent's pot does", kSolids, {2, {9}, false}, {noBoundCollide, passes}},
    {"one of each group", kSolids, {2, {9, 2}}, {none, shootsAgain}},
    {"only the opponent's", kSolids, {2, {9}}, {none, passes}},
    {"a time-out", kSolids, {.hitsCushion = false, .isTimeout = true}, {timeout, passes}},
    {"the last of the group",
     kSolids,
     {2, {2, 3, 4, 5, 6, 7}},
     {.foul = none, .then = shootsAgain, .target = BallType::eight}},
    {"the 8 too early", kSolids, {2, {8}}, {eightPocket, loses, End::eightBallIn}},
    {"the 8 with the last of the group",
     kSolids,
     {2, {2, 3, 4, 5, 6, 7, 8}},
     {eightPocket, loses, End::eightBallIn}},
    {"a stripe first when on the 8", kOnEight, {9}, {wrongCollide, passes}},
    {"the 8 last", kOnEight, {8, {8}}, {none, wins, End::allBallsIn}},
    {"the 8 with a scratch", kOnEight, {8, {8, 0}}, {cueballPoclet, loses, End::allBallsIn}},
    {"the 8 with another foul", kOnEight, {9, {8}}, {wrongCollide, wins, End::allBallsIn}},

    {"the 8 as called", Calling(kOnEight, Call::onEight, kPocket), {8, {8}}, {none, wins, End::allBallsIn}},
    {"the 8 elsewhere",
     Calling(kOnEight, Call::onEight, kOtherPocket),
     {8, {8}},
     {none, loses, End::wrongPocketOnEight}},
    {"a ball as called", Calling(kSolids, Call::onAll, kPocket), {2, {2}}, {none, shootsAgain}},
    {"a ball elsewhere", Calling(kSolids, Call::onAll, kOtherPocket), {2, {2}}, {wrongPocket, passes}},
    {"a called miss", Calling(kSolids, Call::onAll, kOtherPocket), {2}, {none, passes}},
    {"the 8 elsewhere, calling all",
     Calling(kOnEight, Call::onAll, kOtherPocket),
     {8, {8}},
     {wrongPocket, loses, End::wrongPocketOnEight}},

    {"the 9 on the break", kNineBreak, {1, {9}}, {none, wins, End::nineIn}},
    {"the 9 and a scratch on the break", kNineBreak, {1, {9, 0}}, {cueballAndNinePocket, passes}},
    {"the 9 after the wrong ball", Nine(), {2, {9}}, {ninePocket, passes}},
    {"the 9 in a combination", Nine({1}), {2, {9}}, {none, wins, End::nineIn}},
    {"the last ball with a scratch",
     Nine({1, 2, 3, 4, 5, 6, 7, 8}),
     {9, {9, 0}},
     {cueballAndNinePocket, passes}},
    {"the last two with a scratch",
     Nine(kAllSolids),
     {8, {8, 9, 0}},
     {.foul = cueballAndNinePocket, .then = passes, .lowestBall = 9}},
    {"any pot keeps the table",
     Nine({1, 2, 3}),
     {4, {5}},
     {.foul = none, .then = shootsAgain, .lowestBall = 4}},
    {"the lowest ball moves on",
     Nine({1, 3}),
     {2, {2}, false},
     {.foul = none, .then = shootsAgain, .lowestBall = 4}},
    {"another pot excuses no cushion", Nine(), {1, {5}, false}, {noBoundCollide, passes}},
    {"the wrong ball of 9-ball", Nine(), {2}, {wrongCollide, passes}},
    {"no contact in 9-ball", Nine(), {}, {noCollide, passes}},
    {"a scratch in 9-ball", Nine(), {1, {0}}, {cueballPoclet, passes}},
    {"a miss in 9-ball", Nine(), {1}, {none, passes}},
    {"a time-out in 9-ball", Nine(), {.hitsCushion = false, .isTimeout = true}, {timeout, passes}},
};

// Only asks for the practice game. The caller has to wait until it is up before Judge may use the
// room and the controller.
void Rack(const Position& position) {
  // The rule and the call flags are set on a copy, or one case's settings would stay in the
  // configuration for the next.
  const std::shared_ptr<Mode> mode = GameManager::Config().GetModeByName("Practice")->Copy();
  mode->rule = position.rule;
  mode->pocketCallOnEight = position.call != Call::never;
  mode->pocketCallOnAll = position.call == Call::onAll;
  GameManager::ClearPendingVerification();
  Game().QuitRoom();
  Game().SetMode(mode);
  Game().StartPractice();
}

// Puts balls down one at a time and lets the table take note after each, so that the order of the
// numbers becomes the order of the pots.
void Drop(const Balls& numbers) {
  PlayerController& table = *Game().controller;
  for (const int number : numbers) {
    const Ref<Ball> ball = table.GetBallByNumber(number);
    ball->pocket = table.pockets[kPocket];
    ball->ballData->pocketName = ball->pocket->name;
    table.CalculateBallsBehaviour();
  }
}

// Brings a fresh rack to the position before the shot, without playing a shot for it.
void Reach(const Position& position) {
  Match& match = *Game().room->Match;
  if (!position.isBroken) return;
  match.isBreak = match.isShooted = true;
  // The break keeps the old round number and the match moves on: from round 1, breakRound becomes
  // 1 and round 2.
  match.breakRound = match.round++;
  if (position.hasSolids) Game().SetTargetBall(match.turn, BallType::solid);
  Drop(position.down);
  Game().SetScore();
  // The balls dropped for the position must not pass for pots of the shot that follows.
  Game().controller->lastBallsInPocket.clear();
  if (position.called != kNothing) Game().controller->SetPocket(position.called);
}

// The records have to be complete before CheckTurn, which does the judging. A time-out skips only
// the start of the shot.
void Play(const Shot& shot) {
  PlayerController& table = *Game().controller;
  if (!shot.isTimeout) Game().OnPlayerShot(false);
  Game().room->Match->isTimeout = shot.isTimeout;
  if (shot.touches != kNothing) {
    BallData& cueBall = *table.cueBall->ballData;
    cueBall.isCollideWithBall = true;
    cueBall.firstBallCollisionNumber = shot.touches;
    cueBall.firstBallCollisionType = table.GetBallByNumber(shot.touches)->type;
  }
  Drop(shot.pots);
  // One ball's contact is enough to stand for the whole shot's cushion. It is written in either
  // case, so a false value is explicit too.
  table.inBalls.back()->ballData->isCollideWithBound = shot.hitsCushion;
  Game().UpdateRoomData();
  Game().CheckTurn(false);
}

// The winner is looked at first, because whose turn it is says nothing once the match is decided.
Then WhatFollows(const Match& match, TurnType shooter) {
  if (match.winner != TurnType::none) return match.winner == shooter ? wins : loses;
  return match.turn == shooter ? shootsAgain : passes;
}

void Judge(const Case& given) {
  SCOPED_TRACE(given.name);
  const Match& match = *Game().room->Match;
  // Fetched before the shot, as the current player may be the other one afterwards.
  const std::shared_ptr<Player> shooter = match.CurrentPlayer();
  Reach(given.before);
  Play(given.shot);

  const Verdict& expected = given.verdict;
  // Compared by name, so that a failure prints the foul and not a number.
  EXPECT_EQ(EnumName(match.lastRoundPitok), EnumName(expected.foul));
  EXPECT_EQ(WhatFollows(match, shooter->turn), expected.then);
  EXPECT_EQ(EnumName(GameManager::LastGameoverCondition()), EnumName(expected.end));
  // Without an expected value the field is compared with itself, which holds.
  EXPECT_EQ(shooter->targetBall, expected.target.value_or(shooter->targetBall));
  EXPECT_EQ(match.nineBallTarget, expected.lowestBall.value_or(match.nineBallTarget));
  // A 9 that counted without winning would win at the next legal shot.
  if (Game().IsNineBall()) {
    // Checked both ways: a winning shot must have the 9 among the shooter's balls, and any other
    // must not, even if the 9 dropped.
    EXPECT_EQ(std::ranges::count(shooter->pocketballs, Referee::kNine) > 0, expected.then == wins);
  }
}

using Rules = MatchScenario;

// One phone plays all the cases. Racking and judging are separate calls because the practice game
// has to come up between them, and the case travels as an index because the lambdas capture
// nothing.
TEST_F(Rules, EveryFoulAndEveryEndOnTheTable) {
  Phone& phone = StartPlayer();
  for (size_t index = 0; index < kCases.size(); ++index) {
    phone.Run([](size_t at) { Rack(kCases[at].before); }, index);
    AwaitPractice(phone);
    phone.Run([](size_t at) { Judge(kCases[at]); }, index);
  }
}

}  // namespace
}  // namespace lumen::test
