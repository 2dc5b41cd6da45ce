/*
 * Tests the 3D engine below the component layer: convex collision, broad phase, trees, sleeping,
 * constraints, events, snapshots and threads. Expected values come from closed forms, from brute
 * force over the same data, or from playing a scene again and comparing its raw state, which has
 * to match exactly. The fixture tests fill an empty world with bodies, advance it with Steps and
 * then look at positions, velocities or recorded events.
 */
#include <gmock/gmock.h>

#include <atomic>

#include "fixedpoint/math/ks_random.h"
#include "fixedpoint/math/print.h"
#include "fixedpoint/physics3d/dynamic_tree.h"
#include "fixedpoint/physics3d/multishapes.h"
#include "fixedpoint/physics3d/playground.h"
#include "fixedpoint/physics3d/thread_manager.h"

namespace lumen::Keelson::Physics3D::samples {
namespace {

double Apart(const KSVector& a, const KSVector& b) { return KSVector::Distance(a, b).AsDouble(); }

KSVector Scattered(KSRandom& random, int size) {
  // Separate declarators fix the order of the three draws. As constructor arguments they could be
  // evaluated in another order by another compiler, and one seed would give different points.
  const FP x = random.NextFP(), y = random.NextFP(), z = random.NextFP();
  return KSVector(x, y, z) * size;
}

class Engine3D : public testing::Test, protected EmptyWorld {};

TEST(ConvexTests3D, MatchTheClosedFormsOfASphereOverABox) {
  const SphereShape sphere(1);
  const BoxShape box({4, 2, 4});
  const PosedConvex below{box, KSVector::zero, KSMatrix::Identity};
  // The box spans x from -2 to 2 with its top at y = 1. The first centre puts the sphere's lowest
  // point at 0.95, so 0.05 deep. The second is 3.162 from the edge point (2, 1, 0.5); less the
  // radius that leaves a gap of 2.162, reported as negative penetration.
  const KSVector sunk(0.3, 1.95, -0.4), hovering(3, 4, 0.5);

  const Touch overlap = MPRCollide::Detect({sphere, sunk, KSMatrix::Identity}, below).value();
  EXPECT_LT(Apart(overlap.normal, KSVector::up), 0.02);
  EXPECT_NEAR(overlap.penetration.AsDouble(), 0.05, 0.002);
  EXPECT_LT(Apart(overlap.point2, {0.3, 1, -0.4}), 0.05);

  EXPECT_FALSE(MPRCollide::Detect({sphere, hovering, KSMatrix::Identity}, below));
  const Touch gap = GJKCollide::ClosestPoints({sphere, hovering, KSMatrix::Identity}, below).value();
  EXPECT_NEAR(gap.penetration.AsDouble(), 1 - std::sqrt(10), 0.001);
  EXPECT_LT(Apart(gap.point2, {2, 1, 0.5}), 0.02);

  // The ray runs 0.6 beside the centre and meets the sphere 0.8 below it, at y = 3.2. The fraction
  // counts lengths of the direction vector, here 0.5, hence 3.2 / 0.5 = 6.4.
  const RayHit hit =
      GJKCollide::Raycast({sphere, hovering, KSMatrix::Identity}, {3.6, 0, 0.5}, {0, 0.5, 0}).value();
  EXPECT_NEAR(hit.fraction.AsDouble(), 6.4, 0.002);
  EXPECT_LT(Apart(hit.normal, {0.6, -0.8, 0}), 0.03);
  EXPECT_FALSE(GJKCollide::Raycast({sphere, hovering, KSMatrix::Identity}, {4.1, 0, 0.5}, KSVector::up));
}

TEST_F(Engine3D, TheBroadPhaseAgreesWithBruteForceAfterARebuildAndAfterMoves) {
  KSRandom random(1);
  // Running up to and including the constant adds one body more than it, so the first Update faces
  // a batch above that count.
  for (int i = 0; i <= SweepAndPrune::AddedObjectsBruteForceIsUsed; ++i) Crate(Scattered(random, 12));
  SweepAndPrune& broadPhase = world.CollisionSystem.broadPhase;
  for (int round = 0; round < 3; ++round) {
    broadPhase.Update(false);
    int overlaps = 0;
    for (RigidBody* a : broadPhase.bodyList) {
      for (RigidBody* b : broadPhase.bodyList)
        overlaps += a->instance < b->instance && a->boundingBox.Meets(b->boundingBox);
    }
    EXPECT_EQ(broadPhase.fullOverlaps.Count(), overlaps);
    for (RigidBody* body : broadPhase.bodyList) body->SetPosition(body->position + Scattered(random, 2));
  }
  // The hash codes of these two pairs have the same sum.
  const auto& bodies = broadPhase.bodyList;
  const BodyPair first{bodies[15], bodies[21]}, second{bodies[52], bodies[104]};
  // Exactly one of two distinct pairs must come first; an order resting on the sum alone would
  // find neither smaller.
  EXPECT_NE(first < second, second < first);
}

TEST(Trees3D, QueriesAgreeWithBruteForce) {
  KSRandom random(2);
  DynamicTree<int> tree;
  std::vector<int> ids;
  std::vector<KSVector> corners;
  std::vector<TriangleVertexIndices> triangles{{0, 0, 0}};
  for (int i = 0; i < 60; ++i) {
    const KSVector place = Scattered(random, 20);
    ids.push_back(tree.AddProxy(BBox::CreateFromCenter(place, KSVector(2)), i));
    corners.insert(corners.end(), {place, place + Scattered(random, 2), place + Scattered(random, 2)});
    triangles.push_back({3 * i, 3 * i + 1, 3 * i + 2});
  }
  const Octree octree(corners, triangles);
  for (; ids.size() > 45; ids.pop_back()) tree.RemoveProxy(ids.back());
  // Shifted by one, the box still overlaps the stored one without lying inside it, and the tree
  // reports no move. Because moves can be turned down like this, the expected sets below are built
  // from the boxes the tree holds.
  EXPECT_FALSE(tree.MoveProxy(ids[0], tree.GetFatAABB(ids[0]).Moved(KSVector::one), KSVector::one));
  for (const int id : ids)
    tree.MoveProxy(id, BBox::CreateFromCenter(Scattered(random, 20), KSVector(2)), KSVector::up);
  EXPECT_EQ(tree.CountLeaves(tree.Root()), 45);

  size_t pairs = 0;
  for (const int probe : ids) {
    const BBox box = tree.GetFatAABB(probe);
    std::vector<int> met, pierced, faces;
    for (const int id : ids) {
      if (tree.GetFatAABB(id).Meets(box)) met.push_back(id);
      if (tree.GetFatAABB(id).RayIntersect(KSVector::zero, box.center())) pierced.push_back(id);
    }
    for (int i = 0; i < octree.NumTriangles(); ++i) {
      if (BBox::CreateFromPoints(octree.Corners(i)).Meets(box)) faces.push_back(i);
    }
    EXPECT_THAT(tree.Query(box), testing::UnorderedElementsAreArray(met));
    EXPECT_THAT(tree.Query(KSVector::zero, box.center()), testing::UnorderedElementsAreArray(pierced));
    EXPECT_THAT(octree.GetTrianglesIntersectingtAABox(box), testing::UnorderedElementsAreArray(faces));
    // The tree against itself yields each pair in both orders and each proxy with itself, which is
    // what the single queries add up to.
    pairs += met.size();
  }
  EXPECT_EQ(tree.Query(tree).size(), pairs);

  const KSVector cloud[] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.2, 0.2, 0.2}, {0, 0, 2}};
  EXPECT_THAT(ConvexHull::Build(cloud, 10), testing::ElementsAre(0, 1, 2, 4));
}

