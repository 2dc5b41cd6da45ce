/*
 * Exercises scenes, frames, routines, events and transforms, mostly by comparing an ordered trace
 * of text. Probes write their callbacks into the fixture's `trace`, and routines append to the
 * same list through a pointer, so one comparison shows how the two interleave. Tests set up
 * objects, advance the loop and then check; an object that is destroyed goes only as a frame runs.
 */
#include "support/scene_test.h"

#include <gmock/gmock.h>

#include "platform/core/event.h"

namespace lumen {
namespace {

using ::testing::ElementsAre;
using Trace = std::vector<std::string>;

// Notes its callbacks, and runs a test's action in its frame update.
class Probe : public Component {
 public:
  explicit Probe(Trace& trace) : trace_(trace) {}

  void Note(const std::string& what) { trace_.push_back(object().name + " " + what); }
  void Hear() { Note("heard"); }

  std::function<void()> onFrame;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override {
    Note("frame");
    if (onFrame) onFrame();
  }
  void OnLateFrame() override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }

  Trace& trace_;
};

class SceneLayer : public test::SceneTest {
 protected:
  // Destroying the probes makes them write to `trace`, so the scene is cleared here, while that
  // member still exists.
  ~SceneLayer() override { Scene::Clear(); }

  Probe& AddProbe(std::string name) { return Scene::Add(std::move(name)).Add<Probe>(trace); }
  Component& AddHost() { return Scene::Add("host").Add<Component>(); }

  Trace trace;
};

// Takes its text by value because the coroutine outlives the caller's expression; a reference to a
// temporary would dangle after the wait.
Routine NoteAfter(RoutineWait wait, Trace* trace, std::string what) {
  co_await wait;
  trace->push_back(what);
}

TEST_F(SceneLayer, RunsAFrameInOrder) {
  Ref<Probe> a;
  // Within `Build` both objects are created before either is enabled, and the one hidden in time
  // gets no `OnEnable`.
  Scene::Build([&] {
    a = AddProbe("a");
    AddProbe("hidden").object().SetActive(false);
  });
  a->Start(NoteAfter(EndOfFrame(), &trace, "end"));
  a->Start(NoteAfter(NextFrame(), &trace, "routine"));
  a->Start(NoteAfter(NextPhysicsStep(), &trace, "stepped"));
  a->object().Destroy();
  // At 50 steps a second, 0.05 seconds hold two whole steps. "stepped" follows the first of them,
  // and the destruction asked for above waits until the rest of the frame is over.
  FrameLoop::RunFrame(0.05);

  EXPECT_THAT(trace, ElementsAre("a create", "hidden create", "a enable", "a start", "a step", "stepped",
                                 "a step", "a frame", "routine", "a late", "end", "a disable", "a destroy"));
  EXPECT_FALSE(a);
  EXPECT_THROW(a->Hear(), std::logic_error);
}

// Components whose class leaves the calls empty are passed over from their first frame on; those that come,
// or come back, later get theirs in scene order all the same.
TEST_F(SceneLayer, ComponentsThatComeLaterAmongEmptyOnesGetTheirCalls) {
  AddHost();
  Probe& first = AddProbe("first");
  AddHost();
  RunFrames(2);
  first.object().SetActive(false);
  AddHost();
  AddProbe("second");
  RunFrames(1);
  trace.clear();
  first.object().SetActive(true);
  RunFrames(1);

  EXPECT_THAT(trace, ElementsAre("first enable", "first step", "second step", "first frame", "second frame",
                                 "first late", "second late"));
}

TEST_F(SceneLayer, StepsFiftyTimesASecondAtAnyFrameRate) {
  // One frame lasts about 2.08, 0.83 or 0.35 steps, so the remainder has to carry over for ten
  // seconds to give exactly 500.
  for (const int rate : {24, 60, 144}) {
    FrameLoop::Reset();
    frameSeconds = 1.0 / rate;
    RunFrames(10 * rate);
    EXPECT_EQ(Time::PhysicsStepCount(), 500) << rate;
  }
}

TEST_F(SceneLayer, SurvivesCallbacksThatThrowOrDestroyTheirOwnObject) {
  log.Expect("broken");
  AddProbe("thrower").onFrame = [] { throw std::runtime_error("broken"); };
  const Ref<Probe> leaver = AddProbe("leaver");
  leaver->onFrame = [&] {
    // Neither call frees the probe at once: it can still note its line, and is gone before the
    // second frame.
    leaver->Destroy();
    leaver->object().Destroy();
    leaver->Note("still here");
  };
  AddProbe("last");
  RunFrames(2);

  EXPECT_FALSE(leaver);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "leaver still here"), 1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "last frame"), 2);
}

Routine StopSelf(Ref<Component> host, Trace* trace) {
  // Lives in the coroutine's frame, so reading it after `StopAllRoutines` shows that the frame was
  // not freed under the running code.
  const std::string local = "a text long enough to live on the heap";
  co_await NextFrame();
  host->StopAllRoutines();
  trace->push_back(local);
  host->Start(NoteAfter(NextFrame(), trace, "successor"));
  co_await NextFrame();
  trace->push_back("never");
}

