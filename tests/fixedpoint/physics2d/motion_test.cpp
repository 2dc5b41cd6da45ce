/*
 * Tests how bodies move: the response to hits, damping, forces, sleep, sweeps against tunnelling
 * and joints. Expected velocities come from formulas written out in the tests and hold for steps
 * of 0.02 seconds. Tests that change a static setting hold it in a ScopedSetting, so that it
 * returns to its old value afterwards. The last tests play whole games, where small errors add up.
 */
#include <cmath>
#include <numbers>

#include "fixedpoint/physics2d/chain_shape.h"
#include "fixedpoint/physics2d/joint.h"
#include "fixedpoint/physics2d/world_test.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

using Motion2D = World2DTest;

TEST_F(Motion2D, HeadOnHitFollowsRestitutionAndDynamicFriction) {
  Body* cue = Ball({-2, 0}, {4, 0}, {0, 0.1f, 0.9f});
  Body* target = Ball({0, 0}, {}, {0, 0.25f, 0.8f});
  Steps(30);
  // Of the two dynamic frictions only the 0.25 takes effect, while the restitutions are
  // multiplied. The target leaves with 3 * 1.72 / 2 = 2.58 and the cue with 3 * 0.28 / 2 = 0.42,
  // which again add up to 3.
  const double arriving = 4 * (1 - 0.25), restitution = 0.9 * 0.8;
  EXPECT_THAT(cue->LinearVelocity(), NearPoint(arriving * (1 - restitution) / 2, 0));
  EXPECT_THAT(target->LinearVelocity(), NearPoint(arriving * (1 + restitution) / 2, 0));
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(Motion2D, HalfBallCutSendsTheBallsOffAtRightAngles) {
  // The tenth step ends just as the balls meet, with their centres 30 degrees off the line of the shot.
  const double cosine = std::sqrt(0.75), sine = 0.5;
  // Ten steps cover 10 * 0.02 * 2 = 0.4. The extra 1e-6 makes the balls overlap slightly, so
  // rounding cannot put off the contact by a step.
  Body* cue = Ball({-cosine - 0.4 + 1e-6, 0}, {2, 0});
  Body* target = Ball({0, sine});
  Steps(20);
  // The target takes the part of the velocity along the line of centres, (1.5, 0.87), and the cue
  // keeps the rest, (0.5, -0.87); their dot product is zero.
  EXPECT_THAT(target->LinearVelocity(), NearPoint(2 * cosine * cosine, 2 * cosine * sine));
  EXPECT_THAT(cue->LinearVelocity(), NearPoint(2 * sine * sine, -2 * cosine * sine));
}

TEST_F(Motion2D, CushionTakesItsShareOfTheSpeedAndMirrorsTheRest) {
  Body* ball = Ball({0, 0}, {3, 2});
  Wall(2, FP::Half, {0, 0.1f, 0.8f});
  Steps(40);
  // Friction takes a tenth of both components, but the restitution of 0.8 acts only on the one
  // towards the wall: -2.16 and 1.8.
  EXPECT_THAT(ball->LinearVelocity(), NearPoint(-3 * 0.9 * 0.8, 2 * 0.9));
  EXPECT_THAT(ball->AngularVelocity(), Near(0));
}

TEST_F(Motion2D, DampingIsAConstantDecelerationToAnExactStop) {
  Body* ball = Ball({0, 0}, {0.6f, 0.8f});
  ball->SetAngularVelocity(-1);
  ball->SetLinearDamping(FP::Half);
  ball->SetAngularDamping(FP::Half);
  Steps(50);
  // 50 steps last one second, which takes 0.5 off the speed of 1 and keeps its direction.
  EXPECT_THAT(ball->LinearVelocity(), NearPoint(0.3, 0.4));
  EXPECT_THAT(ball->AngularVelocity(), Near(-0.5));
  // In theory 50 more steps are enough; the extra one takes up what rounding may leave.
  Steps(51);
  EXPECT_EQ(ball->LinearVelocity(), KSVector2::zero);
  EXPECT_EQ(ball->AngularVelocity(), FP::Zero);
}

TEST_F(Motion2D, ForceLastsOneStepAndGravityCanBeIgnored) {
  world.Gravity = {0, -10};
  Body *pushed = Ball({0, 5}), *falling = Ball({9, 0});
  pushed->SetKSAffectedByGravity(false);
  pushed->SetMass(0.05f);
  pushed->KSApplyForce({19, 0});
  falling->GravityScale = 2;
  Steps(3);
  // The force acts in the first of the three steps only: 19 / 0.05 * 0.02 = 7.6.
  EXPECT_THAT(pushed->LinearVelocity(), NearPoint(7.6, 0));
  // Doubled gravity over three steps: -10 * 2 * 0.06 = -1.2.
  EXPECT_THAT(falling->LinearVelocity(), NearPoint(0, -1.2));
}

TEST_F(Motion2D, OneStepMovesAndTurnsABodyOnlySoFar) {
  Body* ball = Ball({0, 0}, {300, 400});
  ball->SetAngularVelocity(-500);
  Steps(1);
  // At speed 500 the ball would travel 10 units, but a step is limited to 2. The velocity itself
  // is cut to match, to 2 / 0.02 = 100.
  EXPECT_THAT(ball->Position(), NearPoint(1.2, 1.6));
  EXPECT_THAT(ball->LinearVelocity(), NearPoint(60, 80));
  // The turn would be -10 radians and is limited to a quarter turn.
  EXPECT_THAT(ball->Rotation(), Near(-M_PI / 2));

  world.Enabled = false;
  Steps(1);
  EXPECT_THAT(ball->Position(), NearPoint(1.2, 1.6));
}

TEST_F(Motion2D, FrictionTurnsASlideIntoARoll) {
  world.Gravity = {0, -10};
  PlaceBody(world, BodyType::Static, Box(50, FP::Half), {0, -1}, kRough);
  Body* disc = Ball({0, 0}, {3, 0}, kRough);
  Steps(100);
  // Friction slows the slide and builds up spin until the disc rolls. For a solid disc that is at
  // two thirds of the first speed, 2, with a spin of 2 / 0.5 = 4.
  EXPECT_THAT(disc->LinearVelocity(), NearPoint(2, 0, 0.02));
  EXPECT_THAT(disc->AngularVelocity(), Near(-4, 0.05));
}

TEST_F(Motion2D, PyramidStandsFallsAsleepAndWakesTogether) {
  const ScopedSetting sleep(Settings::AllowSleep, true);
  Body* top = BuildPyramid(world);
  Steps(200);
  EXPECT_THAT(top->Position(), NearPoint(0, 3.56, 0.03));
  for (const Body* body : world.BodyList) EXPECT_FALSE(body->IsActive());

  // A push on the top body alone must wake the whole pile, since it is linked by contacts.
  top->KSApplyImpulse({0.1f, 0});
  Steps(1);
  for (const Body* body : world.BodyList) EXPECT_TRUE(body->Awake());

  top->SetSleepingAllowed(false);
  Steps(200);
  // One body that may not sleep keeps those resting against it awake too.
  EXPECT_TRUE(world.BodyList[1]->Awake());
}

TEST_F(Motion2D, BodiesSlideOverTheJoinsOfAChainFromEitherSide) {
  const ChainShape floor({{-10, 0}, {-2, 0}, {0, 0}, {2, 0}, {4, 0}, {30, 0}});
  const CircleShape disc = Disc();
  const PolygonShape box = Box(FP::Half, FP::Half);
  for (const Shape* shape : std::array<const Shape*, 2>{&disc, &box}) {
    for (int side : {1, -1}) {
      // For side -1 gravity points up and the body slides along the underside.
      World slide({0, -10 * side});
      PlaceBody(slide, BodyType::Static, floor, {}, {});
      Body* body = PlaceBody(slide, BodyType::Dynamic, *shape, {-4, FP(0.505f) * side}, {});
      body->SetLinearVelocity({5, 0});
      for (int step = 0; step < 100; ++step) slide.Step(kStep);
      // Two seconds at speed 5 lead from -4 to 6, so a body that caught on a join would fall
      // short. The height is the half size of 0.5 plus a skin of 0.01.
      EXPECT_THAT(body->Position(), NearPoint(6, 0.51 * side, 0.02));
    }
  }
}

TEST(Continuous2D, StopsWhatWouldPassThrough) {
  struct Case {
    const char* name;
    BodyType obstacle;
    void (*prepare)(Body* ball, Body* obstacle);
    bool stopped;
  };
  const Case cases[] = {
      {"thin wall", BodyType::Static, [](Body*, Body*) {}, true},
      {"switched off", BodyType::Static, [](Body*, Body*) { Settings::ContinuousPhysics = false; }, false},
      {"wall opts out", BodyType::Static, [](Body*, Body* wall) { wall->IgnoreCCD = true; }, false},
      {"by category", BodyType::Static, [](Body*, Body* wall) { wall->SetIgnoreCCDWith(Category::Cat1); },
       false},
      {"dynamic obstacle", BodyType::Dynamic, [](Body*, Body*) {}, false},
      {"bullet", BodyType::Dynamic, [](Body* ball, Body*) { ball->IsBullet = true; }, true},
  };
  for (const Case& c : cases) {
    const ScopedSetting sweeps(Settings::ContinuousPhysics, true);
    World world(KSVector2::zero);
    Body* obstacle = PlaceBody(world, c.obstacle, Box(0.05f, 10), {10, 0});
    Body* ball = PlaceBody(world, BodyType::Dynamic, Disc(0.1f), {1.9f, 0});
    // The ball moves 1.8 a step, from 9.1 to 10.9 at the wall. Ball and wall overlap only between
    // 9.85 and 10.15, so without a sweep no step would end in contact.
    ball->SetLinearVelocity({90, 0});
    // Runs last, because some cases change the obstacle, others the ball or the global setting.
    c.prepare(ball, obstacle);
    for (int step = 0; step < 10; ++step) world.Step(kStep);
    EXPECT_EQ(ball->Position().x < 10, c.stopped) << c.name;
  }
}

// A bullet that comes to a wall and to a disc at once meets the disc first while the ghost disc, where it
// touches the disc, lies before the wall's core: within the skin, where a disc at rest against the wall lies
// too. Past the core, it meets the wall first.
TEST(Continuous2D, MeetsADiscBeforeAWallThatItReachesAtOnce) {
  const ScopedSetting sweeps(Settings::ContinuousPhysics, true);
  const ScopedSetting noLayers(ContactManager::physicsManager, static_cast<ICollisionFilter*>(nullptr));
  constexpr double kDegrees = std::numbers::pi / 180;
  const auto along = [&](double degrees, double length) {
    return KSVector2(FP(std::cos(degrees * kDegrees) * length), FP(std::sin(degrees * kDegrees) * length));
  };
  // The disc is sent up and away from the wall, 10 degrees off it, by a cut of 60 degrees.
  constexpr double kWay = 100, kAim = 40;
  constexpr FP kCore = 9.5f;  // The wall's face without its skin.
  for (const double beforeTheCore : {0.009, 0.005, 0.0005, -0.0005, -0.004}) {
    SCOPED_TRACE(beforeTheCore);
    World world(KSVector2::zero);
    Body* wall = PlaceBody(world, BodyType::Static, Box(FP::Half, 10), {10, 0});
    // The ghost is the bullet's place at the moment it touches the disc. Its edge lies
    // beforeTheCore short of the wall's core, or past it when the number is negative.
    const KSVector2 ghost{kCore - FP::Half - FP(beforeTheCore), 0};
    // One unit, the sum of both radii, from the ghost, so the line of centres points along kWay.
    Body* target = PlaceBody(world, BodyType::Dynamic, Disc(), ghost + along(kWay, 1));
    // Starts 3 units back along its path and at speed 2 arrives after about 75 steps, well within
    // the limit of 150.
    Body* bullet = PlaceBody(world, BodyType::Dynamic, Disc(), ghost - along(kAim, 3));
    target->IsBullet = bullet->IsBullet = true;
    bullet->SetLinearVelocity(along(kAim, 2));
    const Body* first = nullptr;
    world.ContactManager.BeginContact += [&](Contact* contact) {
      const Body *a = contact->FixtureA->Body, *b = contact->FixtureB->Body;
      // Keeps only the first partner of the bullet; a contact between the target and the wall does
      // not count.
      if (!first && (a == bullet || b == bullet)) first = a == bullet ? b : a;
      return true;
    };
    for (int step = 0; step < 150 && !first; ++step) world.Step(kStep);
    // One more step, so that the velocity read below already includes the response to the hit.
    world.Step(kStep);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, beforeTheCore > 0 ? target : wall);
    // Only when the disc is met first is its direction known: along the line of centres, at 2 *
    // cos(60 degrees) = 1.
    if (beforeTheCore < 0) continue;
    const KSVector2 left = target->LinearVelocity();
    const double off = std::atan2(left.y.AsDouble(), left.x.AsDouble()) / kDegrees - kWay;
    EXPECT_LT(std::abs(off), 0.05);
    EXPECT_THAT(left.magnitude(), Near(2 * std::cos(60 * kDegrees), 0.05));
  }
}