TEST_F(Engine3D, AStackFallsAsleepAndAKnockWakesIt) {
  world.AllowDeactivation = true;
  Floor();
  RigidBody* bottom = Crate({0, 0.5, 0});
  RigidBody* top = Crate({0.1, 1.5, 0});
  Steps(250);
  EXPECT_FALSE(bottom->isActive || top->isActive);
  EXPECT_LT(Apart(top->position, {0.1, 1.5, 0}), 0.15);

  Add<SphereShape>({0.1, 4, 0}, FP::Half);
  Steps(35);
  EXPECT_TRUE(bottom->isActive && top->isActive);
}

TEST_F(Engine3D, SpeculativeContactsStopWhatWouldPassThrough) {
  world.gravity = {};
  Fixed({0, 0, 0}, {0.1, 20, 20});
  RigidBody* plain = Add<SphereShape>({-5.5, 2, 0}, FP(0.1));
  RigidBody* careful = Add<SphereShape>({-5.5, -2, 0}, FP(0.1));
  careful->EnableSpeculativeContacts = true;
  plain->linearVelocity = careful->linearVelocity = {50, 0, 0};
  Steps(20);
  // Getting from -5.5 past 10 in 20 steps takes more than 0.77 a step, while wall and ball
  // together are only 0.3 deep, so a plain ball can skip from one side to the other between two
  // steps.
  EXPECT_GT(plain->position.x, 10);
  EXPECT_LT(careful->position.x, 0);
}

