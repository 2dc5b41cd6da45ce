// The tuning of the table, the physics settings and the starter cue, taken together.

#include <gmock/gmock.h>

#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/physics2d/world.h"
#include "scenes/table/table_plan.h"
#include "support/scene_test.h"
#include "support/table_rig.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

using namespace table_plan;
using testing::AllOf;
using testing::Ge;
using testing::IsEmpty;
using testing::Le;

class PlaysLikePool : public SceneTest {
 protected:
  // Goes into the report of --gtest_output.
  static void Record(const std::string& name, float figure) { RecordProperty(name, std::to_string(figure)); }

  void StepUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 600 && !condition(); ++i) table.Step();
    ASSERT_TRUE(condition());
  }

  // The degrees between the object ball's guide line and the way it really leaves.
  float GuideError(float distance, float cut, float power) {
    const Vector2 ghost{10, 0};
    table.Lay({{0, ghost - Vector2{distance, 0}}, {1, ghost + DirectionAt(cut)}});
    const Vector3 promised = -table.Guide(0).value().normal;
    table.Strike({.power = power});
    StepUntil([&] { return table.VelocityOf(1) != Vector2{}; });
    return Angle(promised, table.VelocityOf(1));
  }

  float WorstGuideError(std::initializer_list<float> powers) {
    float worst = 0;
    for (const float power : powers) {
      for (const float cut : {0.0f, 15.0f, -30.0f, 45.0f}) {
        // The small differences move the contact about within a world step.
        for (const float distance : {1.0f, 1.01f, 1.02f, 1.03f, 8.0f, 25.0f, 25.01f, 25.02f, 25.03f})
          worst = std::max(worst, GuideError(distance, cut, power));
      }
    }
    return worst;
  }

  float RunOnEmptyTable(float power) {
    table.Lay({{0, kBreakSpot}});
    float run = 0;
    Vector2 last = kBreakSpot;
    table.Play({.power = power}, [&] {
      run += Distance(last, table.PositionOf(0));
      last = table.PositionOf(0);
    });
    return run;
  }

  // How far past the contact the cue ball stops, after a straight shot from 6 units at half power. The object
  // ball runs on into a corner pocket.
  float CarryAfterStraightShot(BallSpin spin) {
    const Vector2 along = DirectionAt(45);
    const Vector2 object = kPockets[2].centre - along * 16;
    table.Lay({{0, object - along * 6}, {1, object}});
    table.Play({45, 0.5f, spin});
    EXPECT_TRUE(table.IsPotted(1));
    return Dot(table.PositionOf(0) - (object - along), along);
  }

  Vector2 ReboundOffTopCushion(float degrees, BallSpin spin) {
    table.Lay({{0, {-12, 6}}});
    table.Strike({degrees, 0.5f, spin});
    StepUntil([&] { return table.ball(0).ballData->isCollideWithBound; });
    return table.VelocityOf(0);
  }

  TableRig table;
};

TEST_F(PlaysLikePool, TheGuideLineTellsTheTruth) {
  const float gentle = WorstGuideError({0.3f, 0.5f});
  const float hard = WorstGuideError({1});
  Record("degreesAtHalfPower", gentle);
  Record("degreesAtFullPower", hard);
  EXPECT_LE(gentle, 0.5f);
  EXPECT_LE(hard, 0.5f);
}

TEST_F(PlaysLikePool, TheGuideLineEndsOnTheTableInEveryDirection) {
  for (const Vector2 place : {Vector2{}, {17.495f, 8.495f}, {-0.3f, -8.495f}, {-17, 3}}) {
    table.Lay({{0, place}});
    for (float degrees = 0; degrees < 360; degrees += 0.25f) {
      const std::optional<CastHit> hit = table.Guide(degrees);
      ASSERT_TRUE(hit && kCloth.Contains(place + DirectionAt(degrees) * hit->distance))
          << place.x << ", " << place.y << " at " << degrees;
    }
  }
}

TEST_F(PlaysLikePool, PowerReachesFromANudgeToSeveralLengths) {
  const float lengths = RunOnEmptyTable(1) / kBed.width;
  const float nudge = RunOnEmptyTable(0.05f);
  Record("lengths", lengths);
  Record("nudge", nudge);
  Record("seconds", table.longestShot);
  EXPECT_THAT(lengths, AllOf(Ge(3.5f), Le(5)));
  EXPECT_THAT(nudge, AllOf(Ge(0.3f), Le(2)));
  EXPECT_LE(table.longestShot, 12);
}

