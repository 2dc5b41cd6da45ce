/*
 * Plays shots on a table rig and checks what balls record about contacts, how potted ones travel
 * to the tray and what survives saving or a further shot. Tests about contacts advance the rig
 * step by step, to look at the moment of impact. Those about the tray also run frames, since balls
 * need time to get there and to close up after one is taken back.
 */
#include "table/ball.h"

#include <gmock/gmock.h>

#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "match/room.h"
#include "platform/core/json.h"
#include "scenes/table/table_plan.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "support/scene_test.h"
#include "support/table_rig.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

using namespace table_plan;
using Keelson::KSVector2;
using testing::ElementsAre;

class BallTest : public SceneTest {
 protected:
  // As if the ball had rolled onto a pocket's sensor in the last world step.
  void Pot(int number, int pocket = 1) {
    // Both are needed: the body is put at the pocket's middle, and `pocketTemp` names the pocket
    // as the sensor would have done. The step after them then acts on it.
    table.ball(number).tr2D->SetPosition({kPockets[pocket].centre.x, kPockets[pocket].centre.y});
    table.ball(number).pocketTemp = table.controller().pockets[pocket];
    table.Step();
  }

  std::vector<int> Tray() const {
    std::vector<int> numbers;
    for (const OutRow& slot : table.controller().outRow) {
      if (!slot.ball) continue;
      // A slot can have its ball assigned before the ball arrives, so reading the tray also checks
      // that each ball lies exactly on its slot.
      EXPECT_EQ(slot.ball->transform().Position(), slot.pos->transform().Position());
      numbers.push_back(slot.ball->ballData->ballNumber);
    }
    return numbers;
  }

  void PutBack(int number) {
    table.ball(number).Init();
    table.ball(number).ClearPocket();
  }

  TableRig table;
};

TEST_F(BallTest, IsRestoredFromItsJsonAndRefusesAnythingElse) {
  table.Lay({{3, {1.1f, -2.3f}}});
  Ball& ball = table.ball(3);
  ball.ballData->owner = TurnType::player2;
  const Json saved = ball.ToJson();
  // Moved away from the saved place, so that a refused text shows by the ball staying at (9, 4)
  // and the accepted one by its return.
  table.Lay({{3, {9, 4}}});

  const auto with = [&](const char* path, const Json& value) {
    Json changed = saved;
    changed[Json::json_pointer(path)] = value;
    return CompactJson(changed);
  };
  // The texts fail in different ways: broken syntax, an array in place of an object, text where a
  // number belongs, a number far out of range, and a ball number past 15.
  for (const std::string& text : {std::string("{"), std::string("[]"), with("/position/x", "left"),
                                  with("/rotation", 1e300), with("/ballData/ballNumber", 16)}) {
    EXPECT_FALSE(Ball::IsValidJson(text)) << text;
    ball.FromJson(text);
    EXPECT_EQ(table.PositionOf(3), (Vector2{9, 4}));
  }

  ball.FromJson(CompactJson(saved));
  EXPECT_EQ(ball.transform().Position(), Vector3(1.1f, -2.3f));
  EXPECT_EQ(ball.ballData->owner, TurnType::player2);
  EXPECT_TRUE(ball.rb2D->isKinematic());
}

TEST_F(BallTest, AStoredTextThatDoesNotParseIsNothingStored) {
  Ball& ball = table.ball(5);
  ball.SaveData();
  EXPECT_EQ(CompactJson(ball.LoadData(false)), CompactJson(ball.ToJson()));
  ball.ClearData();
  EXPECT_TRUE(ball.LoadData(false).is_null());
  SecureStore::SetText("Ball 5", "not a ball");
  EXPECT_TRUE(ball.LoadData(false).is_null());
}