TEST_F(Engine3D, EachConstraintHoldsWhatItPromises) {
  const auto tie = [&]<class Kind>(std::shared_ptr<Kind> constraint) {
    world.AddConstraint(constraint);
    return constraint;
  };
  FP z = 0;
  const auto pair = [&](const KSVector& offset) {
    RigidBody* post = Fixed({0, 0, z += 20}, KSVector::one);
    return BodyPair{post, Crate(post->position + offset)};
  };
  const BodyPair ball = pair({2, 0, 0}), rod = pair({3, 0, 0}), rope = pair({0, -2, 0}),
                 level = pair({3, 0, 0});
  const BodyPair hinge = pair({2, 0, 0}), slide = pair({2, -2, 0}), flat = pair({3, 0, 0});
  tie(std::make_shared<PointOnPoint>(ball.body1, ball.body2, ball.body1->position));
  tie(std::make_shared<PointPointDistance>(rod.body1, rod.body2, rod.body1->position, rod.body2->position));
  const auto slack = tie(std::make_shared<PointPointDistance>(rope.body1, rope.body2, rope.body1->position,
                                                              rope.body2->position));
  slack->behavior = PointPointDistance::DistanceBehavior::LimitMaximumDistance;
  // The crate starts 2 below the post, so after 10 steps it is still falling freely and the
  // constraint has done nothing; later it hangs at 4.
  slack->distance = 4;
  const KSMatrix tilt = KSMatrix::CreateRotationX(1);
  // The tilt comes before the constraint, which keeps the angle the two bodies have when it is
  // created.
  level.body2->SetOrientation(tilt);
  tie(std::make_shared<FixedAngle>(level.body1, level.body2));
  level.body2->angularVelocity = hinge.body2->angularVelocity = slide.body2->angularVelocity = {1, 0.5, 0};
  HingeJoint(world, hinge.body1, hinge.body2, hinge.body1->position + KSVector::right, KSVector::forward)
      .Activate();
  // Gravity pulls the crate down the diagonal to the limit of 5, which is 3.536 on each axis. The
  // joint objects last only for their own statements, so the world has to keep what Activate sets
  // up.
  PrismaticJoint(world, slide.body1, slide.body2, FP(2), FP(5)).Activate();
  tie(std::make_shared<Constraint2D>(flat.body2, false));
  flat.body2->linearVelocity = flat.body2->angularVelocity = KSVector::one;

  Steps(10);
  EXPECT_EQ(slack->AppliedImpulse(), 0);
  Steps(190);
  const auto length = [](BodyPair bodies) { return Apart(bodies.body1->position, bodies.body2->position); };
  EXPECT_NEAR(length(ball), 2, 0.25);
  EXPECT_NEAR(length(rod), 3, 0.15);
  EXPECT_NEAR(length(rope), 4, 0.1);
  EXPECT_LT(Apart(level.body2->ToWorldAxes(KSVector::up), KSVector::Transform(KSVector::up, tilt)), 0.02);
  EXPECT_LT(Apart(hinge.body2->ToWorldAxes(KSVector::forward), KSVector::forward), 0.1);
  EXPECT_NEAR(Apart(hinge.body2->position, hinge.body1->position + KSVector::right), 1, 0.15);
  EXPECT_LT(Apart(slide.body2->position - slide.body1->position, {3.536, -3.536, 0}), 0.15);
  EXPECT_LT(Apart(slide.body2->ToWorldAxes(KSVector::up), KSVector::up), 0.05);
  // This pair began at z = 140. The constraint brings the crate exactly into the plane and leaves
  // only the part about z of the spin (1, 1, 1).
  EXPECT_EQ(flat.body2->position.z, 0);
  EXPECT_EQ(flat.body2->angularVelocity, KSVector::forward);
}