// Keeps body B at the velocity of body A.
class Coupling final : public Joint {
 public:
  Coupling(Body* a, Body* b) : Joint(a, b) {}
  void InitVelocityConstraints(const SolverData&) override {}
  void SolveVelocityConstraints(const SolverData& data) override {
    // Overwrites the velocity of B in the solver's shared array. The indices are valid only while
    // the island that holds both bodies is being solved.
    data.velocities[BodyB->IslandIndex] = data.velocities[BodyA->IslandIndex];
  }
  // True reports that no position error is left to correct.
  bool SolvePositionConstraints(const SolverData&) override { return true; }
  void Validate(FP) override {}
};

TEST_F(Motion2D, JointIsSolvedStopsCollisionAndLeavesWithItsBody) {
  Body *leader = Ball({0, 0}, {1, 0}), *follower = Ball({0.5f, 0});
  world.AddJoint(std::make_shared<Coupling>(leader, follower));
  // The joint is queued until here; it has to be in place before the first step, as the
  // overlapping discs would otherwise begin a contact.
  world.ProcessChanges();
  Steps(5);
  EXPECT_EQ(follower->LinearVelocity(), KSVector2(1, 0));
  EXPECT_EQ(begun, 0);

  leader->Dispose();
  world.ProcessChanges();
  EXPECT_TRUE(world.JointList.empty());
  // The surviving body must not keep a link to the joint that left.
  EXPECT_EQ(follower->JointList, nullptr);
}