TEST_F(SceneLayer, ARoutineThatStopsItselfRunsToItsNextWait) {
  Component& host = AddHost();
  const RoutineHandle handle = host.Start(StopSelf(host, &trace));
  RunFrames(4);
  EXPECT_THAT(trace, ElementsAre("a text long enough to live on the heap", "successor"));
  EXPECT_TRUE(handle);
  EXPECT_FALSE(handle.IsRunning());
}

Routine Fail() {
  co_await NextFrame();
  throw std::runtime_error("inner failure");
}

Routine Nest(Trace* trace) {
  co_await NoteAfter(WaitSeconds(0.1f), trace, "inner");
  trace->push_back("outer");
  // The exception thrown in `Fail` comes out here, ends this routine too and is logged.
  co_await Fail();
  trace->push_back("never");
}

TEST_F(SceneLayer, NestedRoutinesReturnAndFailToTheirCaller) {
  log.Expect("inner failure");
  AddHost().Start(Nest(&trace));
  RunFrames(4);
  EXPECT_THAT(trace, ElementsAre());
  RunFrames(5);
  EXPECT_THAT(trace, ElementsAre("inner", "outer"));
}

TEST_F(SceneLayer, HidingEndsRoutinesAndPausingHoldsOnlyGameTime) {
  log.Expect("cannot start");
  Component& hidden = AddHost();
  hidden.Start(NoteAfter(NextFrame(), &trace, "hidden"));
  hidden.object().SetActive(false);
  // On a hidden object a start is logged and refused, and showing the object again does not revive
  // the routine that hiding ended.
  EXPECT_FALSE(hidden.Start(NoteAfter(NextFrame(), &trace, "refused")));
  hidden.object().SetActive(true);

  Component& disabled = AddHost();
  disabled.Start(NoteAfter(WaitRealSeconds(1), &trace, "real"));
  disabled.Start(NoteAfter(WaitSeconds(1), &trace, "game"));
  // Unlike hiding, disabling leaves routines running. Two seconds outlast both waits, so only the
  // time scale of 0 holds back "game".
  disabled.SetEnabled(false);
  Time::SetScale(0);
  RunFor(2);
  EXPECT_THAT(trace, ElementsAre("real"));
}

TEST_F(SceneLayer, EventsCallACopyAndSkipOwnersThatAreGone) {
  Event<> event;
  Probe& removed = AddProbe("removed");
  Probe& gone = AddProbe("gone");
  // Removes a later handler while the event is being called. `removed` is heard once over both
  // calls, although it was added twice.
  event.Add([&] { event.Remove(&removed, &Probe::Hear); });
  event.Add(&removed, &Probe::Hear);
  event.Add(&removed, &Probe::Hear);
  event.Add(&gone, &Probe::Hear);
  const std::function<void()> late = WhileAlive(&gone, [&] { gone.Hear(); });
  gone.object().Destroy();
  RunFrames();

  trace.clear();
  event();
  event();
  late();
  EXPECT_THAT(trace, ElementsAre("removed heard"));
}

TEST_F(SceneLayer, ALoadReplacesAllButKeptObjectsOnceActivated) {
  Scene::Register("next", [] { Scene::Add("new"); });
  Scene::Add("old");
  Scene::Add("kept").KeepAcrossScenes();
  const auto load = Scene::Load("next");
  // Holds the load at 0.9, with the old scene still in place, until this is set to true.
  load->allowActivation = false;
  RunFrames(2);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_TRUE(Scene::Find("old"));

  load->allowActivation = true;
  RunFrames();
  EXPECT_TRUE(load->isDone && Scene::Find("new") && Scene::Find("kept") && !Scene::Find("old"));
  EXPECT_THROW(Scene::Load("nowhere"), std::invalid_argument);
}

TEST_F(SceneLayer, TransformsAreExactUnderPlainParentsAndComposeUnderOthers) {
  SceneObject& parent = Scene::Add("parent");
  Transform& child = parent.AddChild("child").transform();
  child.SetPosition({0.1f, 17.3f, 0});
  child.SetEulerAngles({0, 0, 123.456f});
  EXPECT_EQ(child.Position(), Vector3(0.1f, 17.3f, 0));
  EXPECT_EQ(child.EulerAngles().z, 123.456f);

  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 2});
  // The parent doubles (1, 0, 0) to (2, 0, 0) and its quarter turn carries that to (0, 2, 0); the
  // angles add up, 90 + 123.456 = 213.456.
  child.SetLocalPosition({1, 0, 0});
  EXPECT_LT(Distance(child.Position(), Vector3(0, 2, 0)), 1e-5f);
  EXPECT_NEAR(child.EulerAngles().z, 213.456f, 1e-3f);
  EXPECT_LT(Distance(Quaternion::Euler({20, 130, 250}).EulerAngles(), Vector3(20, 130, 250)), 1e-3f);
}

}  // namespace
}  // namespace lumen
