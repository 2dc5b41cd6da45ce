/*
 * Plays practice games by hand and checks what each control does to the shot: aim, power, spin,
 * the ball in hand and the guide line. A ScriptedPlayer turns points on the table into touches and
 * reads the table's state back from the phone. Most scenarios follow one turn: place or aim, then
 * shoot, then wait for the turn to end before looking at the balls. The last ones leave a game
 * halfway and restore a stored table.
 */
#include "economy/cue_parameters.h"
#include "match/hud.h"
#include "play/table/table_test.h"
#include "scenes/table/table_plan.h"
#include "support/lobby.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

using ::testing::ElementsAre;

class ShotControls : public MatchTest {};

// The match is already running, so its HUD is told along with the option.
void SwitchRulerOn(const ScriptedPlayer& player) {
  player->Run([] {
    Game().options.ruler = true;
    UIManager::instance->hud->SetActivateRuler(true);
  });
}

TEST_F(ShotControls, AimByTapDragAndRuler) {
  ScriptedPlayer player = StartPractice();
  player.AimAt(CueBall(player) + DirectionAt(30));
  EXPECT_NEAR(CueAngle(player), 30, 0.05f);

  // A sweep turns the cue its way, by no more than the finger's angle, and does not end as a tap.
  const Vector2 ball = CueBall(player);
  // Seen from the cue ball, the finger goes from atan(-4 / 8) = -26.6 to +26.6 degrees, a turn of
  // about 53. From 30 the cue may therefore reach at most 84.
  player->DragAt(player.OnScreen(ball + Vector2{8, -4}), player.OnScreen(ball + Vector2{8, 4}), 0.3s);
  const float swept = CueAngle(player);
  EXPECT_GT(swept, 35);
  EXPECT_LT(swept, 30 + 54);

  SwitchRulerOn(player);
  player->Drag("Ruler", {0, 100});
  // Dragging the ruler by 100 turns the cue by only one degree, which is what makes it fit for
  // fine aiming.
  EXPECT_NEAR(CueAngle(player) - swept, 1, 0.15f);

  const float beforeTaps = CueAngle(player);
  // Taps on the controls must not fall through to the table and aim the cue; with tapToAim off, a
  // tap on the table itself does nothing either.
  player->Tap("Ruler");
  player->Tap("PowerControl");
  player->Run([] { Game().options.tapToAim = false; });
  player->TapAt(player.OnScreen({0, -5}));
  // Exactly equal, and still in round 1, so the tap on the power control played no shot.
  EXPECT_EQ(CueAngle(player), beforeTaps);
  EXPECT_EQ(player.Round(), 1);
}

TEST_F(ShotControls, PushingTheSliderBackPlaysNothingAndFreesTheAim) {
  ScriptedPlayer player = StartPractice();
  SwitchRulerOn(player);
  player.AimAt({9, 1});
  player.PullBack(0.5f);
  EXPECT_NEAR(player->Run([] { return Table().power.AsFloat(); }), 0.5f, 0.01f);
  // While the cue is drawn back the aim is locked, so a moving finger can't spoil it.
  EXPECT_FALSE(player->Run([] { return Table().allowCueRotate; }));
  player->Photograph("table/pulled_back");

  // Back to where the slider starts, then released, which cancels the shot instead of playing it.
  player->MoveTo({46, 700}, 0.1s);
  player->Release();
  EXPECT_TRUE(player.IsBetweenShots());
  player.AimAt(CueBall(player) + DirectionAt(-45));
  EXPECT_NEAR(CueAngle(player), -45, 0.05f);
}

