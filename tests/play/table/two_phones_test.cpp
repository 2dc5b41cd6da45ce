/*
 * Plays matches between two simulated phones and checks that both hold the same table, foul and
 * contacts after each shot. Most scenarios set up a position, let the player on turn shoot, then
 * wait for the turn to end and compare. The jitter tests pair a slow phone with a fast one and
 * vary frame rates and delay while the balls roll. Lambdas handed to Run execute inside one phone,
 * where Table() and contactsAtRest belong to that phone; their results are returned and compared
 * outside.
 */
#include <limits>
#include <random>

#include "platform/rooms/view.h"
#include "platform/widgets/slider.h"
#include "play/table/table_test.h"
#include "session/secure_store.h"

namespace lumen::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Inside a phone: the contacts of each shot, as they stood when its balls came to rest.
std::vector<std::string> contactsAtRest;

// Adds one string per idle event, with a pair of fields for each ball in the order of the
// controller's list. Lists from two phones are equal only if the contacts of each recorded shot
// were.
void RecordContacts() {
  Table().onIdle.Add([] {
    std::string contacts;
    for (const Ref<Ball>& ball : Table().balls) {
      contacts +=
          fmt::format("{}/{} ", ball->ballData->firstBallCollisionNumber, ball->ballData->isCollideWithBound);
    }
    contactsAtRest.push_back(contacts);
  });
}

constexpr auto HasPowerSlider = [] { return Table().powerSlider->IsEnabled(); };

// Calls through the view directly, addressed to the opponent, so a test can pass arguments that
// the table's own controls would not produce.
template <class... Args>
void Send(const std::string& call, const Args&... arguments) {
  Table().view->Call(call, Game().Opponent()->roomPlayer, arguments...);
}

class TwoPhones : public MatchTest {
 protected:
  // Frames last about 42 ms on one phone and 7 ms on the other, so a result that leaned on frame
  // time would come out different. The recorders go in before the first shot; one added later
  // would leave its phone's list short.
  Players StartUnequalMatch(const std::string& mode) {
    Players players = StartMatch(mode, {.frameRate = 24}, {.frameRate = 144});
    for (const ScriptedPlayer& player : {players.first, players.second})
      player->Run([] { RecordContacts(); });
    return players;
  }

  // Sees a shot out while both phones stutter and the network's delay wanders, then compares the tables.
  void FinishWithJitter(const Players& players) {
    // Call this right after a shot, while its round is still the current one. The round number is
    // the signal: when the first phone moves on to another, the jitter stops.
    const auto& [one, other] = players;
    const int round = one.Round();
    // Bounds the loop if the round never changes; the checks below then still run after
    // RunUntilTurnEnds.
    const Seconds limit = Elapsed() + 30s;
    while (one.Round() == round && !one.IsGameOver() && Elapsed() < limit) {
      one->SetFrameRate(Between(6, 30));
      other->SetFrameRate(Between(100, 150));
      // Only the first phone's delay is varied. It is not reset below, so the last value drawn
      // carries over into the next shot.
      one->SetNetworkDelay(Between(0, 150) * 1ms);
      RunFor(Between(50, 400) * 1ms);
    }
    one->SetFrameRate(24);
    other->SetFrameRate(144);
    RunUntilTurnEnds();
    // The tables are compared as exact text, with no tolerance: a difference in the last digit
    // written fails.
    EXPECT_EQ(one.RawTable(), other.RawTable());
    // These lists grow throughout the test, so each call compares all the shots recorded so far
    // and not just the last.
    EXPECT_EQ(one->Run([] { return contactsAtRest; }), other->Run([] { return contactsAtRest; }));
    EXPECT_EQ(one.LastFoul(), other.LastFoul());
  }

  // Ask again before each shot, since a miss or a foul passes the turn to the other phone.
  static ScriptedPlayer Shooter(const Players& players) {
    return players.first.IsMyTurn() ? players.first : players.second;
  }

 private:
  // Both ends are included: Between(6, 30) takes the remainder by 25, which is 0 to 24, and adds
  // 6. The highest must not be below the lowest, as a range of zero would divide by zero.
  int Between(int lowest, int highest) {
    return lowest + static_cast<int>(random_() % (highest - lowest + 1));
  }

  // The seed is fixed and each test gets a new fixture, so a test draws the same jitter on each
  // run.
  std::minstd_rand random_{7};
};

