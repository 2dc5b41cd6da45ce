/*
 * Exercises the toolkit around the engine: joints, controllers, explosions, breakable bodies,
 * factories, line tools, decomposition, clipping, cutting, tracing, terrain and queries. Tests
 * that need motion share a fixture that owns a world with gravity and a ground body; they build a
 * scene, run a number of fixed steps and compare the outcome with a value from elementary
 * mechanics. The purely geometric tests need no world and mostly compare areas, because an area is
 * the same however an outline was split or where its vertices start. Time is counted in steps of
 * 0.02 s, so 50 steps make a second.
 */
#include <set>

#include "fixedpoint/physics2d/serialization/world_deserializer.h"
#include "fixedpoint/physics2d/serialization/world_serializer.h"
#include "fixedpoint/physics2d/toolkit/breakable_body.h"
#include "fixedpoint/physics2d/toolkit/clipping.h"
#include "fixedpoint/physics2d/toolkit/controllers.h"
#include "fixedpoint/physics2d/toolkit/decomposition.h"
#include "fixedpoint/physics2d/toolkit/diagnostics.h"
#include "fixedpoint/physics2d/toolkit/explosions.h"
#include "fixedpoint/physics2d/toolkit/factories.h"
#include "fixedpoint/physics2d/toolkit/line_tools.h"
#include "fixedpoint/physics2d/toolkit/path.h"
#include "fixedpoint/physics2d/toolkit/tracing.h"
#include "fixedpoint/physics2d/world_test.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

using JointFactory::Create;

// Holes are added, not subtracted: a hole wound clockwise has a negative signed area and so takes
// its part away. A result whose holes were wound like their outline would come out too large.
double AreaOf(const std::vector<Vertices>& outlines) {
  double area = 0;
  for (const Vertices& outline : outlines) area += outline.GetSignedArea().AsDouble() + AreaOf(outline.Holes);
  return area;
}

// Counter-clockwise from the lower left corner, which makes the signed area positive.
Vertices Square(FP left, FP bottom, FP side) {
  return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
}

// Under a gravity of 10, with a static body at the origin to hang things on.
class Toolkit2D : public World2DTest {
 protected:
  Toolkit2D() { world.Gravity = {0, -10}; }

  // A unit square.
  Body* Crate(KSVector2 position, FP mass = 1) {
    // The area is 1, so the value passed on as density is also the mass.
    Body* crate = BodyFactory::CreateRectangle(world, 1, 1, mass, position);
    crate->SetBodyType(BodyType::Dynamic);
    return crate;
  }

  void Run(int steps, Controller* controller = nullptr) {
    // Bodies and joints made since the last step are taken in first, so that a controller's first
    // update already finds them.
    world.ProcessChanges();
    for (int i = 0; i < steps; ++i) {
      // Updating comes before the step, so that the forces a controller applies count in that same
      // step. World::Step does not update controllers itself.
      if (controller) controller->Update(kStep);
      world.Step(kStep);
    }
  }

  template <class Kind, class... Args>
  Kind& AddController(Args... args) {
    // The caller gets a plain reference, which stays valid only as long as the world holds its
    // share of the pointer.
    const auto controller = std::make_shared<Kind>(args...);
    world.AddController(controller);
    return *controller;
  }

