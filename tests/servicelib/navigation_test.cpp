/*
 * Compares the closest free point on a plane 8 wide and 4 high with a plain search over a grid.
 * The fixture remembers where it put the balls, so the results are judged without asking the
 * navigation code.
 */
#include "platform/core/random.h"
#include "platform/physics/navigation_plane.h"
#include "servicelib/utils.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

class Navigation : public test::SceneTest {
 protected:
  Navigation() { plane.area = Rect::Around({}, {8, 4}); }

  NavigationObstacle& AddObstacle(Vector2 center) {
    SceneObject& ball = Scene::Add("Ball");
    ball.transform().SetPosition(center);
    centers.push_back(center);
    return ball.Add<NavigationObstacle>();
  }

  bool IsFree(Vector2 point, float clearance) const {
    return std::ranges::all_of(centers, [&](Vector2 center) { return Distance(center, point) >= clearance; });
  }

  // Tries every point of a fine grid.
  float DistanceToFreeSpace(Vector2 point) const {
    // If no grid point is free, 100 is returned and the comparison demands next to nothing.
    float nearest = 100;
    // A step of 1/16 is exact in binary, so the loops do reach the edges at 4 and 2.
    for (float x = -4; x <= 4; x += 1 / 16.0f) {
      for (float y = -2; y <= 2; y += 1 / 16.0f) {
        // Slightly more than the clearance of 1 checked on results, so rounding cannot make the
        // grid claim a point that is not free.
        if (IsFree({x, y}, 1.002f)) nearest = std::min(nearest, Distance(Vector2{x, y}, point));
      }
    }
    return nearest;
  }

  NavigationPlane& plane = Scene::Add("Plane").Add<NavigationPlane>();
  std::vector<Vector2> centers;
};

TEST_F(Navigation, FindsNoWorsePointThanASearchAmongCrowdedBalls) {
  for (int ball = 0; ball < 10; ++ball) {
    AddObstacle({Random::Range(-4.0f, 4.0f), Random::Range(-2.0f, 2.0f)});
    for (int i = 0; i < 20; ++i) {
      // The first point is the centre of the newest ball, the others may lie up to 1 outside the
      // plane.
      const Vector2 point =
          i == 0 ? centers.back() : Vector2{Random::Range(-5.0f, 5.0f), Random::Range(-3.0f, 3.0f)};
      const Vector2 found = Utils::FindClosestPointOnNavMesh(point).XY();
      EXPECT_TRUE(IsFree(found, 1) && std::abs(found.x) <= 4 && std::abs(found.y) <= 2);
      EXPECT_LE(Distance(found, point), DistanceToFreeSpace(point) + 1e-4f);
    }
  }
}

TEST_F(Navigation, AFreePointStaysExactlyAndObstaclesCanBeSwitchedOff) {
  const Vector3 point{0.3f, 0.1f};
  NavigationObstacle& obstacle = AddObstacle({});
  EXPECT_NE(plane.PathEnd({3, 0}, point), point);
  obstacle.SetEnabled(false);
  EXPECT_EQ(plane.PathEnd({3, 0}, point), point);
  EXPECT_FALSE(plane.PathEnd({30, 0}, point));
}

TEST_F(Navigation, AFarPointGetsTheNearestCorner) {
  EXPECT_EQ(Utils::FindClosestPointOnNavMesh({100, 50}), Vector3(4, 2));
  // Far out, a corner is returned and not the edge point (4, 0). Both right-hand corners are
  // equally far, and the lower one is taken.
  EXPECT_EQ(Utils::FindClosestPointOnNavMesh({100, 0}), Vector3(4, -2));
}

}  // namespace
}  // namespace lumen
