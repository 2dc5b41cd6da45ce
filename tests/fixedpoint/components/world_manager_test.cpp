/*
 * Checks the world manager: which bodies a rebuild adds and in what order, how far one call steps,
 * which contacts are reported to whom, and whether a replay gives identical bits. Most tests use
 * BuildPair, where ball a rolls towards ball b and a Listener on either side notes the callbacks.
 * InitEngine puts the balls back where the scene has them and at rest, so velocities are set again
 * after it. The last tests cover memory over many rebuilds and stepping on a thread of its own.
 */
#include <malloc.h>

#include <thread>

#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/components/world_test.h"
#include "fixedpoint/lockstep/utils.h"
#include "fixedpoint/math/ks_random.h"

namespace lumen::Keelson {
namespace {

using namespace test::small_table;
using testing::ElementsAre;

// Notes each call as "what other", and keeps the last record.
struct Listener : Component, IContact {
  void OnSyncedTriggerEnter(const KSCollision2D& hit) override { Note("trigger", hit); }
  void OnSyncedTriggerExit(const KSCollision2D& hit) override { Note("trigger exit", hit); }
  void OnSyncedCollisionEnter(const KSCollision2D& hit) override { Note("enter", hit); }
  void OnSyncedCollisionStay(const KSCollision2D& hit) override { Note("stay", hit); }
  void OnSyncedCollisionExit(const KSCollision2D& hit) override { Note("exit", hit); }

  void Note(const std::string& what, const KSCollision2D& hit) {
    calls.push_back(what + " " + hit.gameObject->name);
    last = hit;
    // Cleared before it is run, so that callbacks raised by the action itself do not start it
    // again. The record is already stored by then.
    if (auto act = std::exchange(onNextCall, nullptr)) act();
  }

  std::vector<std::string> calls;
  KSCollision2D last;
  std::function<void()> onNextCall;
};

class WorldManager : public test::WorldTest {
 protected:
  // Ball a, about to roll into ball b.
  void BuildPair() {
    Build([&] {
      a = &AddBall("a", {0, 5});
      b = &AddBall("b", {2, 5});
      // Without damping a keeps its speed until it hits, which happens at x = 1: two radii of 0.5
      // before b.
      a->damping = b->damping = 0;
      heardByA = &a->object().Add<Listener>();
      heardByB = &b->object().Add<Listener>();
    });
    // Set after the build, because velocity needs a body.
    a->SetVelocity({2, 0});
  }

  // Every ball's raw state after each call of a break, played to its end.
  std::vector<int64_t> PlayBreak(const std::vector<KSRigidBody2D*>& balls) {
    manager->InitEngine();
    balls[0]->AddForce({19, 0});
    std::vector<int64_t> states;
    // The flag is lowered on entry and raised again by any ball that still moves. The loop ends
    // after the first call that leaves all of them exactly at rest.
    for (bool moving = true; std::exchange(moving, false);) {
      Step();
      for (const KSRigidBody2D* ball : balls) {
        states.insert(states.end(), {ball->position().x.RawValue(), ball->position().y.RawValue()});
        moving |= ball->velocity() != KSVector2::zero;
      }
    }
    return states;
  }