  // Loads one joint of every kind, and gives for each a quantity that it must have brought to zero after 2 s.
  std::vector<std::pair<const char*, std::function<FP()>>> LoadEveryJoint() {
    FP x = 0;
    // Each call moves 20 further along x, starting at 20, so the crates stay clear of each other.
    // The order of the calls below therefore fixes which crate stands where.
    const auto next = [&](FP mass = 1) { return Crate({x += 20, 0}, mass); };
    const auto beside = [](const Body* body, FP dx, FP dy) { return body->Position() + KSVector2(dx, dy); };
    const auto gap = [](const auto& joint) {
      return KSVector2::Distance(joint->WorldAnchorA(), joint->WorldAnchorB());
    };
    Body *bob = next(), *slack = next(), *sprung = next(), *door = next(), *flap = next(), *lift = next();
    Body *wheel = next(), *shelf = next(), *skid = next(), *driven = next(), *heavy = next(2),
         *light = next();
    Body *pinion = next(), *rack = next(), *level = next(), *dragged = next();

    // The anchors start 3 - 0.5 = 2.5 apart, and that starting distance is the length the rod must
    // keep while the crate swings.
    const auto rod = Create<DistanceJoint>(world, ground, bob, beside(bob, 3, 0), beside(bob, 0.5, 0));
    const auto rope = Create<RopeJoint>(world, ground, slack, beside(slack, 0, 1), slack->Position());
    rope->MaxLength = 3;
    // The spring is at rest at its starting length of 1. At 1 Hz the weight stretches it by g / (2
    // pi)^2, about 0.253, whatever the mass.
    const auto spring =
        Create<DistanceJoint>(world, ground, sprung, beside(sprung, 0, 1), sprung->Position());
    spring->Frequency = spring->DampingRatio = 1;
    const auto hinge = Create<RevoluteJoint>(world, ground, door, beside(door, -4, 0));
    const auto stop = Create<RevoluteJoint>(world, ground, flap, beside(flap, -2, 0));
    // The crate hangs out to the right of its hinge, so gravity turns it clockwise, towards
    // negative angles, until the lower limit holds it.
    stop->LimitEnabled = true;
    stop->LowerLimit = -0.5;
    // At speed 1 the crate moves 2 along the diagonal in 2 s, which raises it by 2 / sqrt(2) =
    // sqrt(2). The motor's 50 is ample against the weight's share along the axis, about 7.1.
    const auto slide = Create<PrismaticJoint>(world, ground, lift, beside(lift, 1, 0), KSVector2(1, 1));
    slide->MotorEnabled = true;
    slide->MotorSpeed = 1;
    slide->MaxMotorForce = 50;
    // No frequency is set, so the sag shows the joint's default: 2.5 / (2 pi)^2 equals 10 / (2 * 2
    // pi)^2, the sag of a 2 Hz spring.
    const auto axle = Create<WheelJoint>(world, ground, wheel, wheel->Position());
    axle->MotorEnabled = true;
    axle->MotorSpeed = axle->MaxMotorTorque = 3;
    Create<WeldJoint>(world, ground, shelf, beside(shelf, -3, 0));
    // Friction of at most 6 cannot hold a weight of 10. The remaining 4 accelerates the unit mass
    // downwards, to a speed of 8 after 2 s.
    Create<FrictionJoint>(world, ground, skid, skid->Position())->MaxForce = 6;
    const auto motor = Create<MotorJoint>(world, ground, driven);
    motor->LinearOffset.y = motor->AngularOffset = 1;
    motor->MaxForce = motor->MaxTorque = 100;
    // With a ratio of 1 the surplus weight of 10 moves a total mass of 3, so both sides accelerate
    // at 10/3 and reach 20/3 after 2 s.
    Create<PulleyJoint>(world, heavy, light, heavy->Position(), light->Position(), beside(heavy, 0, 20),
                        beside(light, 0, 20), 1);
    // The pinion turns at twice the rack's speed. A unit square of mass 1 has an inertia of 1/6,
    // so the falling rack drags an extra mass of 2 * 2 / 6 and accelerates at 10 / (5/3) = 6.
    // After 2 s it falls at 12 and the pinion turns at 24.
    Create<GearJoint>(world, Create<RevoluteJoint>(world, ground, pinion, pinion->Position()),
                      Create<PrismaticJoint>(world, ground, rack, rack->Position(), KSVector2::up), 2);
    Create<AngleJoint>(world, ground, level)->TargetAngle = 1;
    Create<FixedMouseJoint>(world, dragged, dragged->Position())->Target.y = 5;

    // The lambdas capture by value because they are called after this function has returned, when
    // its local handles and pointers are gone.
    return {
        {"rod", [=] { return gap(rod) - 2.5; }},
        {"rope", [=] { return gap(rope) - 3; }},
        {"spring", [=] { return gap(spring) - 1 - FP(10) / (FP::PiTimes2 * FP::PiTimes2); }},
        {"hinge", [=] { return gap(hinge); }},
        {"hinge limit", [=] { return stop->JointAngle() + 0.5; }},
        {"slide motor", [=] { return slide->JointTranslation() - 2 + lift->Rotation(); }},
        {"slide axis", [=] { return lift->Position().y - FP::Sqrt(2); }},
        {"wheel motor", [=] { return wheel->AngularVelocity() - 3; }},
        {"wheel spring", [=] { return wheel->Position().y + FP(2.5) / (FP::PiTimes2 * FP::PiTimes2); }},
        {"weld", [=] { return shelf->Position().y; }},
        {"friction", [=] { return skid->LinearVelocity().y + 8; }},
        {"motor", [=] { return KSVector2(driven->Position().y - 1, driven->Rotation() - 1).magnitude(); }},
        {"pulley", [=] { return light->LinearVelocity().y - FP(20) / 3; }},
        {"gear", [=] { return pinion->AngularVelocity() - 24; }},
        {"angle", [=] { return level->Rotation() - 1; }},
        {"mouse", [=] { return dragged->Position().y - 4.99; }}};
  }

