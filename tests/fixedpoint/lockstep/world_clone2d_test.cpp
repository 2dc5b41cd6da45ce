/*
 * Takes a snapshot of a 2D physics world, runs the world on, restores it and demands exactly the
 * same course again. `StepAndTrace` turns a run into a list of raw numbers, and
 * `ExpectEveryStretchRepeats` compares such lists from one starting state. The tests vary that
 * state: a struck table, a spinning pyramid, a pending move, and a world whose bodies came and
 * went after the snapshot.
 */
#include "fixedpoint/lockstep/world_clone2d.h"

#include <gtest/gtest.h>

#include "fixedpoint/math/print.h"
#include "fixedpoint/physics2d/sample_worlds.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

// Also each body's contacts, in its own order.
std::vector<std::int64_t> StepAndTrace(World& world, int steps) {
  std::vector<std::int64_t> trace;
  for (int i = 0; i < steps; ++i) {
    world.Step(kStep);
    for (const std::int64_t raw : RawState(world)) trace.push_back(raw);
    for (const Body* body : world.BodyList) {
      for (const ContactEdge* edge = body->ContactList; edge; edge = edge->Next)
        trace.push_back(edge->Other->BodyId);
    }
  }
  return trace;
}

void ExpectEveryStretchRepeats(World& world) {
  WorldClone2D snapshot;
  for (int stretch = 0; stretch < 12; ++stretch) {
    // The same snapshot object is filled twelve times. The last repeat leaves the world 25 steps
    // on, where the next stretch begins, so 12 · 25 = 300 steps are covered.
    snapshot.Clone(world);
    const auto first = StepAndTrace(world, 25);
    // A step of another length leaves another `_invDt0` behind.
    world.Step(2 * kStep);
    // The second pass shows that neither restoring nor stepping spoils the snapshot.
    for (int again = 0; again < 2; ++again) {
      snapshot.Restore(world);
      ASSERT_TRUE(StepAndTrace(world, 25) == first) << "stretch " << stretch;
    }
  }
}

TEST(WorldSnapshot2D, RestoredWorldsRepeatThemselves) {
  for (const bool continuous : {false, true}) {
    const ScopedSetting sweeps(Settings::ContinuousPhysics, continuous);
    PoolTable table;
    table.Strike({18.7f, 0.43f});
    ExpectEveryStretchRepeats(table.world);

    World stack(KSVector2::zero);
    BuildPyramid(stack)->SetAngularVelocity(9);
    ExpectEveryStretchRepeats(stack);
  }
}

TEST(WorldSnapshot2D, KeepsMovesThatHaveNotBeenSearchedYet) {
  World world(KSVector2::zero);
  PlaceBody(world, BodyType::Dynamic, Disc(), {0, 0});
  // The disc moves without a search for contacts, and the first clone comes before any step, so
  // the snapshot has to carry the pending search.
  PlaceBody(world, BodyType::Dynamic, Disc(), {5, 0})->SetTransformIgnoreContacts({0.9f, 0}, 0);
  ExpectEveryStretchRepeats(world);
}

TEST(WorldSnapshot2D, CopesWithBodiesThatCameWentOrChanged) {
  World world(KSVector2::zero);
  Body* top = BuildPyramid(world);
  StepAndTrace(world, 60);
  auto& outline = static_cast<PolygonShape&>(*top->FixtureList[0]->Shape);
  // A copy, because `SetVertices` changes the outline further down.
  const Vertices corners = outline.Vertices();
  const int nextBodyId = Body::_bodyIdCounter, nextFixtureId = Fixture::_fixtureIdCounter;
  WorldClone2D snapshot;
  snapshot.Clone(world);

  Body *removed = world.BodyList[1], *switchedOff = world.BodyList[2];
  world.RemoveBody(removed);
  world.ProcessRemovedBodies();
  switchedOff->SetEnabled(false);
  const Body* added = PlaceBody(world, BodyType::Dynamic, Disc(), top->Position());
  outline.SetVertices(PolygonTools::CreateRectangle(2, 2));
  top->GravityScale = 3;
  StepAndTrace(world, 5);
  snapshot.Restore(world);

  EXPECT_EQ(world.BodyList.size(), 10u);
  EXPECT_EQ(world.ProxyCount(), 10);
  // Contacts made after the snapshot must be gone, and none may refer to the body that was
  // removed.
  for (const Contact* contact : world.ContactManager.ContactList) {
    for (const Body* body : {contact->FixtureA->Body, contact->FixtureB->Body}) {
      EXPECT_TRUE(body != removed && body != added);
    }
  }
  EXPECT_TRUE(switchedOff->Enabled());
  EXPECT_EQ(switchedOff->FixtureList[0]->ProxyCount, 1);
  EXPECT_TRUE(std::ranges::equal(outline.Vertices(), corners));
  // The gravity scale is not put back, so the 3 set after the snapshot stays, while the enabled
  // state and the corners return.
  EXPECT_EQ(top->GravityScale, 3);
  // With the counters put back, bodies and fixtures created from here on get the same ids as after
  // the snapshot.
  EXPECT_EQ(Body::_bodyIdCounter, nextBodyId);
  EXPECT_EQ(Fixture::_fixtureIdCounter, nextFixtureId);
  ExpectEveryStretchRepeats(world);
}

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