TEST_F(ShotControls, TheSpinPadChoosesEachKindOfSpin) {
  ScriptedPlayer player = StartPractice();
  const auto chosen = [&] {
    // Kind and power are read in a single call, so they belong to the same moment.
    return player->Run([] { return std::pair(Table().spin, Table().spinPower.AsFloat()); });
  };
  const float cueSpin = player->Run([] { return Game().room->Match->CurrentCue()->Spin().AsFloat(); });
  // Offsets run from -1 to 1 across the pad, and -1.6 is held to the edge, giving full spin. The
  // larger part decides the kind: (0.5, 0.2) is right, not follow. A little below the centre is
  // stun, whose power of 0.725 doesn't depend on the cue. A power of -1 means that it is not
  // checked.
  const struct {
    Vector2 offset;
    BallSpin kind;
    float power;
  } cases[] = {{{0, 1}, BallSpin::follow, cueSpin},   {{0, -0.6f}, BallSpin::draw, 0.52f * cueSpin},
               {{0, -0.15f}, BallSpin::stun, 0.725f}, {{0.5f, 0.2f}, BallSpin::right, 0.45f * cueSpin},
               {{-1.6f, 0}, BallSpin::left, cueSpin}, {{0.05f, 0}, BallSpin::center, -1}};
  for (const auto& [offset, kind, power] : cases) {
    player.SetSpin(offset);
    EXPECT_EQ(chosen().first, kind);
    if (power >= 0) {
      EXPECT_NEAR(chosen().second, power, 0.02f) << EnumName(kind);
    }
  }

  player.SetSpin({0.4f, 0.7f});
  player->Tap("SpinButton");
  RunFor(0.3s);
  player->Photograph("table/spin_en");
  SetLanguage(player.phone(), Languege::fa);
  RunFor(0.1s);
  player->Photograph("table/spin_fa");
  player->TapAt({200, 300});

  // Too soft a shot takes no spin, and the next turn starts from the centre.
  player.MissEverything();
  EXPECT_EQ(player->Run([] { return Table().lastShot.spin; }), BallSpin::center);
  RunUntilTurnEnds();
  EXPECT_EQ(chosen().first, BallSpin::center);
}

TEST_F(ShotControls, TheBallInHandKeepsToItsAreaAndPushesNothing) {
  ScriptedPlayer player = StartPractice();
  player->WaitFor("Hand");
  player->Photograph("table/in_hand");
  player.PlaceCueBall({5, 4});
  // At the start the ball in hand may not pass the head string, so x is held there although 5 was
  // asked for, while y is kept.
  EXPECT_NEAR(CueBall(player).x, table_plan::kHeadString, 0.05f);
  EXPECT_NEAR(CueBall(player).y, 4, 0.05f);

  player.MissEverything();
  RunUntilTurnEnds();
  // The rest depends on a ball in hand won by this foul, so the test ends here without it.
  ASSERT_EQ(player.LastFoul(), Pitok::noCollide);
  ScriptedPlayer::Layout rack = player.BallsOnTable();
  player->Press(player.OnScreen(CueBall(player)));
  // Into the middle of the rack, the worst place to drop a ball. The cue ball has to stop beside
  // the others and not push in among them.
  player->MoveTo(player.OnScreen(table_plan::RackCentre()), 0.5s);
  RunFor(0.3s);
  EXPECT_TRUE(player->Run([] { return Table().dragCamera->IsActive(); }));
  EXPECT_GE(GapToNearestBall(player, 0), 0.99f);
  player->Photograph("table/dragging");
  // Far beyond the head string: after the foul the whole table is open, unlike at the start.
  player->MoveTo(player.OnScreen({16, 0}), 0.3s);
  RunFor(0.3s);
  player->Release();

  EXPECT_LT(Distance(CueBall(player), Vector2{16, 0}), 0.05f);
  // Only the cue ball's entry is replaced, so the comparison shows that the other balls are
  // exactly where they were.
  rack[0] = CueBall(player);
  EXPECT_EQ(player.BallsOnTable(), rack);
  EXPECT_FALSE(player->Run([] { return Table().dragCamera->IsActive(); }));
}