  // Initialised before the constructor's body runs, so it is made ahead of every body that a test
  // adds, and it counts in the size of BodyList.
  Body* const ground = BodyFactory::CreateBody(world);
};

TEST_F(Toolkit2D, EachJointHoldsUnderLoad) {
  const auto errors = LoadEveryJoint();
  Run(100);
  for (const auto& [name, error] : errors) EXPECT_THAT(error(), Near(0, 0.01)) << name;
}

TEST_F(Toolkit2D, AJointReportsItsLoadAndBreaksAboveItsBreakpoint) {
  const auto hook = Create<RevoluteJoint>(world, ground, Crate({0, -2}, 3), KSVector2::zero);
  hook->Breakpoint = 31;
  Run(10);
  // The solver works with impulses, so the inverse step time turns them into a force: 3 * 10 = 30,
  // upwards on the hanging crate. The breakpoints of 31 and 29 lie just to either side of it.
  EXPECT_THAT(hook->GetReactionForce(FP::One / kStep), NearPoint(0, 30, 0.01));
  hook->Breakpoint = 29;
  Run(10);
  EXPECT_FALSE(hook->Enabled);
  EXPECT_LT(hook->BodyB->Position().y, -2.1);
}

TEST_F(Toolkit2D, AWorldReadBackFromXmlStepsAlike) {
  LoadEveryJoint();
  BodyFactory::CreateLoopShape(world, Square(-30, -5, 10));
  BodyFactory::CreateEdge(world, {-60, -3}, {-40, -3});
  BodyFactory::CreateCircle(world, 1, 2, {-50, 0})->SetBodyType(BodyType::Dynamic);
  Crate({-25, 0})->SetLinearVelocity({1, 0});
  world.ProcessChanges();
  // Written before the first step, so that both worlds start from the same state and then take the
  // same 75 steps.
  const std::string xml = WorldSerializer::Serialize(world);
  const std::unique_ptr<World> copy = WorldSerializer::Deserialize(xml);

  Run(75);
  for (int i = 0; i < 75; ++i) copy->Step(kStep);
  ASSERT_EQ(copy->BodyList.size(), world.BodyList.size());
  for (size_t i = 0; i < world.BodyList.size(); ++i) {
    EXPECT_THAT(KSVector2::Distance(copy->BodyList[i]->Position(), world.BodyList[i]->Position()),
                Near(0, 0.005))
        << i;
  }
  // Three kinds of damage: text cut off in the middle, a foreign root element, and a reference to
  // a shape that does not exist. The replacement swaps ten characters and leaves the closing
  // quote, so ShapeId="0" becomes ShapeId="77".
  for (const std::string& broken : {xml.substr(0, 900), std::string("<Other/>"),
                                    std::string(xml).replace(xml.find("ShapeId=\"0"), 10, "ShapeId=\"77")}) {
    EXPECT_THROW(WorldSerializer::Deserialize(broken), XMLFragmentException);
  }
}

TEST_F(Toolkit2D, ABodyFloatsAsDeepAsItsDensityAsks) {
  Body* raft = BodyFactory::CreateRectangle(world, 4, 1, 1, {0, 1});
  raft->SetBodyType(BodyType::Dynamic);
  auto& water = AddController<BuoyancyController>(AABB{{-10, -10}, {10, 0}}, FP(4));
  water.LinearDragCoefficient = 20;
  Run(400, &water);
  // At a quarter of the water's density, a quarter of the raft's height of 1 is submerged. The
  // surface is the top of the region, y = 0, so the centre floats at 0.5 - 0.25.
  EXPECT_THAT(raft->Position().y, Near(0.25, 0.01));
}