TEST_F(TwoPhones, HoldTheSameTableAfterEveryKindOfSpin) {
  const Players players = StartUnequalMatch(kEightBall);
  Shooter(players).Break();
  FinishWithJitter(players);

  // The vertical offset alone separates draw from stun here: -1 counts as draw, while -0.15, also
  // below the centre, still counts as stun.
  const std::pair<Vector2, BallSpin> spins[] = {{{0, 1}, BallSpin::follow},
                                                {{0, -1}, BallSpin::draw},
                                                {{0, -0.15f}, BallSpin::stun},
                                                {{1, 0}, BallSpin::right},
                                                {{-1, 0}, BallSpin::left}};
  for (const auto& [offset, kind] : spins) {
    ScriptedPlayer shooter = Shooter(players);
    shooter.SetSpin(offset);
    // The target is looked up afresh because its place depends on how the shots before it left the
    // table.
    shooter.AimAt(shooter.BallsOnTable().at(shooter.LegalTargets().at(0)));
    shooter.Shoot(0.55f);
    FinishWithJitter(players);
    // The watcher must arrive at the same kind of spin as the shooter who set the offset.
    for (const ScriptedPlayer& player : {players.first, players.second})
      EXPECT_EQ(player->Run([] { return Table().lastShot.spin; }), kind);
  }
}

// A stripe drops a few steps either side of the half second for which pots go unrecorded, and a solid at
// once.
TEST_F(TwoPhones, AgreeOnTheOrderOfEarlyPots) {
  const Players players = StartUnequalMatch(kEightBall);
  for (const auto& [ball, power] : {std::pair(1, 0.9f), {2, 0.3f}, {3, 0.22f}, {4, 0.16f}}) {
    ScriptedPlayer shooter = Shooter(players);
    // The cue ball, the ball and the aim share the line x = 0, so the shot drives the ball
    // straight up to (0, 9). The second ball, 9 on the first pass and 12 on the last, waits far
    // off that line.
    shooter.Arrange({{0, {0, 3}}, {ball, {0, 6}}, {ball + 8, {-18.3f, -9.3f}}});
    // On a straight hit a stun shot stops the cue ball, so it does not follow the ball into the
    // pocket.
    shooter.SetSpin({0, -0.15f});
    shooter.AimAt({0, 9});
    shooter.Shoot(power);
    FinishWithJitter(players);
  }
  // Inside the half second the order is that of the numbers; after it, that of the drops.
  const std::vector<int> potted = players.first.PottedBalls();
  // Four shots with two balls each: 1 to 4 and 9 to 12.
  ASSERT_EQ(potted.size(), 8u);
  // At power 0.9 ball 1 comes before 9, as by number. At 0.16 ball 4 comes last, after 12, which
  // ordering by number could not give.
  EXPECT_EQ(potted.front(), 1);
  EXPECT_EQ(potted.back(), 4);
}

// One shot sinks both the cue ball and the 8 while their spots are occupied, so each has to be put
// down beside its spot, and at the same place on both phones.
TEST_F(TwoPhones, PutAScratchAndTheEightBackClearOfOtherBalls) {
  const Players players = StartUnequalMatch(kEightBall);
  auto [breaker, other] = players;
  // Both spots are taken: the rack's apex covers that of the 8.
  breaker.Arrange({{7, {0.2f, -0.1f}}});
  breaker.Scratch({8});
  FinishWithJitter(players);

  EXPECT_EQ(other.LastFoul(), Pitok::cueballPoclet);
  EXPECT_THAT(other.PottedBalls(), IsEmpty());
  // Centres must be a full unit apart, less a little for rounding.
  EXPECT_GE(GapToNearestBall(other, 0), 0.999f);
  EXPECT_GE(GapToNearestBall(other, 8), 0.999f);
  // The 7 lies about 0.22 from the origin, so a cue ball clear of it cannot be nearer than about
  // 0.78. It must still come down close by.
  EXPECT_LT(CueBall(other).Length(), 1.1f);
  EXPECT_TRUE(other.HasBallInHand());
  EXPECT_FALSE(breaker.HasBallInHand());

  // A further shot shows that play goes on from the restored position and that the phones still
  // agree.
  other.Break();
  FinishWithJitter(players);
}