TEST_F(ShotControls, TheGuideLineShowsWhatMayBeHitFirst) {
  ScriptedPlayer player = StartPractice();
  // From the cue ball at x = -10, the three balls stand apart at x = -5, each in clear view. The
  // point (-18, 1) lies on the other side, where there is nothing but the cushion.
  const ScriptedPlayer::Layout fan{{0, {-10, 0}}, {1, {-5, 4}}, {8, {-5, 0}}, {9, {-5, -4}}};
  // For a solid, the 8, a stripe and a cushion.
  const auto verdicts = [&] {
    // Laid out anew each time, because the potting between the two calls moves the balls.
    player.Arrange(fan);
    std::vector<bool> allowed;
    for (const Vector2 point : {fan.at(1), fan.at(8), fan.at(9), Vector2{-18, 1}}) {
      player.AimAt(point);
      allowed.push_back(player->Run([] { return Table().aimAllowObject->IsActive(); }));
    }
    return allowed;
  };
  // Before the groups are settled a solid or a stripe may be hit first, but not the 8. A line that
  // ends at a cushion is not marked as forbidden.
  EXPECT_THAT(verdicts(), ElementsAre(true, false, true, true));

  // Potting solids gives the player that group, so the stripe is refused from now on.
  player.Pot(2);
  player.Pot(3);
  EXPECT_THAT(verdicts(), ElementsAre(true, false, false, true));

  // On a half-ball hit the object ball leaves at 30 degrees, and the cue ball square to it.
  player.Arrange({{0, {-10, 0}}, {1, {-5, 0.5f}}, {8, {-5, 6}}});
  // The shot runs along y = 0 and the 1 lies half a ball's width above it: asin(0.5 / 1) = 30
  // degrees. The cue ball leaves at 30 - 90 = -60.
  player.AimAt({0, 0});
  const auto [objectPath, cuePath] = player->Run([] {
    const auto at = [](const Ref<SceneObject>& object) { return object->transform().Position().XY(); };
    return std::pair(at(Table().aimTargetReflectHead) - at(Table().aimTargetReflectRoot),
                     at(Table().aimReflectHead) - at(Table().aimHead));
  });
  EXPECT_NEAR(AngleOf(objectPath), 30, 0.5f);
  EXPECT_NEAR(DeltaDegrees(0, AngleOf(cuePath)), -60, 0.5f);
  // The lines tell the speeds apart: at this angle the object ball takes cos 30 = 0.87 of the
  // speed and the cue ball sin 30 = 0.5.
  EXPECT_GT(objectPath.Length(), cuePath.Length());
  player->Photograph("table/guide_line");
}

TEST_F(ShotControls, APracticeGameRunsToItsEnd) {
  ScriptedPlayer player = StartPractice();
  player.Break();
  RunUntilTurnEnds();
  player->Photograph("table/after_break");
  player.Win();
  EXPECT_THAT(player.PottedBalls(), ::testing::Contains(8));
}

TEST_F(ShotControls, AGameLeftWhileBallsArePutBackDoesNotBlockTheNext) {
  ScriptedPlayer player = StartPractice();
  player.Scratch();
  // Leaving has to fall into the moment when the balls are being put back, so the flag is awaited
  // and the game is left by a direct call, with no menu in between.
  player->WaitUntil([] { return Table().isMovingBalls; });
  player->Run([] { Game().LeaveGame(); });
  player->WaitUntil([] { return UIManager::instance->state == UIState::mainmenu; });

  EnterMode(player.phone(), "Practice");
  AwaitPractice(player.phone()).Pot(1);
  RunUntilTurnEnds();
  // Only the 1: nothing from the game that was left has found its way into this one.
  EXPECT_THAT(player.PottedBalls(), ElementsAre(1));
}

TEST_F(ShotControls, RestoredBallsAreMatchedByTheirNumbers) {
  ScriptedPlayer player = StartPractice();
  player.Pot(5, 1, {3});
  RunUntilTurnEnds();
  const std::string before = player.RawTable();
  const Json stored = player->Run([] {
    // With the data of the 2 cleared, the stored list is one short of the 16 balls, so a ball's
    // place in it no longer tells its number.
    Table().GetBallByNumber(2)->ClearData();
    return Table().LoadBallsData(/*now=*/false);
  });
  ASSERT_EQ(stored.size(), 15u);

  // Disturbs the table, so that the restored layout can't match by having stayed in place.
  player.Arrange({{4, {0, -5}}, {15, {3, -5}}});
  player->Run([](Json balls) { Table().SetBallsData(balls); }, stored);
  // Restoring isn't finished when the call returns; this flag tells when the balls are back.
  player->WaitUntil([] { return Table().setBallsdata; });
  EXPECT_EQ(player.RawTable(), before);
  EXPECT_EQ(player->Run([] { return Table().inBalls.size(); }), 14u);
}

}  // namespace
}  // namespace lumen::test