TEST_F(PlaysLikePool, TheBreakSpreadsTheRack) {
  constexpr int kRacks = 30;
  int spread = 0;
  int potting = 0;
  int reachedCushion = 0;
  // How far the balls left on the table end from the rack, and how many of them cross into the other half.
  float fromTheRack = 0;
  int onTheTable = 0, pastTheMiddle = 0;
  for (int rack = 0; rack < kRacks; ++rack) {
    table.Rack();
    table.Play({.degrees = static_cast<float>(rack % 5 - 2) * 0.2f});
    int atCushion = 0;
    bool potted = false;
    for (int number = 1; number < kBallCount; ++number) {
      atCushion += table.ball(number).ballData->isCollideWithBound;
      potted |= table.IsPotted(number);
      if (!table.IsPotted(number)) {
        fromTheRack += Distance(table.PositionOf(number), RackCentre());
        ++onTheTable;
        pastTheMiddle += table.PositionOf(number).x < 0;
      }
    }
    spread += atCushion >= 4;
    reachedCushion += atCushion;
    potting += potted;
  }
  Record("spreadShare", static_cast<float>(spread) / kRacks);
  Record("pottingShare", static_cast<float>(potting) / kRacks);
  Record("ballsAtCushion", static_cast<float>(reachedCushion) / kRacks);
  Record("distanceFromTheRack", fromTheRack / static_cast<float>(onTheTable));
  Record("ballsPastTheMiddle", static_cast<float>(pastTheMiddle) / kRacks);
  EXPECT_GE(spread, kRacks * 9 / 10);
  EXPECT_GE(reachedCushion, kRacks * 7);
  EXPECT_GE(potting, kRacks / 5);
  // Across the table: a rack met as one rigid lump, or pair by pair along its edges, stays in the foot half.
  EXPECT_GE(fromTheRack / static_cast<float>(onTheTable), 6.5f);
  EXPECT_GE(pastTheMiddle, kRacks);
}

// Racked balls bounce off each other as hard as they are struck: once the rack has taken the blow, nearly all
// of the cue ball's pace is in the object balls, and the cue ball is left with little.
TEST_F(PlaysLikePool, TheRackTakesTheCueBallsPace) {
  constexpr int kRacks = 10;
  constexpr int kStepsToTheRack = 18;
  float struck = 0, objects = 0, cueBall = 0;
  for (int rack = 0; rack < kRacks; ++rack) {
    table.Rack();
    table.Strike({.degrees = static_cast<float>(rack % 5 - 2) * 0.2f});
    table.Step();
    struck += Dot(table.VelocityOf(0), table.VelocityOf(0));
    for (int step = 1; step < kStepsToTheRack; ++step) table.Step();
    cueBall += Dot(table.VelocityOf(0), table.VelocityOf(0));
    for (int number = 1; number < kBallCount; ++number)
      objects += Dot(table.VelocityOf(number), table.VelocityOf(number));
  }
  Record("objectBallsShare", objects / struck);
  Record("cueBallShare", cueBall / struck);
  EXPECT_GE(objects / struck, 0.8f);
  EXPECT_LE(cueBall / struck, 0.1f);
}

TEST_F(PlaysLikePool, DrawFollowAndStunMoveTheCueBall) {
  const float centre = CarryAfterStraightShot(BallSpin::center);
  const float draw = CarryAfterStraightShot(BallSpin::draw);
  const float follow = CarryAfterStraightShot(BallSpin::follow);
  const float stun = CarryAfterStraightShot(BallSpin::stun);
  Record("centre", centre);
  Record("draw", draw);
  Record("follow", follow);
  Record("stun", stun);
  EXPECT_LE(draw, -3);
  EXPECT_GE(follow, centre + 3);
  EXPECT_NEAR(stun, 0, 1);
}

TEST_F(PlaysLikePool, SideSpinBendsARebound) {
  for (const float degrees : {90.0f, 45.0f}) {
    const Vector2 plain = ReboundOffTopCushion(degrees, BallSpin::center);
    for (const auto& [spin, bend] : {std::pair{BallSpin::left, 10.0f}, {BallSpin::right, -10.0f}}) {
      const Vector2 bent = ReboundOffTopCushion(degrees, spin);
      Record(fmt::format("speedShareAt{}With{}", degrees, EnumName(spin)), bent.Length() / plain.Length());
      EXPECT_NEAR(SignedAngle(DirectionAt(-degrees), bent), bend, 0.1f);
      EXPECT_NEAR(bent.Length() / plain.Length(), 1, 0.1f);
      EXPECT_EQ(table.ball(0).spin, BallSpin::none);
    }
  }
}