  KSRigidBody2D *a = nullptr, *b = nullptr;
  Listener *heardByA = nullptr, *heardByB = nullptr;
};

TEST_F(WorldManager, AddsActiveCollidersByNameAndEqualNamesInSceneOrder) {
  std::vector<KSRigidBody2D*> twins;
  Build([&] {
    float x = 0;
    for (const char* name : {"B", "ball 2", "b", "a~", "a1", "Ab", "ball 10", "_z", "aa"})
      AddBall(name, {x += 2, 0});
    AddBall("hidden", {}).object().SetActive(false);
    for (int i = 0; i < 30; ++i) twins.push_back(&AddBall("twin", {x += 2, 0}));
  });
  std::vector<std::string> names = BodyNames();
  ASSERT_EQ(names.size(), 39u);
  names.resize(9);
  // Punctuation comes before digits and digits before letters. Case decides only between otherwise
  // equal names, lower case first. Digits are compared one by one, so "ball 10" precedes "ball 2".
  EXPECT_THAT(names, ElementsAre("_z", "a~", "a1", "aa", "Ab", "b", "B", "ball 10", "ball 2"));
  // Thirty equal names are enough to expose an unstable sort, which may leave a short run in order
  // by chance.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(physics().world->BodyList[9 + i], twins[i]->ksCollider()->body);
}

// The child is added first and needs its parent's body for the constraint. The parent's own turn
// must not add a second one.
TEST_F(WorldManager, AParentThatSortsAfterItsChildGetsOneBodyInEveryWorld) {
  Build([&] {
    b = &AddBall("z parent", {4, 0});
    a = &AddBall(b->object().AddChild("a child"), {7, 0});
  });
  for (int build = 0; build < 2; ++build, manager->InitEngine()) {
    EXPECT_THAT(BodyNames(), ElementsAre("a child", "z parent"));
    EXPECT_EQ(a->position(), KSVector2(7, 0));
    const auto& constraint = a->ksCollider()->body->bodyConstraints.at(0);
    // Lets the constraint settle first, so that the difference below comes from moving the parent
    // alone.
    constraint->PostStep();
    const KSVector2 before = a->position();
    b->SetPosition({4, 3});
    constraint->PostStep();
    EXPECT_EQ(a->position() - before, KSVector2(0, 3));
  }
}

TEST_F(WorldManager, OneCallIsAsManyStepsAsConfigured) {
  BuildPair();
  config().MaxSubSteps = 15;
  for (const auto& [subStepping, steps] : {std::pair{true, 15}, std::pair{false, 1}}) {
    config().EnableSubStepping = subStepping;
    manager->InitEngine();
    // Moving away from b avoids a contact. A step is 0.02 long, so 15 steps end at -0.3 and a
    // single one at -0.02.
    a->SetVelocity({-1, 0});
    Step();
    EXPECT_EQ(a->position().x, -FP(0.02f) * steps);
  }
}

TEST_F(WorldManager, BothSidesHearOfAHitWithTheSameNormalAndVelocity) {
  BuildPair();
  Step(4);
  EXPECT_THAT(heardByA->calls, ElementsAre("enter b", "exit b"));
  EXPECT_THAT(heardByB->calls, ElementsAre("enter a", "exit a"));
  // This is the record of the exit call, so the contact's point, normal and velocity are still
  // those of the hit.
  const KSCollision2D& hit = heardByA->last;
  EXPECT_EQ(hit.rigidbody, b);
  EXPECT_EQ(hit.collider, b->ksCollider());
  EXPECT_EQ(hit.transform, b->ksTransform());
  EXPECT_NEAR(hit.contacts[0].point.x.AsDouble(), 1.5, 0.03);
  EXPECT_NEAR(KSVector2::Dot(hit.relativeVelocity, hit.contacts[0].normal).AsDouble(), 2, 1e-6);
  // The normal is not turned round for the other side; a listener cannot take it as pointing
  // towards itself.
  EXPECT_EQ(heardByB->last.contacts[0].normal, hit.contacts[0].normal);
  EXPECT_EQ(heardByB->last.relativeVelocity, hit.relativeVelocity);
}

TEST_F(WorldManager, LeavingATriggerIsACollisionExit) {
  BuildPair();
  b->ksCollider()->SetTrigger(true);
  Step(8);
  // The way in is reported as a trigger, the way out as an ordinary collision exit.
  EXPECT_THAT(heardByA->calls, ElementsAre("trigger b", "exit b"));
  EXPECT_EQ(b->velocity(), KSVector2::zero);
}

TEST_F(WorldManager, TheSecondSideStillHearsOfAContactThatTheFirstEnded) {
  BuildPair();
  // Set on both sides, so the test does not depend on which is told first. Making a kinematic ends
  // the contact in the middle of its callbacks.
  heardByA->onNextCall = heardByB->onNextCall = [&] { a->SetIsKinematic(true); };
  Step(2);
  for (const Listener* listener : {heardByA, heardByB}) {
    EXPECT_THAT(listener->calls, testing::Contains(testing::StartsWith("enter")));
    EXPECT_NEAR(FP::Abs(listener->last.contacts[0].normal.x).AsDouble(), 1, 1e-6);
  }
}

TEST_F(WorldManager, ACallbackMayRebuildTheWorld) {
  BuildPair();
  heardByA->onNextCall = [&] { manager->InitEngine(); };
  Step(4);
  // The rebuild has put a back at its start without any velocity, and the rest of the stepping
  // must cope with the replaced world.
  EXPECT_EQ(a->position(), KSVector2(0, 5));
}

TEST_F(WorldManager, IgnoredLayersAndDestroyedObjectsRaiseNothing) {
  BuildPair();
  a->object().layer = 5;
  b->object().layer = 3;
  // The entry for layers 3 and 5.
  config().physics2DIgnoreMatrix[98] = true;
  manager->InitEngine();
  a->SetVelocity({2, 0});
  Step(8);
  // Past b at x = 2, so a went through it.
  EXPECT_GT(a->position().x, FP(4));

  config().physics2DIgnoreMatrix[98] = false;
  manager->InitEngine();
  a->SetVelocity({2, 0});
  b->object().Destroy();
  RunFrames();
  Step(4);
  EXPECT_THAT(heardByA->calls, ElementsAre());
}

TEST_F(WorldManager, RemovingABodyDestroysItsObjectAndTellsSubscribers) {
  BuildPair();
  const Ref<SceneObject> object = b->object();
  std::string removed;
  // The body can still be looked up while subscribers are told, which lets them read the object's
  // name.
  physics().OnRemoveBody([&](IBody* body) { removed = physics().GetGameObject(body)->name; });
  physics().RemoveBody(b->ksCollider()->body);
  RunFrames();
  EXPECT_EQ(removed, "b");
  EXPECT_FALSE(object);
  EXPECT_THAT(BodyNames(), ElementsAre("a"));
}

TEST_F(WorldManager, RefusesAColliderOfAnotherKind) {
  struct SolidCollider : ICollider {
    IBody* SimulatedBody() override { return nullptr; }
  } solid;
  // An empty scene still gets a manager and a world.
  Build([] {});
  log.Expect("You have a 3D object but your Physics 3D is disabled.");
  physics().AddBody(solid);
  EXPECT_FALSE(physics().Raycast(KSVector::zero, KSVector::up, nullptr));
}

TEST_F(WorldManager, TheChecksumIsThatOfTheNewestWorld) {
  BuildPair();
  a->object().transform().SetPosition({-1.5f, 5});
  manager->InitEngine();
  // The bodies are listed in name order, a before b. The first world, with a at x = 0, must not
  // count.
  EXPECT_EQ(physics().GetChecksum(), Utils::GetMd5Sum("{X:-1.5 Y:5}|0|{X:2 Y:5}|0|"));
}

TEST_F(WorldManager, ABreakEndsAndOwesNothingToTheShotsBeforeIt) {
  std::vector<KSRigidBody2D*> balls;
  Build([&] { balls = AddRackedTable(); });
  const std::vector<int64_t> first = PlayBreak(balls);
  const int firstDraw = KSRandom::CallNext();
  // The last ball of the rack has left its place in the scene, so the break really reached it. The
  // scene still holds the start positions, from which the second break begins.
  EXPECT_NE(balls[15]->position(),
            KSVector2(balls[15]->transform().Position().x, balls[15]->transform().Position().y));
  EXPECT_EQ(PlayBreak(balls), first);
  // A rebuild also resets the random sequence; otherwise the second draw would continue the first.
  EXPECT_EQ(KSRandom::CallNext(), firstDraw);
}

TEST_F(WorldManager, AThousandRebuildsHoldNoMoreMemory) {
  std::vector<KSRigidBody2D*> balls;
  Build([&] { balls = AddRackedTable(); });
  const auto rebuild = [&](int times) {
    for (int i = 0; i < times; ++i) {
      // Hides two of every five balls and shifts the choice by one each time, so a ball is hidden
      // for two builds and then shown for three.
      for (int n = 0; n < 16; ++n) balls[n]->object().SetActive((i + n) % 5 > 1);
      manager->InitEngine();
      // Also the hidden balls, whose bodies are in older worlds.
      for (KSRigidBody2D* ball : balls) {
        ball->SetIsKinematic(i % 2 == 0);
        ball->SetVelocity({1, 1});
      }
      physics().Step();
    }
    // Both measurements are taken with all balls shown, so they compare equal worlds.
    for (KSRigidBody2D* ball : balls) ball->object().SetActive(true);
    manager->InitEngine();
  };
  // Weak, so that the test itself does not keep the first world alive.
  const std::weak_ptr<Physics2D::World> firstWorld = physics().world;
  // A warm-up lets buffers and caches reach their lasting size before the first measurement.
  rebuild(50);
  const size_t before = mallinfo2().uordblks;
  rebuild(1000);
  // The allocator's own caches count as used; a leak of even one block a rebuild would be well beyond this.
  EXPECT_LE(mallinfo2().uordblks, before + 16'000);
  EXPECT_TRUE(firstWorld.expired());
}

TEST_F(WorldManager, TheSteppingThreadFollowsARebuild) {
  BuildPair();
  config().multyThread = true;
  for (int build = 0; build < 2; ++build) {
    manager->InitEngine();
    a->SetVelocity({20, 0});
    Step();
    // The limit turns a thread that never steps the new world into a failed check instead of an
    // endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (b->position().x == 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // Keeps the thread from stepping while the results are read. It is released at the end of the
    // pass, before the next rebuild.
    const WorldLock lock;
    EXPECT_GT(b->position().x, FP(2));
    EXPECT_EQ(heardByA->last.gameObject, &b->object());
    // With the stepping thread the record names the object but carries no rigid body.
    EXPECT_FALSE(heardByA->last.rigidbody);
  }
}

}  // namespace
}  // namespace lumen::Keelson