TEST_F(TwoPhones, PutTheNineBackAndPlayOn) {
  const Players players = StartUnequalMatch(kNineBall);
  auto [breaker, other] = players;
  breaker.Scratch({9, 4});
  FinishWithJitter(players);
  EXPECT_EQ(breaker.LastFoul(), Pitok::cueballAndNinePocket);
  // Only the 9 returns to the table; the 4 that fell in the same shot stays down.
  EXPECT_THAT(breaker.PottedBalls(), ElementsAre(4));
  EXPECT_GE(GapToNearestBall(breaker, 9), 0.999f);

  other.Pot(9);
  FinishWithJitter(players);
  // Potted without a scratch, the 9 is reported under a value of its own. It comes back again and
  // the game goes on, so the breaker can still win it.
  EXPECT_EQ(breaker.LastFoul(), Pitok::ninePocket);
  EXPECT_GE(GapToNearestBall(breaker, 9), 0.999f);
  breaker.Win();
}

// The first phone is cut off while the second ends the turn, places the cue ball and shoots. On
// reconnecting, the first has to work through all of that in order.
TEST_F(TwoPhones, RestPlacementAndNextShotMayAllArriveInOneFrame) {
  auto [first, second] = StartMatch();
  second->SetNetworkDelay(300ms);
  first.Scratch({3});
  first->WaitUntil([] { return Table().isIdle && !Table().shot; });
  // Shorter than the 300 ms delay, so what the second phone sent at the end of the shot can still
  // be on its way when the line is cut.
  RunFor(0.1s);
  first->CutOff();
  second.MissEverything();
  RunFor(0.4s);
  // Proves the set-up: the first phone has heard nothing of the change of turn yet.
  ASSERT_EQ(first.Round(), 1);
  first->Reconnect();
  RunUntilTurnEnds();

  // The scratch was round 1 and the miss round 2.
  EXPECT_EQ(first.Round(), 3);
  EXPECT_EQ(first.LastFoul(), Pitok::noCollide);
  EXPECT_EQ(first.RawTable(), second.RawTable());
}

TEST_F(TwoPhones, ATimeOutInMidDragBeforeTheBreakPutsTheCueBallBack) {
  auto [first, second] = StartMatch(kEightBall, {.frameRate = 24}, {.frameRate = 24});
  const std::string racked = first.RawTable();
  first->Press(first.OnScreen(CueBall(first)));
  first->MoveTo(first.OnScreen({-14, 5}), 0.3s);
  // The finger stays down until the turn is lost. The release after it must not drop the ball
  // where the finger is.
  second.WaitForTurn();
  first->Release();
  RunUntilTurnEnds();

  EXPECT_EQ(first.RawTable(), racked);
  EXPECT_EQ(second.RawTable(), racked);
  EXPECT_FALSE(first.HasBallInHand());
  second.PlaceCueBall({5, -3});
  // Before the break the cue ball is kept behind a line: asked for x = 5, it still ends up left of
  // -8.9.
  EXPECT_LT(CueBall(second).x, -8.9f);
  second.Break();
  RunUntilTurnEnds();
  EXPECT_EQ(first.RawTable(), second.RawTable());
}

TEST_F(TwoPhones, PlayAWholeGameOfNineBall) {
  StartMatch(kNineBall, {.frameRate = 24}, {.frameRate = 40});
  PlayOut();
}

TEST_F(TwoPhones, PlayAWholeGameOfEightBallWithCalledPockets) {
  StartMatch(kCallEveryPocket, {.frameRate = 24}, {.frameRate = 30});
  PlayOut();
}

TEST_F(TwoPhones, TheWatcherSeesTheShootersDragAimSpinAndPower) {
  auto [shooter, watcher] = StartMatch();
  shooter->Press(shooter.OnScreen(CueBall(shooter)));
  shooter->MoveTo(shooter.OnScreen({-14, 5}), 0.3s);
  RunFor(0.6s);
  // In mid drag the watcher may trail by up to 0.1; after the release the positions have to match
  // almost exactly.
  EXPECT_LT(Distance(CueBall(watcher), Vector2{-14, 5}), 0.1f);
  shooter->Release();
  RunFor(0.2s);
  EXPECT_LT(Distance(CueBall(watcher), CueBall(shooter)), 1e-5f);

  shooter.AimAt({9, 0});
  shooter.SetSpin({-0.6f, 0.3f});
  shooter.PullBack(0.7f);
  RunFor(2s);
  const auto power = [] { return Table().power.AsFloat(); };
  const auto dot = [] { return Table().spinUiControlldot->transform().LocalPosition(); };
  EXPECT_NEAR(CueAngle(watcher), CueAngle(shooter), 0.05f);
  EXPECT_NEAR(watcher->Run(power), 0.7f, 0.01f);
  // Shows that the dot really moved. Otherwise the next check would also pass with both dots at
  // rest in the centre.
  EXPECT_LT(shooter->Run(dot).x, -50);
  EXPECT_LT(Distance(watcher->Run(dot), shooter->Run(dot)), 0.5f);
  EXPECT_FALSE(watcher->Run(HasPowerSlider));
  EXPECT_FALSE(watcher->CanTap("SpinButton"));
  watcher->Photograph("table/watcher");

  // The watcher's own touches change nothing.
  watcher->TapAt(watcher.OnScreen({-14, -5}));
  EXPECT_NEAR(CueAngle(watcher), CueAngle(shooter), 0.05f);
}

