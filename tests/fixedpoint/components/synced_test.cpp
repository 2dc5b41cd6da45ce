/*
 * Drives KeelsonManager and CoroutineScheduler through a session whose clock and tick count the
 * tests set by hand. In a tick, fresh input is made for both players, GetLocalData lets the
 * behaviours fill it in, and OnStepUpdate then runs them with it. Actor writes what it hears into
 * one shared list, so the tests can compare the order of calls, the owner and the input seen. The
 * coroutine tests work on a scheduler of their own and move time forward pass by pass.
 */
#include "fixedpoint/components/coroutine_scheduler.h"
#include "fixedpoint/components/keelson_behaviour.h"
#include "fixedpoint/components/lockstep_session.h"
#include "fixedpoint/components/world_test.h"
#include "fixedpoint/lockstep/ks_input.h"

namespace lumen::Keelson {
namespace {

using namespace test::small_table;
using testing::ElementsAre;
using Calls = std::vector<std::string>;

// Players 4 (local) and 7, on a clock that the test sets.
struct HandDrivenSession : ILockstepSession {
  FP Time() const override { return time; }
  int Ticks() const override { return ticks; }
  int LastSafeTick() const override { return ticks - 3; }
  std::vector<KSPlayerInfo> PlayerInfos(Dropped) const override { return {{4, "four"}, {7, "seven"}}; }
  KSPlayerInfo LocalPlayerInfo() const override { return {4, "four"}; }
  // New, empty data on every call, so nothing counted in one tick carries over into the next.
  std::shared_ptr<InputData> GetInputData(int playerId) override {
    return std::make_shared<InputData>(playerId);
  }
  void Update() override {}
  bool HasEnded() const override { return false; }
  void RunSimulation(bool) override {}
  void PauseSimulation() override {}
  void EndSimulation() override {}
  void AddIsReadyChecker(std::function<bool()>) override {}
  // Disables and records the body but leaves it in the world, which lets a test look at the time
  // between a player's removal and that of the body.
  void Destroy(IBody* body) override {
    body->SetKSDisabled(true);
    destroyed.push_back(body);
  }

  FP time;
  int ticks = 0;
  std::vector<IBody*> destroyed;
};

// Notes each call as "what name/owner".
struct Actor : KeelsonBehaviour {
  explicit Actor(Calls& calls) : calls(calls) {}
  void OnSyncedStart() override { Note("start"); }
  void OnPlayerDisconnection(int playerId) override { Note("lost" + std::to_string(playerId)); }
  void OnPreSyncedUpdate() override { Note("pre"); }
  // Adds one for each behaviour of the player, so the number noted by OnSyncedUpdate tells how
  // many of them filled in this input. Player 7 with a ball and a goal gives 2.
  void OnSyncedInput() override { KSInput::SetInt(0, KSInput::currentInputData->GetInt(0) + 1); }
  void OnSyncedUpdate() override { Note("update" + std::to_string(KSInput::GetInt(0))); }
  bool IsBall() const override { return true; }
  void Note(const std::string& what) {
    calls.push_back(what + " " + object().name + "/" + std::to_string(owner.id));
  }

  // Belongs to the fixture and is shared by all actors, which keeps their calls in one sequence.
  Calls& calls;
};

class Synced : public test::WorldTest {
 protected:
  // A referee that nobody owns, a goal of the second player's, and a ball for each player.
  void StartSession() {
    Build([&] {
      Scene::Add("referee").Add<Actor>(calls);
      // An index into PlayerInfos and not an id: entry 1 is player 7.
      Scene::Add("goal").Add<Actor>(calls).ownerIndex = 1;
    });
    manager->playerPrefabs = {ballTemplate};
    manager->AttachSession(session);
  }

  Calls Tick() {
    calls.clear();
    const KeelsonManager::Inputs inputs{session->GetInputData(4), session->GetInputData(7)};
    // Must come before OnStepUpdate, which hands the same objects to the behaviours to read.
    for (const auto& input : inputs) manager->GetLocalData(input);
    manager->OnStepUpdate(inputs);
    return calls;
  }