TEST_F(Toolkit2D, ControllersActOnlyWhenUpdatedAndNotIgnored) {
  world.Gravity = {};
  Body* moon = Crate({4, 0});
  Body* exempt = Crate({-4, 0});
  exempt->ControllerFilter.Ignore(ControllerType::GravityController);
  auto& planet = AddController<GravityController>(FP(16));
  planet.Points = {KSVector2::zero};
  Run(5);
  // The planet is already in the world, but nobody has updated it yet, so the moon has not
  // stirred.
  EXPECT_EQ(moon->LinearVelocity(), KSVector2::zero);

  moon->SetLinearVelocity({0, 2});
  Run(150, &planet);
  // A speed of 2 at radius 4 needs a pull of 2 * 2 / 4 = 1, which is just what 16 / (4 * 4) gives,
  // so the orbit stays circular.
  EXPECT_THAT(moon->Position().magnitude(), Near(4, 0.05));
  EXPECT_EQ(exempt->LinearVelocity(), KSVector2::zero);

  auto& wind = AddController<SimpleWindForce>();
  wind.Strength = 6;
  wind.DecayMode = AbstractForceController::DecayModes::Linear;
  wind.DecayEnd = 8;
  Run(1, &wind);
  // At distance 4 of 8 the linear decay leaves half the strength, and 3 over one step of 0.02 s
  // changes the speed of a unit mass by 0.06.
  EXPECT_THAT(exempt->LinearVelocity(), NearPoint(-0.06, 0));

  auto& limit = AddController<VelocityLimitController>();
  limit.Bodies = {moon};
  limit.MaxLinearVelocity = 1;
  Run(1, &limit);
  EXPECT_THAT(moon->LinearVelocity().magnitude(), Near(1));
}

TEST_F(Toolkit2D, OnlyARealExplosionIsStoppedByAWall) {
  Body* exposed = Crate({-4, 0});
  Body* sheltered = Crate({4, 0});
  Wall(2);
  world.ProcessChanges();
  EXPECT_EQ(RealExplosion(world).Activate({}, 8, 100).size(), 1u);
  EXPECT_THAT(exposed->LinearVelocity(), NearPoint(-2.8, 0, 0.3));
  EXPECT_EQ(sheltered->LinearVelocity(), KSVector2::zero);
  SimpleExplosion(world).Activate({}, 8, 10);
  // The simple explosion takes no notice of the wall. Halfway to its radius half of the 10 is
  // left, and it acts as an impulse on a mass of 1.
  EXPECT_THAT(sheltered->LinearVelocity(), NearPoint(5, 0));
}

TEST_F(Toolkit2D, ABreakableBodyFallsApartOnlyAfterAHardKnockAndAnUpdate) {
  BodyFactory::CreateEdge(world, {-20, 0}, {20, 0});
  const auto gentle = BodyFactory::CreateBreakableBody(world, Square(0, 0, 2), 1, {-5, 0.05});
  const auto dropped = BodyFactory::CreateBreakableBody(world, Square(0, 0, 2), 1, {5, 8});
  gentle->Strength = dropped->Strength = 5;
  // A fall from 8 takes about 1.26 s, so 80 steps, or 1.6 s, are enough. It lands at a speed of
  // about 12.6, the gentle one at about 1.
  Run(80);
  EXPECT_THAT(dropped->Fragments, testing::IsEmpty());
  // The knock is only noted during the steps. The body is replaced by its fragments here, outside
  // the step, which is why the list was still empty above.
  for (const auto& body : world.BreakableBodyList) body->Update();
  EXPECT_THAT(gentle->Fragments, testing::IsEmpty());
  ASSERT_EQ(dropped->Fragments.size(), 2u);
  EXPECT_THAT(dropped->Fragments[0]->Mass() + dropped->Fragments[1]->Mass(), Near(4));
}

TEST_F(Toolkit2D, FactoriesGiveEachFigureItsArea) {
  using namespace BodyFactory;
  Body* loop = CreateBody(world);
  PathManager::ConvertPathToPolygon({PolygonTools::CreateCircle(1, 12), true}, loop, 1, 48);
  // With a density of 1 the mass is the area. The expected values are those of the many-sided
  // polygons, a little under the smooth figures: the 48-sided loop has 3.13, not pi.
  const std::pair<Body*, double> figures[] = {{CreateEllipse(world, 2, 1, 60, 1), 6.27},
                                              {CreateCapsule(world, 4, 1, 24, 1), 7.13},
                                              {CreateRoundedRectangle(world, 4, 2, 0.5, 10, 1), 7.78},
                                              {CreateSolidArc(world, FP::Pi, 40, 1, 1), 1.57},
                                              {loop, 3.13}};
  for (const auto& [body, area] : figures) {
    body->SetBodyType(BodyType::Dynamic);
    EXPECT_THAT(body->Mass(), Near(area, 0.02));
  }
  EXPECT_GT(CreateGear(world, 2, 8, 50, 0.5, 1)->FixtureList.size(), 4u);
}