TEST_F(BallTest, RecordsTheFirstContactsGroupOnlyOnceGroupsAreSetOrForTheEight) {
  struct Case {
    bool groupsSet;
    int number;
    BallType type;
  };
  // The room and the test share this one match, so the flag set in the loop is what the balls see.
  const auto match = GameManager::instance->room->Match = std::make_shared<Match>();
  // Before groups are set the 12 counts as no group while the 8 already counts as itself;
  // afterwards the 12 is recorded with its own group.
  for (const Case& each :
       {Case{false, 12, BallType::none}, {false, 8, BallType::eight}, {true, 12, BallType::strip}}) {
    match->isSetTargetball = each.groupsSet;
    // The cue ball glances off the first ball into the 2.
    table.Lay({{0, {0, 0}}, {each.number, {3, 0.8f}}, {2, {4.5f, -1.6f}}});
    table.Play({.power = 0.3f});
    EXPECT_EQ(table.ball(2).ballData->isCollideWithBall, true);
    EXPECT_EQ(table.ball(0).ballData->firstBallCollisionNumber, each.number);
    EXPECT_EQ(table.ball(0).ballData->firstBallCollisionType, each.type);
  }
}

TEST_F(BallTest, StunActsInThePhysicsStepOfTheContact) {
  // The centres are 1 apart at contact and 0.5 of that is sideways, which makes the sine of the
  // cut 0.5 and the cut 30 degrees.
  table.Lay({{0, {0, 0}}, {1, {4, 0.5f}}});
  table.Strike({.power = 0.5f, .spin = BallSpin::stun});
  float arriving = 0;
  // Ends with the step that first moves the 1, so `arriving` holds the cue ball's speed from just
  // before the impact. Only the engine and the cue ball's own update run, without the rest of a
  // frame.
  while (table.VelocityOf(1) == Vector2{}) {
    arriving = table.VelocityOf(0).Length();
    table.controller().UpdateEngine(/*force=*/true);
    table.ball(0).FixedUpdateMe();
  }
  // A 30 degree cut leaves half the speed, and the stun takes two thirds of that. No frame has ended.
  EXPECT_NEAR(table.VelocityOf(0).Length() / arriving, 1.0f / 6, 0.02f);
}

TEST_F(BallTest, TheAssistPushesABallThatThePromisedContactMissed) {
  table.Lay({{0, {0, 0}}, {1, {6, 0.99f}}});
  table.Strike({.power = 1});
  // The shot was aimed while the balls would overlap by 0.01. At 1.2 from the cue ball's way the
  // object ball is 0.2 clear of it, so any push it gets must come from the assist.
  table.ball(1).tr2D->SetPosition({6, 1.2f});
  for (int i = 0; i < 10; ++i) table.Step();
  EXPECT_GT(table.PositionOf(1).y, 1.2f);
  EXPECT_EQ(table.ball(0).ballData->firstBallCollisionNumber, 1);
  EXPECT_FALSE(table.ball(0).mustCollide);
}

// On a thin cut the contact point lies almost square to the cue ball's way from a few hundredths before the
// ghost ball: the assist must still wait for the cue ball to get there, and the ball then leaves on its own
// contact. A first shot without the object ball finds where a physics step leaves the cue ball.
TEST_F(BallTest, TheAssistWaitsForTheCueBallToReachTheGhostBall) {
  constexpr float kCut = 88;
  constexpr int kSteps = 3;
  const Stroke stroke{.degrees = 0, .power = 0.3f};
  const Vector2 start{-6, 0};
  table.Lay({{0, start}});
  table.Strike(stroke);
  for (int step = 0; step < kSteps; ++step) table.Step();
  // The cue ball's place after three steps, plus 0.02: the second shot is thereby caught just
  // short of the ghost ball, where an assist that came too early would show.
  const Vector2 ghost = table.PositionOf(0) + Vector2{0.02f, 0};
  const Vector2 objectBall = ghost + DirectionAt(kCut) * (2 * kBallRadius);

  table.Lay({{0, start}, {1, objectBall}});
  ASSERT_TRUE(table.Guide(0) && table.Guide(0)->object == &table.ball(1).object());
  table.Strike(stroke);
  for (int step = 0; step < kSteps; ++step) table.Step();
  // Confirms that the cue ball has not yet reached the ghost ball; otherwise the next check would
  // prove nothing.
  ASSERT_LT(Dot(table.PositionOf(0) - ghost, {1, 0}), 0);
  EXPECT_EQ(table.ball(0).ballData->firstBallCollisionNumber, 0);
  for (int step = 0; step < 20 && table.VelocityOf(1) == Vector2{}; ++step) table.Step();
  EXPECT_LT(std::abs(SignedAngle(DirectionAt(kCut), table.VelocityOf(1))), 0.5f);
  EXPECT_EQ(table.ball(0).ballData->firstBallCollisionNumber, 1);
}

