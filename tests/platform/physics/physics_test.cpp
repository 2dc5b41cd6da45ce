/*
 * Checks casts, trigger reports and body motion on small scenes whose distances can be worked out
 * by hand. Add places an object and gives it a collider, then a test either asks Physics directly
 * or runs frames and reads what an OverlapLog on the moving object has heard. The expected numbers
 * fit a default ball radius and half box side of 0.5.
 */
#include "platform/physics/physics.h"

#include <gmock/gmock.h>

#include "platform/physics/rigid_body.h"
#include "support/scene_test.h"

namespace lumen::test {
namespace {

using testing::ElementsAre;

using FloatPhysics = SceneTest;

template <class Shape>
Shape& Add(std::string name, Vector3 position) {
  SceneObject& object = Scene::Add(std::move(name));
  object.transform().SetPosition(position);
  return object.Add<Shape>();
}

// Lines are kept in order of arrival, so a repeated or missing report shows up in the comparison.
class OverlapLog : public Component, public TriggerListener {
 public:
  void OnOverlapBegin(Collider& other) override { lines.push_back("into " + other.object().name); }
  void OnOverlapEnd(Collider& other) override { lines.push_back("out of " + other.object().name); }

  std::vector<std::string> lines;
};

TEST_F(FloatPhysics, ASphereCastFindsTheContactOnBallsFacesAndCorners) {
  Add<SphereCollider>("Ball", {20, 0.6f});
  Add<PrismCollider>("Wedge", {10, 10}).outline = {{0, 0}, {2, 2}, {2, -2}};
  struct Case {
    float height;
    const char* name;
    float distance;
    Vector3 normal;
  };
  const float diagonal = std::sqrt(0.5f);
  // Ball: the radii add up to 1 and the heights differ by 0.6, so contact comes 0.8 before x = 20,
  // at 19.2. Wedge tip: the heights differ by 0.3, so contact comes 0.4 before x = 10. Wedge face:
  // the slope is 45 degrees, so the centre stops 0.5 * sqrt(2) before x = 11.
  for (const Case& each : {Case{0, "Ball", 19.2f, {-0.8f, -0.6f}},
                           {10.3f, "Wedge", 9.6f, {-0.8f, 0.6f}},
                           {11, "Wedge", 11 - diagonal, {-diagonal, diagonal}}}) {
    // The direction has length 3, yet distances are expected in world units, not in multiples of
    // it.
    const CastHit hit = Physics::SphereCast({0, each.height}, 0.5f, {3, 0}, 50).value();
    EXPECT_EQ(hit.object->name, each.name);
    EXPECT_NEAR(hit.distance, each.distance, 1e-3f);
    EXPECT_LT(Distance(hit.normal, each.normal), 1e-3f);
    // Going back from the contact point along the normal by the cast radius gives the sphere's
    // centre at contact.
    EXPECT_LT(Distance(hit.point + hit.normal * 0.5f, Vector3(each.distance, each.height)), 1e-3f);
  }
  // The heights differ by 1.001, just more than the two radii together.
  EXPECT_FALSE(Physics::SphereCast({0, -0.401f}, 0.5f, {1, 0}, 50)) << "passes by";
  EXPECT_FALSE(Physics::SphereCast({}, 0.5f, {1, 0}, 19)) << "too short";
  EXPECT_FALSE(Physics::SphereCast({}, 0.5f, {1, 0}, 50, MaskOf(3))) << "another layer";
}

TEST_F(FloatPhysics, ATouchingBallIsMetOnlyByACastIntoIt) {
  // At 0.995 the spheres overlap by 0.005 from the start. A cast towards the ball hits at distance
  // 0, while one leading slightly away must not be caught by it.
  auto& ball = Add<SphereCollider>("Ball", {0.995f, 0});
  EXPECT_EQ(Physics::SphereCast({}, 0.5f, {1, 1}, 50).value().distance, 0);
  EXPECT_FALSE(Physics::SphereCast({}, 0.5f, {-0.1f, 1}, 50));
  ball.SetEnabled(false);
  EXPECT_FALSE(Physics::SphereCast({}, 0.5f, {1, 1}, 50));
}

TEST_F(FloatPhysics, ARayListsItsHitsInOrderWithTheirTextureCoordinates) {
  // This one is added first and is a trigger, yet it has to be listed, and after the nearer box.
  Add<SphereCollider>("Far", {1, 0.5f, 9}).isTrigger = true;
  auto& picture = Add<BoxCollider>("Near", {0, 0, 2});
  picture.size = {2, 1, 0};
  picture.transform().SetLocalScale({2, 2, 1});
  const std::vector<CastHit> hits = Physics::RayCastAll({1, 0.5f, -5}, Vector3::kForward, 200);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->name, "Near");
  // Scaled, the box is 4 wide and 2 high, so the ray at (1, 0.5) meets it at 1 / 4 + 0.5 and 0.5 /
  // 2 + 0.5.
  EXPECT_LT(Distance(hits[0].textureCoordinate, Vector2{0.75f, 0.75f}), 1e-4f);
  EXPECT_NEAR(hits[1].distance, 13.5f, 0.01f);
}

TEST_F(FloatPhysics, AFastBodyIsSteeredThroughAFunnelAndReportsTheTriggerBelow) {
  auto& funnel = Add<FunnelCollider>("Funnel", {});
  funnel.mouthRadius = 3;
  funnel.throatRadius = 0.6f;
  funnel.depth = 6;
  Add<BoxCollider>("Exit", {0, 0, 4}).isTrigger = true;
  SceneObject& ball = Add<SphereCollider>("Ball", {0, 0, 1}).object();
  auto& body = ball.Add<RigidBody>();
  const OverlapLog& overlaps = ball.Add<OverlapLog>();
  body.drag = 1;
  body.gravity.z = 60;
  body.AddImpulse({70, 0, 0});  // Several diameters in a step.
  ASSERT_TRUE(RunUntil([&] { return overlaps.lines.size() == 2; }));
  EXPECT_THAT(overlaps.lines, ElementsAre("into Exit", "out of Exit"));
  EXPECT_FALSE(ball.transform().Rotation().IsIdentity());

  body.Sleep();
  // Gravity is still set, so an exactly equal position shows that a sleeping body is not moved at
  // all.
  const Vector3 asleep = ball.transform().Position();
  RunFrames(5);
  EXPECT_EQ(ball.transform().Position(), asleep);
}

TEST_F(FloatPhysics, ATriggerMovedByHandHearsOfEachOverlapOnce) {
  auto& cell = Add<BoxCollider>("Cell", {5, 0});
  auto& mark = Add<SphereCollider>("Mark", {});
  mark.isTrigger = true;
  const OverlapLog& overlaps = mark.object().Add<OverlapLog>();
  mark.transform().SetPosition({4.2f, 0});
  RunFrames(3);
  // Disabling the cell ends the overlap without a report; enabling it again begins a new one,
  // hence two "into" lines in a row.
  cell.SetEnabled(false);
  RunFrames();
  cell.SetEnabled(true);
  RunFrames();
  // The cell's corner is 0.4 away on both axes, about 0.57 in all and more than the radius, though
  // the bounding boxes still overlap.
  mark.transform().SetPosition({4.1f, 0.9f});  // Beyond the corner.
  RunFrames();
  EXPECT_THAT(overlaps.lines, ElementsAre("into Cell", "into Cell", "out of Cell"));
}

}  // namespace
}  // namespace lumen::test