TEST_F(Engine3D, APairBeginsStaysAndEndsOneStepAfterItBreaks) {
  world.gravity = {};
  Fixed({}, KSVector(4))->isColliderOnly = true;
  RigidBody* visitor = Crate({0.2, 0.1, 0.3});
  std::string events;
  world.events.TriggerBeginCollide += [&](const Contact&) { events += "B"; };
  world.events.TriggerStayCollide += [&](const Contact&) { events += "S"; };
  world.events.TriggerEndCollide +=
      [&](RigidBody* trigger, RigidBody*) { events += trigger == visitor ? "?" : "E"; };
  Steps(3);
  visitor->SetPosition({20, 30, 0});
  Steps(3);
  world.RemoveBody(visitor);
  // Steps 1 to 3 give B, S, S. The fourth still reports a stay although the visitor has been
  // moved, the fifth reports the end, and removing the body later adds nothing.
  EXPECT_EQ(events, "BSSSE");
}

TEST_F(Engine3D, AHandlerMayRemoveABodyAndRaysNoLongerHitIt) {
  Floor();
  RigidBody* crate = Crate({0, 0.6, 0});
  int ended = 0;
  world.events.BodiesBeginCollide += [&](const Contact&) { world.RemoveBody(crate); };
  world.events.BodiesEndCollide += [&](RigidBody*, RigidBody*) { ++ended; };
  Steps(30);
  EXPECT_EQ(ended, 1);
  // The ray reaches the floor at y = 0; a crate left behind would stop it about 1 unit earlier.
  EXPECT_NEAR(world.CollisionSystem.Raycast({0, 5, 0}, KSVector::down)->fraction.AsDouble(), 5, 0.001);
  EXPECT_THROW(world.Step(-1, false), std::invalid_argument);
}

TEST(Snapshots3D, ARestoredWorldStepsToTheSameBitsAndForgetsWhatCameLater) {
  Playground playground;
  World& world = playground.world;
  playground.Steps(55);
  const WorldSnapshot snapshot(world);
  RigidBody* newest = world.RigidBodies()[0].get();
  const auto play = [&] {
    world.AddConstraint(std::make_shared<FixedAngle>(newest, playground.Crate({0, 9, 0})));
    playground.Steps(60);
    return playground.RawState();
  };
  const std::string first = play();
  for (int again = 0; again < 2; ++again) {
    // Each replay starts from a world changed on purpose, with another shape, an extra crate and
    // an extra constraint, none of which may survive the restore.
    newest->Resize(std::make_shared<SphereShape>(3));
    snapshot.Restore(world);
    EXPECT_EQ(play(), first);
  }

  world.RemoveBody(newest);
  snapshot.Restore(world);
  playground.Steps(5);
  EXPECT_EQ(world.RigidBodies().Count(), 10);
  EXPECT_EQ(world.Constraints().Count(), 2);
}

TEST(Threads3D, AMultithreadedStepGivesTheSameBitsEveryTime) {
  const auto play = [] {
    Playground playground;
    playground.Steps(100, true);
    // At least three islands, so that there is separate work to share out among threads.
    EXPECT_GT(playground.world.Islands().size(), 2u);
    return playground.RawState();
  };
  const std::string first = play();
  EXPECT_EQ(play(), first);
}

// Workers may still be starting when the first batch comes; each batch must be whole before the next.
TEST(Threads3D, EveryBatchIsDoneBeforeExecuteReturnsEvenFromNewWorkers) {
  for (int round = 0; round < 20; ++round) {
    ThreadManager workers(8);
    for (const int tasks : {1, 50, 3}) {
      // The tasks hold a reference to this local counter, so one still running after Execute could
      // write to a dead variable. The batches are smaller, larger and again smaller than the eight
      // asked for above.
      std::atomic<int> done = 0;
      for (int i = 0; i < tasks; ++i) workers.AddTask([&done] { ++done; });
      workers.Execute();
      ASSERT_EQ(done, tasks) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace lumen::Keelson::Physics3D::samples