TEST_F(Toolkit2D, AChainHangsTogether) {
  const std::vector<Body*> links = LinkFactory::CreateChain(world, {0, 0}, {3, -4}, 0.2, 10, 1, true);
  ASSERT_EQ(links.size(), 10u);
  // The path is 5 long, so each of the ten links covers 0.5 and the last one ends 0.25 beyond its
  // own centre.
  EXPECT_THAT(links[9]->GetWorldPoint({0.25, 0}), NearPoint(3, -4, 0.01));
  Create<RevoluteJoint>(world, ground, links[0], KSVector2::zero);
  Run(100);
  EXPECT_THAT(links[9]->Position().magnitude(), Near(4.7, 0.2));
}

// An edge, a chain and a loop all lie along y = base. Segments hold no area, are met from either side, and
// carry what falls on them where they are, over the joins of a chain too.
TEST_F(Toolkit2D, EdgesChainsAndLoopsAreThinFromBothSidesAndHoldWhatFallsOnThem) {
  using namespace BodyFactory;
  struct Case {
    const char* name;
    Body* floor;
    int segments;
    FP base;
  };
  const Vertices line{{-6, 0}, {-3.5, 0}, {-2.5, 0}, {0, 0}, {6, 0}};
  // The loop's square reaches from y = -12 to 0, so its top side is the floor.
  const Case cases[] = {{"edge", CreateEdge(world, {-6, 0}, {6, 0}), 1, 0},
                        {"chain", CreateChainShape(world, line, {20, 0}), 4, 0},
                        {"loop", CreateLoopShape(world, Square(-6, -12, 12), {40, 0}), 4, 0}};
  std::vector<Body*> dropped;
  for (const Case& floor : cases) {
    const FP x = floor.floor->Position().x - 3;
    dropped.push_back(Ball({x, 3}));
    const Fixture* fixture = floor.floor->FixtureList[0];
    EXPECT_EQ(fixture->Shape->ChildCount(), floor.segments) << floor.name;
    EXPECT_FALSE(fixture->TestPoint({x, floor.base})) << floor.name;
    for (const int side : {1, -1}) {
      // The ray runs 2 across the line, from one side to the other, so a hit must come at half its
      // length with the normal facing its start.
      const RayCastInput ray{{x, floor.base + side}, {x, floor.base - side}};
      std::optional<RayCastOutput> nearest;
      // A ray is cast against one child at a time, so the nearest hit has to be picked from all
      // segments.
      for (int child = 0; child < floor.segments; ++child) {
        if (const auto hit = fixture->RayCast(ray, child);
            hit && (!nearest || hit->Fraction < nearest->Fraction)) {
          nearest = hit;
        }
      }
      ASSERT_TRUE(nearest) << floor.name << " from side " << side;
      EXPECT_THAT(nearest->Fraction, Near(0.5)) << floor.name;
      EXPECT_THAT(nearest->Normal, NearPoint(0, side)) << floor.name;
    }
  }
  for (Body* ball : dropped) {
    // In 3 s at this speed the balls roll over the chain's join at 2.5 left of its origin,
    // starting from 3 left of it.
    ball->SetLinearVelocity({1, 0});
    ball->FixtureList[0]->SetRestitution(0);
  }
  Run(150);
  for (size_t i = 0; i < dropped.size(); ++i) {
    EXPECT_THAT(dropped[i]->Position().y, Near(0.5, 0.02)) << cases[i].name;
    EXPECT_GT(dropped[i]->Position().x, cases[i].floor->Position().x - 2)
        << cases[i].name << " caught on a join";
  }
}