  Calls calls;
  std::shared_ptr<HandDrivenSession> session = std::make_shared<HandDrivenSession>();
  Template<SceneObject> ballTemplate = [this](SceneObject& parent) -> SceneObject& {
    return AddBall(parent.AddChild("ball"), {1, 2}).object().Add<Actor>(calls).object();
  };
};

// Without a session the static calls do nothing and do not fail: no copy is made, and the ball
// stays active.
TEST_F(Synced, NothingHappensWithoutASession) {
  Build([] { AddBall("ball", {}); });
  EXPECT_EQ(KeelsonManager::SyncedInstantiate(ballTemplate), nullptr);
  KeelsonManager::SyncedDestroy(*Scene::Find("ball"));
  KeelsonManager::UpdateCoroutines();
  KeelsonManager::RemovePlayer(1);
  EXPECT_TRUE(Scene::Find("ball")->IsActive());
  EXPECT_FALSE(KeelsonManager::LocalPlayer());
}

TEST_F(Synced, ATickRunsTheUnownedBehavioursAndThenEachPlayersWithTheirInput) {
  StartSession();
  // All "pre" calls come before the first update. Unowned behaviours lead and see 0, as no
  // player's input is current for them.
  EXPECT_THAT(Tick(), ElementsAre("pre referee/0", "pre ball/4", "pre ball/7", "pre goal/7",
                                  "update0 referee/0", "update1 ball/4", "update2 ball/7", "update2 goal/7"));
  ASSERT_EQ(manager->balls.size(), 2u);
  EXPECT_EQ(manager->balls[1]->localOwner.name, "four");
  EXPECT_EQ(manager->balls[1]->numberOfPlayers, 2);
  EXPECT_EQ(manager->balls[1]->object().Get<KSCollider2D>()->body->Position(), KSVector2(1, 2));

  manager->DestroyBalls();
  // Destroyed objects are looked for after the frames have run.
  RunFrames();
  EXPECT_EQ(Scene::Find("ball"), nullptr);
}

TEST_F(Synced, ARemovedPlayerMissesTicksButHearsEventsUntilItsBodyGoes) {
  StartSession();
  KeelsonManager::RemovePlayer(7);
  EXPECT_THAT(Tick(), ElementsAre("pre referee/0", "pre ball/4", "update0 referee/0", "update1 ball/4"));
  calls.clear();
  manager->OnPlayerDisconnection(7);
  EXPECT_THAT(calls, ElementsAre("lost7 referee/0", "lost7 ball/4", "lost7 ball/7", "lost7 goal/7"));

  ASSERT_EQ(session->destroyed.size(), 1u);
  // Until here the removed player's ball still heard events. Without its body it drops out, while
  // the goal, which has no body, goes on hearing them.
  physics().RemoveBody(session->destroyed[0]);
  calls.clear();
  manager->OnGameStarted();
  EXPECT_THAT(calls, ElementsAre("start referee/0", "start ball/4", "start goal/7"));
}

TEST_F(Synced, ACopyStartsAtTheEndOfATickAndGoesIfThatTickIsSteppedAgain) {
  StartSession();
  const Ref<SceneObject> copy =
      KeelsonManager::SyncedInstantiate(ballTemplate, KSVector2(8, 9), KSQuaternion::Euler(0, 0, 30));
  copy->name = "copy";
  copy->Get<Actor>()->owner.id = 7;
  // The body is in place at once, before the first tick; only the start call waits.
  EXPECT_EQ(copy->Get<KSCollider2D>()->body->Position(), KSVector2(8, 9));
  EXPECT_NEAR(copy->Get<KSTransform2D>()->rotation().AsDouble(), 30, 0.01);

  session->ticks = 1;
  EXPECT_EQ(Tick().back(), "start copy/7");
  session->ticks = 2;
  EXPECT_EQ(Tick().back(), "update3 copy/7");
  session->ticks = 0;
  // Going back to tick 0, where the copy was made, drops it before the updates. The goal still
  // sees 3, because GetLocalData ran earlier and the copy had added its one by then.
  EXPECT_EQ(Tick().back(), "update3 goal/7");
  RunFrames();
  EXPECT_FALSE(copy);
}

// A yielded number is a wait in simulated time, and nullptr waits for 1. After time 0 the waits
// end at 2, 3 and 3.5. A wait of 0 still lasts until the next pass.
SyncedRoutine Waits(Calls* calls) {
  co_yield 0;
  calls->push_back("none");
  co_yield 2;
  calls->push_back("two");
  co_yield nullptr;
  calls->push_back("one");
  co_yield 0.5f;
  calls->push_back("half");
}

// The leader is taken by value, so the coroutine's frame keeps it alive.
SyncedRoutine Follows(std::shared_ptr<CoroutineNode> leader, Calls* calls) {
  co_yield leader;
  calls->push_back("after, as " + std::to_string(KSInput::currentInputData->ownerID));
}

TEST_F(Synced, RoutinesWaitInSimulatedTimeEvenForNoTimeAtTimeZero) {
  CoroutineScheduler scheduler(*session);
  const auto leader = scheduler.StartCoroutine(Waits(&calls));
  {
    // A routine remembers the player whose simulation data was current when it was started, and
    // runs as that player later, after this scope has ended.
    const ScopedInput simulated(KSInput::currentSimulationData, session->GetInputData(7));
    scheduler.StartCoroutine(Follows(leader, &calls));
  }
  const std::pair<FP, Calls> passes[] = {{0, {}},   {0, {"none"}}, {1.9, {}},       {2, {"two"}},
                                         {2.9, {}}, {3, {"one"}},  {3.5, {"half"}}, {3.5, {"after, as 7"}}};
  for (const auto& [time, expected] : passes) {
    session->time = time;
    scheduler.UpdateAllCoroutines();
    EXPECT_EQ(std::exchange(calls, {}), expected) << time.ToString();
  }
  EXPECT_FALSE(scheduler.HasCoroutines());
  EXPECT_EQ(KSInput::currentInputData, nullptr);
}

// The action is taken by value because it runs in a later pass, when the caller's temporary is
// gone.
SyncedRoutine Does(std::function<void()> action) {
  action();
  co_yield 1;
}

TEST_F(Synced, ARoutineMayFailOrStopThemAll) {
  CoroutineScheduler scheduler(*session);
  EXPECT_EQ(scheduler.StartCoroutine({}), nullptr);
  // The newest routine goes first. The failing one ends the first pass with its exception, the
  // second pass reaches the one that stops them all, and this one is never run.
  scheduler.StartCoroutine(Does([] { ADD_FAILURE() << "This one was stopped before its turn"; }));
  scheduler.StartCoroutine(Does([&] { scheduler.StopAllCoroutines(); }));
  const auto failing = scheduler.StartCoroutine(Does([] { throw std::runtime_error("failed"); }));
  EXPECT_THROW(scheduler.UpdateAllCoroutines(), std::runtime_error);
  EXPECT_TRUE(failing->finished);
  scheduler.UpdateAllCoroutines();
  EXPECT_FALSE(scheduler.HasCoroutines());
}

}  // namespace
}  // namespace lumen::Keelson