TEST_F(TwoPhones, NoShotIsPlayedBeforeItsPocketIsCalled) {
  auto [shooter, watcher] = StartMatch(kCallEveryPocket);
  shooter.Pot(1);
  shooter.Pot(2);
  RunUntilTurnEnds();
  RunFor(0.3s);
  const auto showsCue = [] { return Table().cue->object().IsActive(); };
  // Until the call is made the shooter has neither a cue nor a power slider.
  EXPECT_FALSE(shooter->Run(showsCue));
  EXPECT_FALSE(shooter->Run(HasPowerSlider));
  shooter->Photograph("table/pocket_call");

  watcher->Tap("PocketCall0");
  // The watcher's tap on a pocket does not count as the shooter's call.
  EXPECT_TRUE(shooter->Run([] { return Table().IsPocketCallMissing(); }));
  shooter.CallPocket(5);
  RunFor(0.4s);
  for (const ScriptedPlayer& player : {shooter, watcher}) {
    // Compares with the pocket object's name exactly as it is spelt there.
    EXPECT_EQ(player->Run([] { return Table().selectedPocket->name; }), "Pokect 5");
    EXPECT_TRUE(player->Shows("PocketCall5/Called"));
    EXPECT_TRUE(player->Run(showsCue));
  }
  watcher->Photograph("table/pocket_called");
  shooter.Pot(3, 5);
  RunUntilTurnEnds();
  EXPECT_EQ(watcher.LastFoul(), Pitok::none);
}

TEST_F(TwoPhones, ABallInAnotherPocketThanCalledIsNamedAsTheFoul) {
  auto [shooter, watcher] = StartMatch(kCallEveryPocket);
  shooter.Pot(1);
  shooter.Pot(2);
  RunUntilTurnEnds();
  shooter.CallPocket(5);
  RunFor(0.4s);
  shooter.Pot(3, 0);
  RunUntilTurnEnds();
  EXPECT_EQ(watcher.LastFoul(), Pitok::wrongPocket);
  // Each notice stays for two seconds, the foul's first.
  RunFor(0.5s);
  for (const ScriptedPlayer& player : {shooter, watcher}) EXPECT_TRUE(player->Sees("ball in wrong pocket"));
  watcher->Photograph("table/wrong_pocket");
  // About 2.7 s after the turn ended the first notice is over, and the second, due from 2 s to 4
  // s, is showing.
  RunFor(2.2s);
  for (const ScriptedPlayer& player : {shooter, watcher}) EXPECT_TRUE(player->Sees("have ball in hand"));
}