TEST(Recordings2D, PlayOutAsRecorded) {
  // The digests must match exactly, so a change in rounding or in the order of work may show here
  // while tests with a tolerance still pass.
  for (const Recording& recording : kRecordings)
    EXPECT_EQ(DigestOf(recording), recording.digest) << recording.name;
}

TEST(Recordings2D, BreakSpreadsTheRackAndEndsAtRestOnTheTable) {
  PoolTable table;
  table.Strike({18.7f, 0.43f});
  int steps = 0;
  do table.world.Step(kStep);
  while (!table.IsIdle() && ++steps < 10'000);

  EXPECT_TRUE(table.IsIdle());
  // One unit of slack around the half size of the table; a ball that broke through a cushion would
  // end up beyond it.
  const AABB cloth = AABB{-PoolTable::kHalfSize, PoolTable::kHalfSize}.Widened(1);
  for (const Body* ball : table.balls) EXPECT_TRUE(cloth.Contains(AABB::Around(ball->Position())));
  const auto leftTheRack = [](const Body* ball) {
    // The rack stands around (10, 0), so a distance above 3 means that a ball was really driven
    // away.
    return KSVector2::Distance(ball->Position(), {10, 0}) > 3;
  };
  EXPECT_GE(std::ranges::count_if(table.balls, leftTheRack), 8);
}

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
