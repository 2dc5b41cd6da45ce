/*
 * Checks the components that tie a scene object to its 2D physics body. A test creates its objects
 * inside Build, keeps raw pointers to their components and changes them. It then calls UpdateMe,
 * which writes the fixed-point pose to the scene, or InitEngine, which makes a new world from the
 * scene and the components' settings. Much of what is checked is which values survive that second
 * call. The tests at the end need no scene and cover the layer matrix, the JSON form and the
 * vector helpers.
 */
#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/fp_json.h"
#include "fixedpoint/components/ks_physics2d.h"
#include "fixedpoint/components/world_test.h"
#include "fixedpoint/lockstep/state_tracker.h"

namespace lumen::Keelson {
namespace {

using namespace test::small_table;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Components : public test::WorldTest {
 protected:
  void BuildBall() {
    Build([&] { ball = &AddBall("ball", {3, 4}); });
    pose = ball->ksTransform();
  }

  // The scene owns both components; these pointers are set by the build and hold while the scene
  // does.
  KSRigidBody2D* ball = nullptr;
  KSTransform2D* pose = nullptr;
};

// UpdateMe narrows 0.1 to a float in the scene. The later (9, 9) never gets there, so the rebuild
// drops it and reads 0.1f back. The angle returns as 270, within a tolerance, because -90 has been
// through the scene's own rotation.
TEST_F(Components, ARebuildTakesThePositionBackThroughFloats) {
  BuildBall();
  pose->SetPosition({0.1, 2});
  pose->SetRotation(-90);
  pose->UpdateMe();
  EXPECT_EQ(pose->transform().Position(), Vector3(0.1f, 2, 0));
  pose->SetPosition({9, 9});
  manager->InitEngine();
  EXPECT_EQ(pose->position(), KSVector2(0.1f, 2));
  EXPECT_NEAR(pose->rotation().AsDouble(), 270, 1e-4);
}

// Disabling cuts both directions: UpdateMe leaves the scene at (3, 4), and the rebuild ignores the
// 45 degrees set there. The component therefore keeps (30, 0.1) without a float's rounding.
TEST_F(Components, ADisabledTransformNeitherWritesNorReadsTheScene) {
  BuildBall();
  pose->SetEnabled(false);
  pose->SetPosition({30, 0.1});
  pose->UpdateMe();
  EXPECT_EQ(pose->transform().Position(), Vector3(3, 4, 0));
  pose->transform().SetEulerAngles({0, 0, 45});
  manager->InitEngine();
  EXPECT_EQ(pose->position(), KSVector2(30, 0.1));
  EXPECT_EQ(pose->rotation(), FP::Zero);
}

// Interpolate covers a fifth of the gap in one update: 3 + 0.2 * (13 - 3) = 5. Extrapolate goes
// ahead of the body by a fifth of its velocity: 4 + 0.2 * 5 = 5 in y.
TEST_F(Components, SmoothedModesTrailOrLeadTheBody) {
  BuildBall();
  pose->SetPosition({13, 4});
  ball->SetVelocity({0, 5});
  ball->interpolation = KSRigidBody2D::InterpolateMode::Interpolate;
  pose->UpdateMe();
  EXPECT_NEAR(pose->transform().Position().x, 5, 1e-4);
  ball->interpolation = KSRigidBody2D::InterpolateMode::Extrapolate;
  pose->UpdateMe();
  EXPECT_LT(Distance(pose->transform().Position(), Vector3(13, 5, 0)), 1e-4);
}

// Even an inactive object's transform takes its position from the scene. The angle is held as
// given, so 400 is restored as 400 and not as 40.
TEST_F(Components, ATransformWithoutAColliderHoldsItsValuesAndIsTracked) {
  KSTransform2D* hidden = nullptr;
  Build([&] {
    pose = &Scene::Add("cue").Add<KSTransform2D>();
    hidden = &Scene::Add("spot").Add<KSTransform2D>();
    hidden->transform().SetPosition({1, 2});
    hidden->object().SetActive(false);
  });
  EXPECT_EQ(hidden->position(), KSVector2(1, 2));
  StateTracker::Init(1);
  pose->SetRotation(400);
  StateTracker::instance->SaveState();
  pose->SetRotation(1);
  StateTracker::instance->RestoreState();
  EXPECT_EQ(pose->rotation(), FP(400));
}

TEST_F(Components, ABallThatWasHiddenGetsItsBodyWhenItIsNeeded) {
  Build([&] {
    ball = &AddBall("ball", {3, 4});
    ball->object().SetActive(false);
  });
  // There is no body yet, so the flag has to be kept by the component until one is made; the last
  // check finds it on the body.
  ball->SetIsKinematic(true);
  EXPECT_THROW(ball->velocity(), std::logic_error);
  ball->object().SetActive(true);
  // Activation alone is not enough for this call. After MovePosition and UpdateMe the body exists
  // at the requested place.
  EXPECT_THROW(ball->MoveDirectionPhysical({1, 0}), std::logic_error);
  ball->MovePosition({5, 6});
  ball->ksTransform()->UpdateMe();
  EXPECT_EQ(ball->ksCollider()->body->Position(), KSVector2(5, 6));
  EXPECT_TRUE(ball->ksCollider()->body->IsKinematic());
}

TEST_F(Components, ForcesWaitForTheStepAndImpulsesDoNot) {
  BuildBall();
  ball->SetMass(2);
  ball->AddForce({100, 0});
  ball->AddForce({100, 0}, ForceMode::VelocityChange);
  // Neither call above has changed the velocity yet; that is left to the step.
  EXPECT_EQ(ball->velocity(), KSVector2::zero);
  physics().Step();
  EXPECT_NEAR(ball->velocity().x.AsDouble(), 1, 0.01);

  ball->SetVelocity(KSVector2::zero);
  // A force given with a position acts at once as an impulse: 4 / mass 2 = 2. Its point lies 0.25
  // to the right of the centre, so an upward push also turns the ball counterclockwise.
  ball->AddForce({0, 4}, ball->position() + KSVector2(0.25, 0));
  EXPECT_EQ(ball->velocity(), KSVector2(0, 2));
  EXPECT_GT(ball->angularVelocity(), FP::Zero);
}

TEST_F(Components, SettingsOutlastARebuildAndMotionDoesNot) {
  BuildBall();
  ball->SetMass(0);
  ball->SetUseGravity(false);
  ball->freezeZAxis = true;
  ball->SetVelocity({1, 1});
  ball->ksCollider()->body->SetRestitution(0.5);
  manager->InitEngine();
  // Fetched after InitEngine because the rebuild replaces the body; a reference taken earlier
  // would belong to the old world.
  const Physics2D::Body& body = *ball->ksCollider()->body;
  // A mass of 0 reads back as 1.
  EXPECT_EQ(ball->mass(), FP::One);
  EXPECT_TRUE(body.IgnoreGravity && body.FixedRotation() && body.IsDynamic());
  EXPECT_EQ(body.LinearDamping(), FP(0.1f));
  EXPECT_EQ(ball->velocity(), KSVector2::zero);
  // The 0.5 was set on the old body alone, so the new fixture takes the material's 1 again.
  EXPECT_EQ(ball->ksCollider()->fixture->Restitution(), FP::One);
}

// Scale counts by its absolute value, so -3 widens a shape without mirroring it. The box centre
// moves the body to 1 + 0.5 * 3 = 2.5 while the transform stays at 1. The box's corner shows the
// scaled half extents 3 and 1, yet size() and radius() still give unscaled values. The polygon's
// points() gives scaled ones.
TEST_F(Components, ShapesTakeTheScaleAndKeepLaterChanges) {
  KSBoxCollider2D* box = nullptr;
  KSCircleCollider2D* circle = nullptr;
  KSPolygonCollider2D* polygon = nullptr;
  Build([&] {
    box = &AddBox("box", {1, 1}, {2, 1});
    box->center = {0.5, 0};
    circle = &AddShape<KSCircleCollider2D>(Scene::Add("circle"), {});
    polygon = &AddShape<KSPolygonCollider2D>(Scene::Add("polygon"), {});
    polygon->enginePolygonCollider = {{0, 0}, {1, 0}, {0, 1}};
    for (SceneObject* object : Scene::Roots()) object->transform().SetLocalScale({-3, 2, 1});
  });
  EXPECT_TRUE(box->body->IsStatic());
  EXPECT_EQ(box->body->Position(), KSVector2(2.5, 1));
  EXPECT_EQ(box->ksTransform().position(), KSVector2(1, 1));
  EXPECT_EQ(box->Shape()->ChildPoints(0)[0], KSVector2(-3, -1));
  EXPECT_EQ(box->size(), KSVector2(2, 1));
  EXPECT_EQ(circle->radius(), FP::Half);
  EXPECT_THAT(polygon->points(), ElementsAre(KSVector2(0, 0), KSVector2(3, 0), KSVector2(0, 2)));

  const std::vector<KSVector2> triangle{{0, 0}, {5, 0}, {0, 5}};
  box->SetSize({4, 6});
  circle->SetRadius(2);
  polygon->SetPoints(triangle);
  // The rebuild sits in the loop's increment, so the first pass checks the setters' direct effect
  // and the second what is left after InitEngine. The polygon's new points are not scaled again:
  // (5, 0) does not become (15, 0).
  for (int build = 0; build < 2; ++build, manager->InitEngine()) {
    EXPECT_EQ(box->size(), KSVector2(4, 6));
    EXPECT_EQ(circle->radius(), FP(2));
    EXPECT_EQ(polygon->points(), triangle);
  }
}

TEST_F(Components, AnIncompleteColliderIsNamed) {
  // The message is logged while the world is being built, so it must be expected before Build.
  log.Expect("\"bare\" has no points");
  Build([] { AddShape<KSPolygonCollider2D>(Scene::Add("bare"), {}); });
}

TEST_F(Components, QueriesFindWhatTheirShapesTouchAndLeaveNoTrace) {
  using namespace KSPhysics2D;
  KSCollider2D *east = nullptr, *northEast = nullptr, *wall = nullptr;
  Build([&] {
    east = AddBall("east", {4, 0}).ksCollider();
    northEast = AddBall("north-east", {4, 4}).ksCollider();
    wall = &AddBox("wall", {0, -5}, {2, 1});
  });
  EXPECT_EQ(OverlapPoint({4, 0.4}), east);
  // This point is inside the ball's bounding box but about 0.57 from its centre, beyond the radius
  // of 0.5. The query has to test the shape itself.
  EXPECT_EQ(OverlapPoint({4.4, 0.4}), nullptr);
  EXPECT_THAT(OverlapPointAll({0, -5}), ElementsAre(wall));
  EXPECT_THAT(OverlapCircleAll({4, 2}, 2), UnorderedElementsAre(east, northEast));
  EXPECT_NE(OverlapCircle({4, 2}, 2), nullptr);
  // The two corners may be given in any order; here x runs from 5 down to 0.
  EXPECT_THAT(OverlapAreaAll({5, -6}, {0, 1}), UnorderedElementsAre(east, wall));
  EXPECT_EQ(OverlapArea({0, 5}, {5, 3}), northEast);
  // Positive angles turn the box clockwise: 45 points its long side at (4, 0), and -45 points it
  // at (4, 4).
  EXPECT_THAT(OverlapBoxAll({2, 2}, {7, 1}, 45), ElementsAre(east));
  EXPECT_EQ(OverlapBox({2, 2}, {7, 1}, -45), northEast);
  EXPECT_EQ(OverlapCapsule({0, 0}, {1, 10}, KSCapsuleDirection2D::VERTICAL, 0), wall);
  EXPECT_THAT(OverlapCapsuleAll({0, 0}, {10, 1}, KSCapsuleDirection2D::HORIZONTAL, 0), ElementsAre(east));

  const struct {
    KSVector2 origin, direction;
    KSCollider2D* hit;
  } casts[] = {{{0, 0}, {1, 0}, east},       {{0, 0}, {3, 3}, northEast}, {{0, 0}, {0, -1}, wall},
               {{8, 0}, {-1, 1}, northEast}, {{8, 4}, {-1, -1}, east},    {{0, 4}, {1, -1}, east},
               {{0, 0}, {-1, 0}, nullptr}};
  for (const auto& cast : casts) {
    // Starts as something other than zero to show that the cast overwrites it. It comes back as
    // zero on hits and misses alike, so the hit must be read from the returned value.
    KSVector2 point(1, 1);
    const auto hit = CircleCast(cast.origin, 0.1, cast.direction, 6, point);
    EXPECT_EQ(hit ? hit->collider.get() : nullptr, cast.hit) << cast.direction.ToString();
    EXPECT_EQ(point, KSVector2::zero);
  }
  EXPECT_EQ(CircleCastAll({4, -2}, 0.1, KSVector2::up, 6).size(), 2u);
  // Queries must leave neither a body nor a broad-phase proxy behind: three colliders, three of
  // each.
  EXPECT_EQ(BodyNames().size(), 3u);
  EXPECT_EQ(physics().world->ProxyCount(), 3);
}

TEST_F(Components, AHandedOverConfigurationIsTakenOnceAndReachesTheEngine) {
  BuildBall();
  const auto custom = KeelsonManager::KSCustomConfig = std::make_shared<KeelsonConfig>();
  custom->physics3DEnabled = false;
  custom->MaxSubSteps = 50;
  manager->InitEngine();
  // The static slot is emptied on use, so a later rebuild does not take the same configuration
  // again.
  EXPECT_EQ(KeelsonManager::KSCustomConfig, nullptr);
  EXPECT_EQ(KeelsonManager::Config(), custom.get());
  Step();
  EXPECT_NEAR(ball->velocity().y.AsDouble(), -9.9, 0.01);

  // 3D is already off, so this leaves no engine enabled, and InitEngine then keeps the existing
  // PhysicsManager.
  custom->physics2DEnabled = false;
  const auto before = PhysicsManager::instance;
  manager->InitEngine();
  EXPECT_EQ(PhysicsManager::instance, before);
}

TEST(KeelsonConfig, EachPairOfLayersHasItsOwnEntry) {
  KeelsonConfig config;
  // The indices fit rows that shrink by one: layers 3 and 5 give 32 + 31 + 30 + 5 = 98, and layer
  // 1 with itself gives 32 + 1 = 33.
  config.physics2DIgnoreMatrix[98] = config.physics3DIgnoreMatrix[33] = true;
  for (const auto& [low, high] : {std::pair{3, 5}, std::pair{1, 1}}) {
    for (int a = 0; a < 32; ++a) {
      for (int b = 0; b < 32; ++b) {
        EXPECT_EQ(config.GetIgnoreLayerCollision(a, b), std::min(a, b) == low && std::max(a, b) == high);
      }
    }
    // With 2D off the lookup turns to the 3D matrix, which the second pass checks.
    config.physics2DEnabled = false;
  }
}

TEST(FixedPointJson, StoresRawValuesAndAlsoReadsPlainNumbers) {
  const KSVector vector(FP::MaxValue, FP::FromRaw(-1), 1);
  EXPECT_EQ(CompactJson(WriteJson(vector.y)), R"({"_serializedValue":"-1"})");
  EXPECT_EQ(ReadJson<KSVector>(WriteJson(vector)), vector);
  // A string holds the raw value, and 4294967296 is 2^32, which is 1. A plain number goes through
  // a float, hence 0.1f.
  EXPECT_EQ(ReadJson<KSVector2>(ParseJson(R"({"x": "4294967296", "y": 0.1})")), KSVector2(1, 0.1f));
  EXPECT_THROW(ReadJson<FP>(Json("0.5")), JsonError);
}

TEST(EngineUtils, MovesAndProjects) {
  EXPECT_EQ(EngineUtils::MoveTowards(FP(0), FP(-5), 2), FP(-2));
  EXPECT_EQ(EngineUtils::MoveTowards(FP(0), FP(5), 6), FP(5));
  // The dot product 27 over the squared length 18 is 1.5, and 1.5 * 3 = 4.5. The next vector's
  // squared length, 0.0009, is small enough to count as zero.
  EXPECT_EQ(EngineUtils::Project({3, 6}, {3, 3}), KSVector2(4.5, 4.5));
  EXPECT_EQ(EngineUtils::Project({3, 6}, {0.03, 0}), KSVector2::zero);
}

}  // namespace
}  // namespace lumen::Keelson