// Each call below is malformed or out of range in its own way. The watcher must ignore them all
// and still accept a sound one afterwards.
TEST_F(TwoPhones, BadCallsChangeNothing) {
  auto [shooter, watcher] = StartMatch();
  const std::string before = watcher.RawTable();
  shooter->Run([] {
    const Vector3 push{3, 0, 0};
    const Vector3 nowhere{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    Json noSuchBall = Table().cueBall->ToJson();
    // One past 15, the highest ball number in the rack.
    noSuchBall["ballData"]["ballNumber"] = 16;
    // Text that breaks off, no text, and well-formed text that names a ball there is not.
    for (const std::string& ball : {std::string("{"), std::string(), CompactJson(noSuchBall)})
      Send("ShotRpc", push, BallSpin::center, 0.f, ball, push, push, push, std::string(), std::string());
    // The pockets run from 0 to 5, so these lie just outside either end.
    for (const int pocket : {-1, 6}) Send("SetPocket", pocket);
    const std::vector<bool> flag{true};
    // Two balls but one position, then a position that is not a number, then an unknown ball.
    Send("OnPlayerMovePocketBalls", std::vector{1, 2}, std::vector{push}, flag, flag);
    Send("OnPlayerMovePocketBalls", std::vector{1}, std::vector{nowhere}, flag, flag);
    Send("OnPlayerMovePocketBalls", std::vector{99}, std::vector{push}, flag, flag);
    Send("OnDragEnd", nowhere);
    // Text where the call takes a number.
    Send("SetPocket", std::string("0"));
  });
  RunFor(1s);
  EXPECT_EQ(watcher.RawTable(), before);
  EXPECT_TRUE(watcher.IsBetweenShots());
  EXPECT_FALSE(watcher->Run([] { return static_cast<bool>(Table().selectedPocket); }));

  // A sound call is taken from the opponent, and from nobody else: here the sender hears it too.
  shooter->Run([] { Table().view->Call("SetPocket", rooms::Target::allViaServer, 2); });
  RunFor(0.2s);
  EXPECT_TRUE(watcher->Run([] { return static_cast<bool>(Table().selectedPocket); }));
  EXPECT_FALSE(shooter->Run([] { return static_cast<bool>(Table().selectedPocket); }));

  shooter.Break();
  RunUntilTurnEnds();
  EXPECT_EQ(watcher.RawTable(), shooter.RawTable());
}

TEST_F(TwoPhones, CountersFollowShotsAndNotTurnChanges) {
  auto [first, second] = StartMatch();
  const auto powerFlags = [] {
    return std::vector{PlayerController::IsMaxPowerAppled(), PlayerController::IsHalfPowerChecked()};
  };
  const auto counts = [] {
    return std::vector{PlayerController::PotedBall(), PlayerController::PotedBallOnBreak(),
                       PlayerController::PotedBallLegally(), Table().PotBallInRow};
  };
  first.Arrange({{0, {0, 2}}, {1, {0, 6}}});
  first.SetSpin({0, -0.19f});
  first.AimAt({0, 9});
  first.Shoot(ScriptedPlayer::kFullPower);
  // Read while the balls still roll: the saved shot exists only until the turn ends, and is empty
  // below.
  EXPECT_THAT(first->Run([] { return Table().LoadLastShot(); }), ::testing::HasSubstr("\"spin\":\"stun\""));
  RunUntilTurnEnds();
  // The flags describe the latest shot only: full power sets the first, and the next shot swaps
  // them.
  EXPECT_THAT(first->Run(powerFlags), ElementsAre(true, false));
  EXPECT_EQ(first->Run([] { return Table().LoadLastShot(); }), "");

  first.Pot(2, 1, {3});
  RunUntilTurnEnds();
  EXPECT_THAT(first->Run(powerFlags), ElementsAre(false, true));
  // Three balls fell in two shots: ball 1 on the first, then 2 and 3 together. That makes 3 in
  // all, 1 on the break and 2 counted as legal.
  EXPECT_THAT(first->Run(counts), ElementsAre(3, 1, 2, 2));
  EXPECT_THAT(second->Run(counts), ElementsAre(0, 0, 0, 0));

  first->Run([] {
    SecureStore::SetText("PotedBall", "many");
    // A stored counter that is not a number reads as zero.
    EXPECT_EQ(PlayerController::PotedBall(), 0);
  });
}

TEST_F(TwoPhones, ASnookerNeedsEveryTargetHiddenAndLastsOneTurn) {
  auto [first, second] = StartMatch();
  const auto isSnookered = [] { return Table().IsSnooker; };
  // These two shots clear 1 to 6, which leaves the 7 as the first player's only target, so one
  // ball in the way is enough to hide it.
  first.Pot(1, 1, {2, 3});
  first.Pot(4, 1, {5, 6});
  first.MissEverything();
  // All three lie on y = 0, with the 9 between the cue ball and the 7. The soft shot away from
  // them keeps the cue ball on that line.
  second.Arrange({{0, {-10, 0}}, {9, {-7, 0}}, {7, {-4, 0}}});
  second.AimAt({-18, 0});
  second.Shoot(0.03f);
  RunUntilTurnEnds();
  EXPECT_TRUE(first->Run(isSnookered));

  first.MissEverything();
  RunUntilTurnEnds();
  EXPECT_FALSE(first->Run(isSnookered));
  EXPECT_FALSE(second->Run(isSnookered));
}

}  // namespace
}  // namespace lumen::test
