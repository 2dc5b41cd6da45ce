/*
 * Checks mass data, submerged areas, outline builders and convex hulls against values worked out
 * by hand. Near allows for rounding and for curves cut into straight edges, while EXPECT_EQ is
 * used where a result must match exactly.
 */
#include <cmath>

#include "fixedpoint/physics2d/convex_hull.h"
#include "fixedpoint/physics2d/world_test.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

using namespace PolygonTools;
using Shapes2D = World2DTest;

TEST_F(Shapes2D, MassComesFromAllFixtures) {
  Vertices clockwise = CreateRectangle(1, 1);
  std::reverse(clockwise.begin(), clockwise.end());
  clockwise.Translate({3, 0});
  Body* body = AddBody(world, BodyType::Dynamic, Box(1, 1), kRough);
  Fixture* heavy = body->CreateFixture(PolygonShape(clockwise, 2));
  EXPECT_THAT(body->Mass(), Near(12));
  EXPECT_THAT(body->LocalCenter(), NearPoint(2, 0));
  // Inertia is taken about the body's origin: each 2 by 2 square has 2/3 of its mass about its own
  // centre, and the heavy one, 3 away, adds 8 * 9, giving 80.
  EXPECT_THAT(body->Inertia(), Near(12 * 2.0 / 3 + 8 * 9));

  // The origin is not the centre of mass, so a push there also turns the body.
  body->KSApplyImpulse({0, 12});
  EXPECT_THAT(body->LinearVelocity(), NearPoint(0, 1));
  // About the centre of mass the inertia is 80 - 12 * 2 * 2 = 32, and the push acts 2 to its left,
  // a torque of -2 * 12.
  EXPECT_THAT(body->AngularVelocity(), Near(-24 / 32.0));
  EXPECT_THROW(body->KSApplyTorque({1, 0}), std::logic_error);

  body->DestroyFixture(heavy);
  EXPECT_THAT(body->Mass(), Near(4));
  EXPECT_EQ(Disc().MassData.Inertia, FP::Pi * FP(0.25f) * FP(0.125f));
  // A dynamic body whose only shape has no density gets a mass of 1.
  EXPECT_EQ(AddBody(world, BodyType::Dynamic, CircleShape(1, 0), kRough)->Mass(), FP::One);
}

TEST_F(Shapes2D, SubmergedPartsHaveTheirAreaAndCentroid) {
  const Transform xf({4, 1}, 0);
  const SubmergedArea half = Disc(1).ComputeSubmergedArea(KSVector2::up, 1, xf);
  EXPECT_THAT(half.Area, Near(M_PI / 2));
  EXPECT_THAT(half.Centroid, NearPoint(4, 1 - 4 / (3 * M_PI)));
  // The box spans y from 0 to 2 and the surface lies at 0.5, so a strip 2 wide and 0.5 high is
  // under water.
  const SubmergedArea quarter = Box(1, 1).ComputeSubmergedArea(KSVector2::up, FP::Half, xf);
  EXPECT_THAT(quarter.Area, Near(1));
  EXPECT_THAT(quarter.Centroid, NearPoint(4, 0.25));
  EXPECT_EQ(Box(1, 1).ComputeSubmergedArea(KSVector2::up, -1, xf).Area, FP::Zero);
}

TEST(Outlines2D, BuildersGiveSoundPolygonsOfTheRightArea) {
  // The fifth case gives each end only two edges, so the ends are triangles of area 4 and 1, with
  // a trapezium of mean width 3 and height 3 between them.
  const std::pair<Vertices, double> cases[] = {
      {CreateRectangle(1, 2, {50, 50}, 1), 8},   {CreateCircle(1, 6), 1.5 * std::sqrt(3)},
      {CreateEllipse(2, 1, 60), 2 * M_PI},       {CreateCapsule(4, 1, 30), 4 + M_PI},
      {CreateCapsule(6, 2, 2, 1, 2), 4 + 1 + 9}, {CreateRoundedRectangle(4, 4, 1, 1, 14), 12 + M_PI},
  };
  for (const auto& [outline, area] : cases) {
    EXPECT_THAT(outline.GetSignedArea(), Near(area, 0.02));
    EXPECT_EQ(outline.CheckPolygon(), PolygonError::NoError) << area;
    EXPECT_EQ(outline.PointInPolygon(KSVector2::zero), 1) << area;
  }
  EXPECT_EQ(CreateGear(2, 8, 50, 1).CheckPolygon(), PolygonError::NotConvex);
  EXPECT_THAT(CreateArc(FP::PiOver2, 4, 2).back(), NearPoint(0, 2));
  EXPECT_THROW(CreateCapsule(2, 1, 8), std::invalid_argument);
  EXPECT_THROW(CreateCapsule(4, 1, 0), std::invalid_argument);
}

TEST(Outlines2D, ConcaveOutlineIsMeasuredAndTested) {
  const Vertices ell{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  EXPECT_THAT(ell.GetCentroid(), NearPoint(5.0 / 3, 5.0 / 3));
  // This point lies in the notch: within the bounding box, yet outside the outline.
  EXPECT_EQ(ell.PointInPolygon({3, 3}), -1);
  EXPECT_EQ(ell.PointInPolygon({3, 2}), 0);
  EXPECT_TRUE(ell.PointInPolygonAngle({1, 3}));
  EXPECT_FALSE(ell.PointInPolygonAngle({3, 3}));
  EXPECT_EQ((Vertices{{0, 0}, {2, 2}, {2, 0}, {0, 2}}).CheckPolygon(), PolygonError::NotSimple);
}

TEST(Outlines2D, HullsDropInnerAndCollinearPoints) {
  const Vertices notched{{0, 0}, {1, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
  const Vertices square{{4, 0}, {4, 4}, {0, 4}, {0, 0}};
  EXPECT_EQ(GiftWrap::GetConvexHull(notched), square);
  // These two may start at any vertex, so the order is left open, but the positive area still
  // demands a counter-clockwise winding.
  for (const Vertices& hull : {ChainHull::GetConvexHull(notched), Melkman::GetConvexHull(notched)}) {
    EXPECT_THAT(hull, testing::UnorderedElementsAreArray(square));
    EXPECT_EQ(hull.GetSignedArea(), FP(16));
  }
  EXPECT_EQ(ChainHull::GetConvexHull({{1, 2}, {1, 5}, {1, 0}, {1, 3}}), (Vertices{{1, 0}, {1, 5}}));
  EXPECT_EQ(GiftWrap::GetConvexHull({{4, 0}, {4, 4}, {4, 0}, {0, 0}}).Count(), 3);

  const ScopedSetting hulls(Settings::UseConvexHullPolygons, true);
  EXPECT_EQ(PolygonShape(notched, 1).Vertices(), square);
}

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