TEST(LineTools2D, SegmentsMeetWhereTheirLinesCrossWithinBoth) {
  using LineTools::LineIntersect;
  struct Case {
    Segment a, b;
    std::optional<KSVector2> meeting;
  };
  const Case cases[] = {
      {{{0, 0}, {4, 4}}, {{0, 4}, {4, 0}}, KSVector2(2, 2)},
      {{{0, 0}, {4, 0}}, {{4, 0}, {4, 3}}, KSVector2(4, 0)},  // touching at an end
      {{{0, 0}, {4, 0}}, {{5, -1}, {5, 1}}, std::nullopt},    // the lines cross beyond one end
      {{{0, 0}, {4, 0}}, {{0, 1}, {4, 1}}, std::nullopt},     // parallel
      {{{-2, -1}, {2, 1}}, {{-1, 2}, {1, -2}}, KSVector2(0, 0)},
  };
  for (const Case& test : cases) {
    const auto meeting = LineIntersect(test.a, test.b);
    ASSERT_EQ(meeting.has_value(), test.meeting.has_value());
    if (meeting) {
      EXPECT_THAT(*meeting, NearPoint(test.meeting->x.AsDouble(), test.meeting->y.AsDouble()));
    }
  }

  EXPECT_THAT(LineTools::DistanceBetweenPointAndLineSegment({2, 3}, {{0, 0}, {4, 0}}), Near(3));
  // The foot of the perpendicular falls beyond the segment, so the distance runs to the end at (4,
  // 0): sides 3 and 4 give 5.
  EXPECT_THAT(LineTools::DistanceBetweenPointAndLineSegment({7, 4}, {{0, 0}, {4, 0}}), Near(5));
  const std::vector<KSVector2> crossings =
      LineTools::LineSegmentVerticesIntersect({{-1, 1}, {5, 1}}, Square(0, 0, 4));
  ASSERT_EQ(crossings.size(), 2u);
  // The crossings are expected in order along the segment from its start, not in the order of the
  // square's sides.
  EXPECT_THAT(crossings[0], NearPoint(0, 1));
  EXPECT_THAT(crossings[1], NearPoint(4, 1));

  Vertices framed = Square(0, 0, 10);
  framed.Holes = {Square(2, 2, 3)};
  const std::vector<Vertices> rejoined = LineTools::JoinBoundary(LineTools::Boundary(framed));
  // 100 - 9 = 91 comes out only if the rejoined hole is wound against its outline.
  EXPECT_NEAR(AreaOf(rejoined), 91, 1e-6);
  ASSERT_EQ(rejoined.size(), 1u);
  EXPECT_EQ(rejoined[0].Holes.size(), 1u);

  const ConvertUnits units{.DisplayUnitsPerSimUnit = 64};
  EXPECT_EQ(units.ToSimUnits(units.ToDisplayUnits(FP(1.5))), FP(1.5));
}

TEST(Decomposition2D, PiecesAreConvexAndCoverTheirOutline) {
  Vertices framed = Square(0, 0, 10);
  framed.Holes = {Square(1, 1, 3), Square(6, 1, 3), Square(4, 6, 2)};
  // The second outline is wound clockwise and has a vertex in the middle of a straight side; both
  // must be coped with. Its area is 3 * 3 less a notch of 2.
  std::vector<std::pair<Vertices, double>> outlines = {
      {framed, 78}, {{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {1, 0}}, 7}};
  for (int i = 0; i < 20; ++i) {
    const Vertices random = PolygonGenerator::RandomCircleSweep(20, 5 + 2 * i);
    outlines.emplace_back(random, random.GetArea().AsDouble());
  }
  for (const auto& [outline, area] : outlines) {
    // Way 0 in a failure message is this Delaunay partition with its triangles merged; ways 1 to 5
    // are the algorithms 0 to 4.
    std::vector<std::vector<Vertices>> results{
        SimpleCombiner::PolygonizeTriangles(CDTDecomposer::ConvexPartition(outline))};
    for (int algorithm = 0; algorithm < 5; ++algorithm) {
      results.push_back(
          Triangulate::ConvexPartition(outline, static_cast<TriangulationAlgorithm>(algorithm)));
    }
    for (const auto& pieces : results) {
      SCOPED_TRACE(testing::Message() << "way " << &pieces - results.data() << " on " << outline.ToString());
      EXPECT_NEAR(AreaOf(pieces), area, 0.001);
      for (const Vertices& piece : pieces) {
        // The sum of areas alone would miss a piece outside the outline that makes up for a gap
        // inside, so each centroid is tested too.
        EXPECT_TRUE(piece.IsConvex() && outline.PointInPolygon(piece.GetCentroid()) > 0);
      }
    }
  }
}

TEST(Decomposition2D, DelaunayTakesTheShortDiagonalOfARhombus) {
  for (const Vertices& triangle : CDTDecomposer::ConvexPartition({{0, -1}, {5, 0}, {0, 1}, {-5, 0}})) {
    // Cut along the short diagonal, from (0, -1) to (0, 1), both triangles are 2 high. The long
    // diagonal would give triangles only 1 high.
    EXPECT_EQ(triangle.GetAABB().Height(), 2);
  }
}

