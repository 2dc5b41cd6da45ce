/*
 * Tests the life of contacts and bodies: which pairs may touch, when contacts begin and end, and
 * what callbacks may change while a step runs. Most tests share a fixture that owns a world and
 * counts begun and ended contacts. Bodies enter and leave a world through queues that take effect
 * only when processed, so the order of those calls is part of what is tested.
 */
#include <random>

#include "fixedpoint/physics2d/world_test.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

using testing::ElementsAre;
using Contacts2D = World2DTest;

TEST_F(Contacts2D, SensorReportsAndSlowsButDoesNotPush) {
  Wall(2, FP::Half, {0, 0.25f, 1})->SetIsSensor(true);
  Body* ball = Ball({0, 0}, {4, 0});
  int stays = 0;
  world.ContactManager.StayContact += [&](Contact* contact) { stays += contact->Manifold.PointCount == 0; };
  Steps(60);
  // The friction of 0.25 takes its share once, on entry: 4 * (1 - 0.25) = 3.
  EXPECT_EQ(ball->LinearVelocity(), KSVector2(3, 0));
  EXPECT_EQ(begun, 1);
  // The ball overlaps the wall over 2 units, at 3 units a second and 50 steps a second, which
  // makes about 33 steps.
  EXPECT_NEAR(stays, 33, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(Contacts2D, OneRefusingHandlerLetsTheBallThroughUnslowed) {
  Fixture* wall = Wall(2, FP::Half, {0, 0.25f, 1})->FixtureList[0];
  Body* ball = Ball({0, 0}, {4, 0});
  bool laterHandlerRan = false;
  wall->OnCollision += [](Fixture*, Fixture*, Contact*) { return false; };
  // The handler gets its own fixture first. It runs although the handler before it refused, and
  // its consent does not undo that refusal.
  wall->OnCollision += [&](Fixture* own, Fixture*, Contact*) { return laterHandlerRan = own == wall; };
  Steps(60);
  EXPECT_EQ(ball->LinearVelocity(), KSVector2(4, 0));
  EXPECT_TRUE(laterHandlerRan);
  EXPECT_EQ(begun, 0);
}

// A layer table in which nothing collides.
class NoLayersMeet final : public ICollisionFilter {
  bool IsCollisionEnabled(IBody*, IBody*) override { return false; }
};

void JoinGroup(Body* a, Body* b, std::int16_t group) {
  a->SetCollisionGroup(group);
  b->SetCollisionGroup(group);
}

TEST(Filters2D, DecideWhichOverlapsBegin) {
  using enum BodyType;
  // Static, because lambdas without captures, which the function pointers below need, can still
  // name it.
  static NoLayersMeet noLayersMeet;
  struct Case {
    const char* name;
    void (*prepare)(Body* a, Body* b);
    bool touches;
    // In the lenient mode one accepting mask is enough for a contact. A positive group, which
    // overrides the masks in the strict mode, keeps the pair apart here.
    bool touchesWithLenientCategories;
  };
  // clang-format off
  const Case cases[] = {
      {"plain", [](Body*, Body*) {}, true, true},
      {"disabled", [](Body* a, Body*) { a->SetKSDisabled(true); }, false, false},
      {"not enabled", [](Body* a, Body*) { a->SetEnabled(false); }, false, false},
      {"enabled again", [](Body* a, Body*) { a->SetEnabled(false); a->SetEnabled(true); }, true, true},
      {"layers", [](Body*, Body*) { ContactManager::physicsManager = &noLayersMeet; }, false, false},
      {"one mask", [](Body* a, Body*) { a->SetCollidesWith(Category::Cat2); }, false, true},
      {"negative group", [](Body* a, Body* b) { JoinGroup(a, b, -1); }, false, false},
      {"positive group", [](Body* a, Body* b) { JoinGroup(a, b, 1); a->SetCollidesWith(Category::None); },
       true, false},
      {"ignored", [](Body* a, Body* b) { b->FixtureList[0]->IgnoreCollisionWith(a->FixtureList[0]); },
       false, false},
      {"kinematic on static", [](Body* a, Body* b) { a->SetBodyType(Kinematic); b->SetBodyType(Static); },
       false, false},
      {"kinematic on sensor",
       [](Body* a, Body* b) { a->SetBodyType(Kinematic); b->SetBodyType(Static); b->SetIsSensor(true); },
       true, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (bool lenient : {false, true}) {
      // Restores the static filter that the case "layers" replaces; without this it would leak
      // into the following cases. Declared before the world, it outlives it.
      const ScopedSetting<ICollisionFilter*> layers(ContactManager::physicsManager, nullptr);
      const ScopedSetting categories(Settings::UseFPECollisionCategories, lenient);
      World world(KSVector2::zero);
      bool touched = false;
      world.ContactManager.BeginContact += [&](Contact*) { return touched = true; };
      Body* a = PlaceBody(world, Dynamic, Disc(), {0, 0});
      // Two discs of radius 0.5 at a distance of 0.9 overlap from the start, so only the filters
      // decide.
      c.prepare(a, PlaceBody(world, Dynamic, Disc(), {0.9f, 0}));
      world.Step(kStep);
      world.Step(kStep);
      EXPECT_EQ(touched, lenient ? c.touchesWithLenientCategories : c.touches)
          << c.name << ", lenient " << lenient;
    }
  }
}

TEST_F(Contacts2D, TheContactAfterADestroyedOneWaitsAStep) {
  Body* leaver = Ball({10, 0});
  Ball({10, 1.1f});
  Ball({20, 0});
  Ball({20, 0.999f});
  // The discs 1.1 apart have a contact without touching, since the broad phase works with boxes
  // wider than the discs.
  ASSERT_EQ(world.ContactManager.ContactList.size(), 2u);
  // The step destroys this contact, and the touching pair that comes after it begins only in the
  // step that follows.
  leaver->SetPosition({40, 0});
  Steps(1);
  EXPECT_EQ(begun, 0);
  Steps(1);
  EXPECT_EQ(begun, 1);
}

TEST_F(Contacts2D, ChangeOfTypeEndsContactsAndForgetsTheAssignedMass) {
  Body* ball = Ball({0, 0}, {0, 1});
  Ball({0.999f, 0}, {0, 1});
  ball->SetMass(7);
  Steps(1);
  ball->SetKSIsStatic(true);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(ball->LinearVelocity(), KSVector2::zero);
  ball->SetKSIsStatic(false);
  // The assigned mass of 7 is gone after the change of type; the mass is again the area of the
  // disc, pi * 0.5 * 0.5.
  EXPECT_THAT(ball->Mass(), Near(M_PI / 4));
  // Searches for pairs by hand, so that the overlap begins as a second contact within the single
  // step below.
  world.ContactManager.FindNewContacts();
  Steps(1);
  EXPECT_EQ(begun, 2);
}

TEST_F(Contacts2D, QueryBodyCollectsWhatItOverlaps) {
  Body *ball = Ball({5, 0}), *wall = Wall(7);
  Ball({5.2f, 1.3f});  // Inside the query's box, but outside its circle.
  int removals = 0;
  world.BodyRemoved += [&](Body*) { ++removals; };
  // The probe is never added to the world. Processing its removal makes it collect the bodies it
  // overlaps, so it must have its fixture, mode and position before that.
  const auto query = [&](BodySpecialSensor mode) {
    Body* probe = BodyFactory::CreateBody(world);
    probe->CreateFixture(Disc(0.9f));
    probe->SetSpecialSensor(mode);
    probe->SetPosition({6, 0});
    world.RemoveBody(probe);
    world.ProcessRemovedBodies();
    // Copied, because the probe is freed on the next line.
    const std::vector<Body*> results = probe->_specialSensorResults;
    world.FreeRemovedBody(probe);
    return results;
  };
  EXPECT_THAT(query(BodySpecialSensor::ActiveAll), ElementsAre(ball, wall));
  EXPECT_THAT(query(BodySpecialSensor::ActiveOnce), ElementsAre(ball));
  EXPECT_EQ(removals, 0);
  // Two balls and the wall remain; the probes have left no proxies behind.
  EXPECT_EQ(world.ProxyCount(), 3);
}

TEST_F(Contacts2D, BodiesEnterAndLeaveOnlyWhenProcessed) {
  std::vector<Body*> removed;
  world.BodyRemoved += [&](Body* body) { removed.push_back(body); };
  Body *kept = BodyFactory::CreateBody(world), *dropped = BodyFactory::CreateBody(world);
  world.AddBody(kept);
  Steps(1);
  // A step alone does not empty the queue of added bodies.
  EXPECT_TRUE(world.BodyList.empty());
  // The second removal must not be reported again, though the first one is, even for a body that
  // was never in the list.
  for (int twice = 0; twice < 2; ++twice) {
    world.RemoveBody(dropped);
    world.ProcessRemovedBodies();
  }
  world.ProcessAddedBodies();
  EXPECT_THAT(world.BodyList, ElementsAre(kept));
  EXPECT_THAT(removed, ElementsAre(dropped));
}

TEST_F(Contacts2D, AnotherWorldCanTakeOverAndCloneBodies) {
  Body* target = Ball({0, 0});
  Body* cue = Ball({-2, 0}, {4, 0});
  cue->SetMass(3);
  World heir({0, 5});
  // The bodies, their contacts and the handlers that count them go over to the heir.
  heir.Update(world);
  Body* twin = cue->DeepClone(&world);
  for (int step = 0; step < 30; ++step) heir.Step(kStep);
  EXPECT_EQ(begun, 1);
  // A head-on elastic hit gives the target 2 * m * v / (m + M), here about 6.34. Its zero y
  // component shows that the heir's own gravity of 5 is not in force.
  EXPECT_THAT(target->LinearVelocity(), NearPoint(2 * 3 * 4 / (3 + M_PI / 4), 0));
  EXPECT_EQ(twin->Mass(), FP(3));
  // Only the heir is stepped, so the clone keeps the velocity it was copied with.
  EXPECT_EQ(twin->LinearVelocity(), KSVector2(4, 0));
  EXPECT_TRUE(twin->FixtureList[0]->CompareTo(*cue->FixtureList[0]));
}

// Does one of the things that a game may do to a ball from inside a callback.
void Meddle(World& world, Body* ball, unsigned choice) {
  // Four of 40 values act, so about one call in ten changes something and the balls still get to
  // move in between.
  switch (choice % 40) {
    case 0:
      // Processed at once, inside the callback, which is the hardest case for the step that is
      // running.
      world.RemoveBody(ball);
      return world.ProcessRemovedBodies();
    case 1:
      return ball->SetKSIsKinematic(!ball->IsKinematic());
    case 2:
      return ball->SetEnabled(!ball->Enabled());
    case 3:
      return ball->SetPosition({9, 0});
  }
}

TEST(Handlers2D, MayChangeTheWorldInMidStep) {
  std::minstd_rand random(1);
  for (int round = 0; round < 40; ++round) {
    const ScopedSetting sweeps(Settings::ContinuousPhysics, round % 2 == 0);
    PoolTable table;
    World& world = table.world;
    const auto meddle = [&](Contact* contact) {
      // An earlier callback may have destroyed the contact, so this is asked before its fixtures
      // are followed to a body.
      if (!contact->IsDestroyed()) Meddle(world, contact->FixtureB->Body, random());
      return true;
    };
    world.ContactManager.BeginContact += meddle;
    world.ContactManager.EndContact += meddle;
    world.ContactManager.PostSolve +=
        [&](Contact* contact, const ContactVelocityConstraint&) { meddle(contact); };
    table.balls[0]->IsBullet = true;
    table.Strike({60, FP(round) / 10});
    for (int step = 0; step < 200; ++step) world.Step(kStep);

    std::size_t edges = 0;
    for (const Body* body : world.BodyList) {
      for (const ContactEdge* edge = body->ContactList; edge; edge = edge->Next) ++edges;
    }
    // A contact hangs in the lists of both its bodies, so a lost or doubled edge breaks this
    // count.
    EXPECT_EQ(edges, 2 * world.ContactManager.ContactList.size());
    world.Clear();
    EXPECT_EQ(world.ProxyCount(), 0);
    EXPECT_TRUE(world.ContactManager.ContactList.empty());
  }
}

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