TEST_F(BallTest, AShotLeavesNothingBehindForTheNext) {
  const auto replay = [&] {
    table.Lay({{0, {0, 7}}, {1, {3, 8.49f}}});
    table.Play({25, 0.2f});
    // These are the raw fixed-point positions, so the comparison below is exact and the smallest
    // leftover would break it.
    return std::pair(table.ball(0).tr2D->position(), table.ball(1).tr2D->position());
  };
  const auto fresh = replay();
  table.Lay({{0, {0, 0}}, {1, {2, 0}}});
  table.Strike({.power = 1, .spin = BallSpin::draw});
  // Breaks the shot off while the spin is still at work, so there is unfinished state that the
  // replay must not inherit.
  for (int i = 0; i < 5; ++i) table.Step();
  ASSERT_TRUE(table.ball(0).isOnSpin);
  EXPECT_EQ(replay(), fresh);
}

TEST_F(BallTest, APottedBodyIsParkedAtOnceAndStaysThereThroughARebuild) {
  table.Rack();
  Pot(4);
  const KSVector2 parking = table.controller().outKsPoses[4]->position();
  EXPECT_EQ(table.ball(4).tr2D->position(), parking);
  EXPECT_TRUE(table.ball(4).ballData->isIdle);
  RunFor(3);
  // Another shot builds the physics world anew, and the parked body must not return to the table
  // with it.
  table.Play({180, 0.1f});
  EXPECT_EQ(table.ball(4).tr2D->position(), parking);
  EXPECT_THAT(Tray(), ElementsAre(4));
}

TEST_F(BallTest, TheTrayFillsInOrderAtAnyFrameRateAndClosesAGap) {
  // One short frame and one long one, of 0.2 s, in which a ball covers much of its way at once.
  for (const double seconds : {1.0 / 144, 0.2}) {
    frameSeconds = seconds;
    table.Rack();
    for (const auto& [number, pocket] : {std::pair{3, 0}, {7, 2}, {1, 5}}) {
      Pot(number, pocket);
      table.Step();
    }
    // Dragging the cue ball meanwhile must not strand them.
    table.controller().dragCueball = true;
    RunFor(8);
    table.controller().dragCueball = false;
    EXPECT_THAT(Tray(), ElementsAre(3, 7, 1));

    PutBack(7);
    RunFor(1);
    EXPECT_THAT(Tray(), ElementsAre(3, 1));
    // The 1 has moved up from the third slot into the one that the 7 left.
    EXPECT_EQ(table.controller().outRow[1].ball, &table.ball(1));
  }
}

TEST_F(BallTest, ABallTakenBackOnItsWayToTheTrayBlocksNobody) {
  table.Rack();
  PutBack(0);  // Never potted.
  Pot(0);
  // Waits until the ball is really under way, then takes it back two frames later, in the middle
  // of its journey. The 6 must still reach the first slot.
  ASSERT_TRUE(RunUntil([&] { return !table.controller().ongoingoutBalls.empty(); }));
  RunFrames(2);
  PutBack(0);
  Pot(6);
  RunFor(4);
  EXPECT_FALSE(table.ball(0).ballData->isOut);
  PutBack(0);  // Its old slot is now another ball's.
  EXPECT_THAT(Tray(), ElementsAre(6));
}

TEST_F(BallTest, RestoredBallsLieInTheTrayAndCloseAGapToo) {
  table.Rack();
  // Puts the balls straight into their slots, as after a restore, without a pocket or a journey.
  table.ball(9).InitialToOut(table.controller().outRow[0].pos->transform().Position());
  table.ball(2).InitialToOut(table.controller().outRow[1].pos->transform().Position());
  table.Step();
  EXPECT_THAT(Tray(), ElementsAre(9, 2));
  PutBack(9);
  RunFor(0.3);
  EXPECT_THAT(Tray(), ElementsAre(2));
}

}  // namespace
}  // namespace lumen::test