TEST(Clipping2D, AreasAddUp) {
  const Vertices subject = Square(0, 0, 4);
  // Besides plain overlap, the cases cover a clip wholly inside, contact along a side or at a
  // corner, equal outlines and shared sides. The last is a diamond of area 18 whose four tips,
  // each of area 1, stick out.
  const std::pair<Vertices, double> overlaps[] = {{Square(2, 2, 4), 4},
                                                  {Square(1, 1, 2), 4},
                                                  {Square(4, 1, 2), 0},
                                                  {Square(0, 0, 4), 16},
                                                  {Square(4, 4, 1), 0},
                                                  {Square(2, 0, 2), 4},
                                                  {{{2, -1}, {5, 2}, {2, 5}, {-1, 2}}, 14}};
  for (const auto& [clip, shared] : overlaps) {
    SCOPED_TRACE(clip.ToString());
    EXPECT_NEAR(AreaOf(YuPengClipper::Intersect(subject, clip)), shared, 1e-4);
    // For the square wholly inside, the difference is an outline with a hole, which AreaOf takes
    // off.
    EXPECT_NEAR(AreaOf(YuPengClipper::Difference(subject, clip)), 16 - shared, 1e-4);
    EXPECT_NEAR(AreaOf(YuPengClipper::Union(subject, clip)), 16 + clip.GetArea().AsDouble() - shared, 1e-4);
  }
  for (int i = 0; i < 10; ++i) {
    const Vertices a = PolygonGenerator::RandomCircleSweep(20, 11),
                   b = PolygonGenerator::RandomCircleSweep(20, 17);
    // Holds for any two outlines, since the union counts the shared part once and the intersection
    // supplies it a second time.
    EXPECT_NEAR(AreaOf(YuPengClipper::Union(a, b)) + AreaOf(YuPengClipper::Intersect(a, b)), AreaOf({a, b}),
                1e-3);
  }
}

TEST_F(Toolkit2D, ACutSplitsOnlyWhatItPassesRightThrough) {
  Crate({0, 0}, 4)->SetAngularVelocity(2);
  Crate({3, 0});
  world.ProcessChanges();
  // The line crosses the first crate from side to side but ends at x = 3, within the second, which
  // therefore stays whole.
  const std::vector<Body*> halves = CuttingTools::Cut(world, {{-2, 0.25}, {3, 0.25}});
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_THAT(halves[0]->Mass(), Near(1));
  // The upper quarter has its centre 0.375 above the old one, so the old spin of 2 carries it
  // along at -2 * 0.375.
  EXPECT_THAT(halves[0]->LinearVelocity(), NearPoint(-0.75, 0));
  // The ground, the uncut crate and the two halves; the crate that was cut is gone.
  EXPECT_EQ(world.BodyList.size(), 4u);
}

TEST(Tracing2D, FindsOutlinesWithTheirHoles) {
  // Negative values are solid, here where the distance from (15, 15) lies between 6.2 and 12.2: pi
  // * (148.84 - 38.44) = 346.8.
  const std::vector<Vertices> ring = MarchingSquares::DetectSquares(
      30, 30, [](int x, int y) { return FP::Abs(KSVector2(x - 15, y - 15).magnitude() - 9.2) - 3; });
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_EQ(ring[0].Holes.size(), 1u);
  EXPECT_NEAR(AreaOf(ring), 346.8, 1.5);

  const Vertices coarse = SimplifyTools::DouglasPeuckerSimplify(ring[0], 0.3);
  EXPECT_LT(coarse.Count(), ring[0].Count() / 3);
  EXPECT_NEAR(AreaOf({coarse}), 346.8, 12);

  constexpr std::uint32_t X = 0xFF000000;
  // Three rows of five pixels: a ring of eight around a clear one, and a single pixel at the end
  // of the first row. That makes two outlines.
  const std::uint32_t pixels[] = {X, X, X, 0, X, X, 0, X, 0, 0, X, X, X, 0, 0};
  EXPECT_EQ(TextureConverter::DetectVertices(pixels, 5).size(), 2u);
  EXPECT_NEAR(AreaOf({PolygonTools::CreatePolygon(pixels, 5)}), 8.5, 1e-6);
  EXPECT_NEAR(AreaOf({PolygonTools::CreatePolygon(pixels, 5, true)}), 8, 1e-6);
}

