/*
 * Tests collision detection from the broad phase through manifolds, distance and time of impact to
 * the queries of a whole world. Where a result is hard to state by hand, a slow but simple search
 * over the same random input supplies it. Dice has a fixed seed, so a failing round can be
 * repeated. The remaining tests place shapes so that the expected points and normals follow from
 * simple triangles.
 */
#include "fixedpoint/physics2d/collision.h"

#include <random>

#include "fixedpoint/physics2d/edge_shape.h"
#include "fixedpoint/physics2d/world_test.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

using testing::ElementsAre;

// Draws numbers in a fixed order.
class Dice {
 public:
  FP Between(int low, int high) {
    // Falls on one of 10,000 even steps from low up to, but not including, high.
    return FP(low) + FP(static_cast<int>(random_() % 10'000)) / 10'000 * (high - low);
  }
  // Braces evaluate their elements from left to right, so x is always drawn before y; a call with
  // parentheses would leave the order open.
  KSVector2 Point(int reach) { return {Between(-reach, reach), Between(-reach, reach)}; }

 private:
  std::minstd_rand random_{7};
};

TEST(BroadPhase2D, ReportsWhatBruteForceFindsOnceAndInOrder) {
  Dice dice;
  DynamicTreeBroadPhase broadPhase;
  const auto randomBox = [&] { return AABB::Around(dice.Point(20)).Widened(1); };
  std::vector<int> ids;
  for (int i = 0; i < 200; ++i) ids.push_back(broadPhase.AddProxy({randomBox()}));
  for (int& id : ids) broadPhase.MoveProxy(id, randomBox(), dice.Point(1));
  broadPhase.RemoveProxy(ids[50]);
  // The freed id is handed out again, so ids[50] goes on naming a live proxy.
  EXPECT_EQ(broadPhase.AddProxy({randomBox()}), ids[50]);
  broadPhase.RemoveProxy(ids.back());
  ids.pop_back();

  std::vector<Pair> expected, reported;
  for (int a : ids) {
    for (int b : ids) {
      // Taking only a < b lists each pair once, which is how the broad phase must report it too.
      if (a < b && broadPhase.TestOverlap(a, b)) expected.push_back({a, b});
    }
  }
  std::sort(expected.begin(), expected.end());
  BroadphaseDelegate collect;
  collect += [&](const FixtureProxy& a, const FixtureProxy& b) {
    reported.push_back({a.ProxyId, b.ProxyId});
  };
  broadPhase.UpdatePairs(collect);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(reported, expected);
  // 199 leaves need a height of at least 8, so 12 leaves some slack but rules out a tree that
  // degenerates into a list.
  EXPECT_LE(broadPhase._tree.Height(), 12);

  reported.clear();
  // The shrunken box lies inside the stored fat box, so the proxy counts as unmoved and no pair is
  // reported again.
  for (int id : ids) broadPhase.MoveProxy(id, broadPhase.GetFatAABB(id).Widened(-FP::EN2), {});
  broadPhase.UpdatePairs(collect);
  EXPECT_TRUE(reported.empty());
}

TEST(NarrowPhase2D, CirclesTouchUpToTheLastBit) {
  Manifold manifold;
  Collision::CollideCircles(manifold, Disc(1), {}, Disc(1), {{2, 0}, 0});
  EXPECT_EQ(manifold.PointCount, 1);
  // One raw unit is 2^-32; touching at exactly the sum of the radii counts, and the next larger
  // distance does not.
  Collision::CollideCircles(manifold, Disc(1), {}, Disc(1), {{FP(2) + FP::FromRaw(1), 0}, 0});
  EXPECT_EQ(manifold.PointCount, 0);
  Collision::CollideCircles(manifold, Disc(1), {}, Disc(1), {});
  // Coinciding centres give no direction, so the normal falls back to right.
  EXPECT_EQ(WorldManifold::Initialize(manifold, {}, 1, {}, 1).Normal, KSVector2::right);
}

TEST(NarrowPhase2D, CircleMeetsAPolygonsFaceCornerAndInside) {
  struct Case {
    KSVector2 center;
    std::optional<KSVector2> normal;
  };
  // The box reaches to 1 and the disc has radius 0.5. From the corner (1, 1) to (1.3, 1.4) is
  // (0.3, 0.4), of length 0.5, hence the normal (0.6, 0.8); to (1.4, 1.4) it is about 0.57, too
  // far. The centre (0.1, -0.8) lies inside and leaves through the nearest face, the lower one.
  const Case cases[] = {{{1.4f, 0.2f}, KSVector2::right},
                        {{1.3f, 1.4f}, KSVector2(0.6f, 0.8f)},
                        {{0.1f, -0.8f}, KSVector2::down},
                        {{1.4f, 1.4f}, std::nullopt},
                        {{0, 1.52f}, std::nullopt}};
  for (const Case& c : cases) {
    Manifold manifold;
    Collision::CollidePolygonAndCircle(manifold, Box(1, 1), {}, Disc(), {c.center, 0});
    ASSERT_EQ(manifold.PointCount, c.normal ? 1 : 0) << c.center.ToString();
    if (!c.normal) continue;
    EXPECT_THAT(manifold.LocalNormal, NearPoint(c.normal->x.AsDouble(), c.normal->y.AsDouble()));
  }
}

TEST(NarrowPhase2D, BoxesFaceToFaceKeepTwoPointsAsTheySlide) {
  const Transform resting({0.2f, 1.5f}, 0), slid({0.3f, 1.5f}, 0);
  Manifold before, after;
  Collision::CollidePolygons(before, Box(1, 1), {}, Box(FP::Half, FP::Half), resting);
  Collision::CollidePolygons(after, Box(1, 1), {}, Box(FP::Half, FP::Half), slid);
  EXPECT_EQ(after.Type, ManifoldType::FaceA);
  // The small box spans 0.3 - 0.5 to 0.3 + 0.5 along the top face of the large one.
  EXPECT_THAT(WorldManifold::Initialize(after, {}, 0, slid, 0).Points,
              ElementsAre(NearPoint(-0.2, 1), NearPoint(0.8, 1)));
  EXPECT_THAT(Collision::GetPointStates(before, after).after,
              ElementsAre(PointState::Persist, PointState::Persist));
}

// The least distance from a corner of one polygon to a side of the other.
double CornerToSide(const Vertices& corners, const Vertices& sides) {
  FP least = FP::MaxValue;
  for (KSVector2 corner : corners) {
    for (int i = 0; i < sides.Count(); ++i) {
      const KSVector2 side = sides.NextVertex(i) - sides[i];
      // The product of two vectors is their dot product. Clamping keeps the nearest point on the
      // side itself, not on the line through it, and the division needs sides of nonzero length.
      const FP along = KSMath::Clamp01((corner - sides[i]) * side / side.LengthSquared());
      least = std::min(least, KSVector2::Distance(corner, sides[i] + along * side));
    }
  }
  return least.AsDouble();
}

TEST(NarrowPhase2D, DistanceAgreesWithBruteForceAndWithTheManifolds) {
  Dice dice;
  const PolygonShape a(PolygonTools::CreateCircle(1, 7), 1), b = Box(1, FP::Half);
  int overlaps = 0;
  for (int round = 0; round < 500; ++round) {
    // Angles from -7 to 7 radians cover more than a full turn either way.
    const Transform xfA{dice.Point(2), dice.Between(-7, 7)}, xfB{dice.Point(2), dice.Between(-7, 7)};
    Vertices placedA = a.Vertices(), placedB = b.Vertices();
    placedA.Transform(xfA);
    placedB.Transform(xfB);
    SimplexCache cache;
    const FP distance = Distance::ComputeDistance(cache, {{a, 0}, {b, 0}, xfA, xfB}).Distance;
    Manifold manifold;
    Collision::CollidePolygons(manifold, a, xfA, b, xfB);
    if (distance == 0) {
      ++overlaps;
      EXPECT_GT(manifold.PointCount, 0) << round;
    } else {
      // Between separate convex polygons the least distance always runs from a corner of one to a
      // side of the other, but either may supply the corner, so both directions are tried.
      EXPECT_THAT(distance, Near(std::min(CornerToSide(placedA, placedB), CornerToSide(placedB, placedA))));
      // Manifolds may hold points for polygons that are close but still apart, which is why small
      // distances are let through.
      EXPECT_TRUE(distance < FP::EN1 || manifold.PointCount == 0) << round;
    }
  }
  // Guards the sample itself: with too few overlapping or too few separate rounds, one branch
  // above would hardly be tested.
  EXPECT_GT(overlaps, 100);
  EXPECT_LT(overlaps, 400);
}

TEST(TimeOfImpact2D, FindsTheMomentOfMeeting) {
  const PolygonShape wall = Box(1, 1);
  const CircleShape ball = Disc();
  const auto fly = [&](KSVector2 from, KSVector2 to) {
    return TimeOfImpact::CalculateTimeOfImpact({{wall, 0}, {ball, 0}, {}, {.C = to, .C0 = from}, 1});
  };
  const TOIOutput hit = fly({-5, 0}, {5, 0});
  EXPECT_EQ(hit.State, TOIOutputState::Touching);
  // The disc touches the face when its centre is at -1.5, after 3.5 of 10 units, at 0.35. The
  // reported moment is slightly later, with the shapes about 0.005 into each other.
  EXPECT_THAT(hit.T, Near(0.3505, 0.0002));
  EXPECT_EQ(fly({-5, 2}, {5, 2}).State, TOIOutputState::Seperated);
  EXPECT_EQ(fly({0.2f, 0.1f}, {5, 0}).State, TOIOutputState::Overlapped);
}

using Queries2D = World2DTest;

TEST_F(Queries2D, FindFixturesByRayPointAndBox) {
  Fixture* ball = Ball({3, 0})->FixtureList[0];
  Fixture* wall = Wall(6)->FixtureList[0];
  Fixture* edge = PlaceBody(world, BodyType::Static, EdgeShape({0, -1}, {0, 1}), {9, 0})->FixtureList[0];
  const auto nearest = [&](KSVector2 from, KSVector2 to) {
    std::tuple<Fixture*, KSVector2, KSVector2> hit;
    const auto keep = [&hit](Fixture* fixture, KSVector2 point, KSVector2 normal, FP fraction) {
      hit = {fixture, point, normal};
      // Returning the fraction cuts the ray at this hit, so later calls can only report nearer
      // fixtures and the last one is the nearest.
      return fraction;
    };
    world.RayCast(keep, from, to);
    return hit;
  };
  using testing::FieldsAre;
  // At height 0.3 the circle of radius 0.5 is 0.4 wide to each side, so the ray enters at 3 - 0.4
  // = 2.6.
  EXPECT_THAT(nearest({0, 0.3f}, {20, 0.3f}), FieldsAre(ball, NearPoint(2.6, 0.3), NearPoint(-0.8, 0.6)));
  // A ray that starts inside the ball does not report it; at the wall's face, 2.5 along, it has
  // risen by 1.
  EXPECT_THAT(nearest({3, 0}, {8, 2}), FieldsAre(wall, NearPoint(5.5, 1), NearPoint(-1, 0)));
  EXPECT_THAT(nearest({20, 0}, {0, 0}), FieldsAre(edge, NearPoint(9, 0), NearPoint(1, 0)));
  EXPECT_EQ(std::get<0>(nearest({0, 0}, {2, 0})), nullptr);

  // The point is inside the ball's bounding box but about 0.57 from its centre.
  EXPECT_EQ(world.TestPoint({3.4f, 0.4f}), nullptr);
  world.ShiftOrigin({6, 0});
  // Shifting the origin by 6 moves the ball from 3 to -3 and the wall to 0.
  EXPECT_EQ(world.TestPoint({-3, 0.4f}), ball);
  EXPECT_THAT(world.TestPointAll({0.4f, 9}), ElementsAre(wall));
}

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