TEST_F(PlaysLikePool, NoContactSpeedsTheCueBallUp) {
  // The cue ball's speed after a contact, as a share of its speed before it.
  float afterBall = 0, afterCushion = 0;
  // Full hits, cuts, grazes and misses, in the open and against a cushion.
  for (const float height : {0.0f, 8.49f}) {
    for (const float power : {0.12f, 0.25f, 0.6f, 1.0f}) {
      for (const float offset : {0.0f, 0.3f, 0.7f, 0.9f, 0.98f, 1.5f}) {
        SCOPED_TRACE(fmt::format("height {}, power {}, offset {}", height, power, offset));
        table.Lay({{0, {5 + offset, height - 3}}, {1, {5, height}}});
        table.Strike({90, power});
        table.Step();
        float arriving = table.VelocityOf(0).Length();
        bool touchedCushion = false;
        // Until the object ball could come back. The follow-through builds up over several steps.
        for (int step = 0; step < 30; ++step) {
          table.Step();
          const float speed = table.VelocityOf(0).Length();
          ASSERT_LE(speed, arriving);
          const BallData& contacts = *table.ball(0).ballData;
          if (contacts.isCollideWithBall) afterBall = std::max(afterBall, speed / arriving);
          if (contacts.isCollideWithBound && !touchedCushion)
            afterCushion = std::max(afterCushion, speed / arriving);
          touchedCushion = contacts.isCollideWithBound;
          if (!table.ball(0).ballData->isCollideWithBall) arriving = speed;
        }
      }
    }
  }
  Record("speedShareAfterBall", afterBall);
  Record("speedShareAfterCushion", afterCushion);
}

TEST_F(PlaysLikePool, ABallSentAtAPocketDropsAndReachesTheTray) {
  table.UseStrongestCue();
  int shortestFall = 100, longestFall = 0;
  for (size_t i = 0; i < kPockets.size(); ++i) {
    const Vector2 centre = kPockets[i].centre;
    const float straightIn = AngleOf({centre.x == 0 ? 0 : Sign(centre.x), Sign(centre.y)});
    for (const float slant : {-20.0f, 0.0f, 20.0f}) {
      for (const float power : {0.1f, 0.4f, 1.0f}) {
        SCOPED_TRACE(fmt::format("pocket {}, slant {}, power {}", i, slant, power));
        table.Lay({{0, centre - DirectionAt(straightIn + slant) * 5}});
        table.Play({straightIn + slant, power});
        EXPECT_EQ(table.ball(0).ballData->pocketName, fmt::format("Pokect {}", i));

        const Transform& falling = table.ball(0).transform();
        int stepsInSight = 0;
        for (; falling.Position().z < 2 && stepsInSight < 100; ++stepsInSight) {
          EXPECT_LE(Distance(falling.Position().XY(), centre), kPockets[i].radius + 0.1f);
          table.Step();
        }
        EXPECT_THAT(stepsInSight, AllOf(Ge(8), Le(50)));
        shortestFall = std::min(shortestFall, stepsInSight);
        longestFall = std::max(longestFall, stepsInSight);
        StepUntil([&] { return table.ball(0).ballData->isOut; });
      }
    }
  }
  Record("shortestFallInSteps", static_cast<float>(shortestFall));
  Record("longestFallInSteps", static_cast<float>(longestFall));
}

TEST_F(PlaysLikePool, ABallAlongTheRailPassesTheSidePocket) {
  for (const float side : {-1.0f, 1.0f}) {
    for (const float power : {0.35f, 1.0f}) {
      table.Lay({{0, {-10, side * 8.48f}}});
      table.Play({0, power});
      EXPECT_EQ(table.ball(0).ballData->pocketName, side > 0 ? "Pokect 2" : "Pokect 5") << power;
    }
  }
}

// Rest is exact, so the least turn that a lasting contact kept up would keep the shot from ending.
TEST_F(PlaysLikePool, AContactTurnsNoBall) {
  for (float degrees = -80; degrees <= 80; degrees += 7) {
    table.Lay({{0, {0, 0}}, {1, DirectionAt(degrees) * 0.998f}});
    table.Strike({});
    // A single world step, since the next one's damping would hide it.
    dynamic_cast<Keelson::Physics2D::World&>(*Keelson::PhysicsManager::instance->GetWorld()).Step(0.02f);
    EXPECT_NE(table.VelocityOf(1), Vector2{});
    EXPECT_EQ(table.ball(1).rb2D->angularVelocity(), 0) << degrees;
  }
}

TEST_F(PlaysLikePool, NothingEscapes) {
  table.UseStrongestCue();
  EXPECT_THAT(table.PlayAtRandom(40, 1), IsEmpty());
}

}  // namespace
}  // namespace lumen::test