TEST_F(Toolkit2D, DiggingRebuildsOnlyTheCellsThatItTouches) {
  Terrain terrain(world, {{0, 0}, {12, 4}}, 4);
  terrain.ApplyData([](KSVector2 place) { return place.y < 3; });
  terrain.RegenerateTerrain();
  const Fixture* far = world.TestPoint({10, 1});
  // The point must be solid now, or finding it empty after the digging would prove nothing.
  ASSERT_TRUE(far && world.TestPoint({4.1, 1.6}));
  terrain.ModifyTerrain({4, 1.5}, 0.8, false);
  terrain.ModifyTerrain({1.5, 1.5}, 0.5, false);
  terrain.RegenerateTerrain();
  EXPECT_FALSE(world.TestPoint({4.1, 1.6}) || world.TestPoint({1.5, 1.5}) || world.TestPoint({10, 3.5}));
  // This point lies 1.1 from the small hole and 1.4 from the large one, outside both radii, so the
  // ground between them must remain.
  EXPECT_TRUE(world.TestPoint({2.6, 1.5}));
  // The same fixture at the same address shows that this part was not rebuilt. The pointer is only
  // compared.
  EXPECT_EQ(world.TestPoint({10, 1}), far);
}

// Draws nothing and instead counts the calls for each part, so a test can tell what a view would
// have shown.
class ShapeCounter : public DebugViewBase {
 public:
  std::map<DebugViewFlags, int> drawn;

 private:
  void DrawPolygon(const Vertices&, DebugViewFlags part) override { ++drawn[part]; }
  void DrawCircle(KSVector2, FP, DebugViewFlags part) override { ++drawn[part]; }
  void DrawSegment(KSVector2, KSVector2, DebugViewFlags part) override { ++drawn[part]; }
  void DrawPoint(KSVector2, DebugViewFlags part) override { ++drawn[part]; }
};

TEST_F(Toolkit2D, QueriesAgreeWithBruteForceAndTheTreeStaysSound) {
  for (const KSVector2 place : PointGenerator::UniformDistribution(80, 20)) Ball(place, place);
  Run(10);
  const std::vector<KSVector2> probes = PointGenerator::UniformDistribution(200, 24);
  for (size_t i = 1; i < probes.size(); ++i) {
    size_t holding = 0, crossed = 0, hits = 0;
    for (const Body* body : world.BodyList) {
      for (const Fixture* fixture : body->FixtureList) {
        holding += fixture->TestPoint(probes[i]);
        crossed += fixture->RayCast({probes[i - 1], probes[i]}, 0).has_value();
      }
    }
    // Answering 1 keeps the ray at its full length, so the fixtures behind the first hit are
    // reported as well and the counts can agree.
    world.RayCast([&](auto...) { return FP(++hits > 0 ? 1 : 0); }, probes[i - 1], probes[i]);
    EXPECT_EQ(world.TestPointAll(probes[i]).size(), holding);
    EXPECT_EQ(hits, crossed);
  }

  for (size_t i = 1; i < probes.size(); i += 2) {
    const AABB box{KSVector2::Min(probes[i - 1], probes[i]), KSVector2::Max(probes[i - 1], probes[i])};
    std::set<const Fixture*> found;
    // Answering true goes on with the query. A fixture reported twice would answer false.
    world.QueryAABB([&](Fixture* fixture) { return found.insert(fixture).second; }, box);
    for (const Body* body : world.BodyList) {
      for (const Fixture* fixture : body->FixtureList) {
        const bool overlaps = AABB::TestOverlap(fixture->Shape->ComputeAABB(body->GetTransform(), 0), box);
        // The tree keeps fattened boxes, so it may report a near miss too, but never leaves out an overlap.
        EXPECT_TRUE(!overlaps || found.contains(fixture));
      }
    }
  }

  DynamicTree tree = world.ContactManager.BroadPhase._tree;
  EXPECT_TRUE(TreeDiagnostics::Validate(tree));
  EXPECT_LE(TreeDiagnostics::MaxBalance(tree), 3);
  EXPECT_GT(TreeDiagnostics::AreaRatio(tree), 1);
  // Done on a copy of the tree. The root's box no longer encloses everything below it, which the
  // validation must notice.
  tree._nodes[tree._root].AABB.UpperBound.x -= 1;
  EXPECT_FALSE(TreeDiagnostics::Validate(tree));

  ShapeCounter view;
  view.AppendFlags(DebugViewFlags::CenterOfMass);
  view.Draw(world);
  // The ground has no fixture and so no shape to draw, but its centre of mass is drawn with those
  // of the 80 balls.
  EXPECT_EQ(view.drawn,
            (std::map<DebugViewFlags, int>{{DebugViewFlags::Shape, 80}, {DebugViewFlags::CenterOfMass, 81}}));
}

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
