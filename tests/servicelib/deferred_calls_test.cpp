/*
 * Checks work that is put off: waits, repeats, timers, scene loads, threads, queued tasks and
 * animations. Most callbacks append a letter to one string, so a single comparison covers which
 * calls came, how often and in what order. Routines are started on the host component and advance
 * while the test runs frames. The task and animation fixtures build on the same host and string.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <future>

#include "servicelib/animator_play.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/paced_answer.h"
#include "servicelib/routines.h"
#include "servicelib/scene_loading.h"
#include "servicelib/task_runner.h"
#include "servicelib/threads.h"
#include "servicelib/utils.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

class DeferredCalls : public test::SceneTest {
 protected:
  // The callback holds a pointer to the fixture and writes to a string without a lock, so it suits
  // calls made while frames run; the thread test counts with an atomic instead.
  std::function<void()> Mark(char mark) {
    return [this, mark] { marks += mark; };
  }

  Component& host = Scene::Add("Host").Add<Component>();
  std::string marks;
};

TEST_F(DeferredCalls, RunInRealTimeWhileTheGameStandsStill) {
  Time::SetScale(0);
  MonoExtentions::Wait(host, 0.25f, Mark('w'));
  MonoExtentions::Wait(host, 0.1f, Mark('!')).Stop();
  MonoExtentions::Update(host, 0.1f, Mark('u'));
  Utils::UpdateStart(host, 0.1f, Mark('g'));
  MonoExtentions::Until(
      host, [] { return true; }, Mark('c'));
  EXPECT_EQ(marks, "ug");
  // The repeat adds u at about 0.1, 0.2 and 0.3 s, with w between the last two at 0.25. The
  // condition is true from the start, yet c waits for a frame. The stopped wait never adds its
  // mark.
  RunFor(0.3);
  EXPECT_EQ(marks, "ugcuuwu");
}

// A flood of questions gets one answer at once and one at the end of each pause, built then: the last
// question's.
TEST_F(DeferredCalls, APacedAnswerGoesOutAtMostOnceAPause) {
  // Traced with the 0.5 s pause: a goes out at 0, d replaces b and c and goes out at 0.5. That
  // answer opens a new pause, so e, asked at about 0.95, waits until 1.0. After two quiet seconds
  // f goes out at once.
  PacedAnswer paced(0.5);
  const auto ask = [&](char mark) { paced.Ask(host, Mark(mark)); };
  ask('a');
  ask('b');
  ask('c');
  EXPECT_EQ(marks, "a");
  RunFor(0.45);
  ask('d');
  EXPECT_EQ(marks, "a");
  RunFor(0.1);
  EXPECT_EQ(marks, "ad");
  RunFor(0.4);
  ask('e');
  RunFor(0.2);
  EXPECT_EQ(marks, "ade");
  RunFor(2);
  ask('f');
  EXPECT_EQ(marks, "adef");
}

TEST_F(DeferredCalls, WaitForNextFrameFiresInTheSameFrame) {
  // The inner wait begins inside a callback of the running frame and must still fire before that
  // frame is over.
  MonoExtentions::Until(
      host, [] { return true; }, [&] { MonoExtentions::WaitForNextFrame(host, Mark('e')); });
  RunFrames();
  EXPECT_EQ(marks, "e");
}

TEST_F(DeferredCalls, ATimerReportsAtOnceAndEndsAFrameAfterItsLastReport) {
  frameSeconds = 0.25;
  RunFrames();
  std::vector<float> reports;
  // A length of zero ends at once without a report.
  MonoExtentions::Timer(
      host, 0, [&](float elapsed) { reports.push_back(elapsed); }, Mark('0'));
  MonoExtentions::Timer(
      host, 0.6f, [&](float elapsed) { reports.push_back(elapsed); }, Mark('d'));
  RunFrames(2);
  // At 0.5 the timer is still short of 0.6, so one more report overshoots to 0.75. The end
  // callback follows a frame later, which leaves d out of the marks here.
  EXPECT_THAT(reports, testing::Pointwise(testing::FloatEq(), {0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(marks, "0");
  RunFrames();
  EXPECT_EQ(marks, "0d");
}

TEST_F(DeferredCalls, NeverStartOnAnInactiveObject) {
  host.object().SetActive(false);
  EXPECT_FALSE(MonoExtentions::Wait(host, 0, Mark('w')));
  EXPECT_FALSE(MonoExtentions::Timer(
      host, 0, [](float) {}, Mark('t')));
  EXPECT_EQ(log.Count(""), 0);
  log.Expect("");
  EXPECT_FALSE(MonoExtentions::Until(
      host, [] { return true; }, Mark('u')));
  // Activating the object later must not revive the calls that were refused.
  host.object().SetActive(true);
  RunFor(1);
  EXPECT_EQ(marks, "");
}

TEST_F(DeferredCalls, ASceneLoadedBesideAnotherUnloadsAlone) {
  Scene::Register("Extra", [] { Scene::Add("Lamp"); });
  // Extra is not loaded yet, so this callback must never come.
  Utils::UnLoadSceneAsync("Extra", host, Mark('!'));
  Utils::LoadSceneAsync("Extra", host, Scene::LoadMode::additive, Mark('s'), Mark('l'));
  RunFrames(2);
  EXPECT_TRUE(Scene::Find("Lamp"));
  EXPECT_EQ(Scene::CurrentName(), "Extra");

  // Looking for the lamp inside the callback proves that the scene's objects are gone by the time
  // it is called.
  Utils::UnLoadSceneAsync("Extra", host, [&] { marks += Scene::Find("Lamp") ? '!' : 'u'; });
  RunFrames(2);
  EXPECT_EQ(marks, "slu");
}

TEST_F(DeferredCalls, ThreadsLogFailuresAndStopWhenAsked) {
  log.Expect("broken worker");
  // An exception that escaped a thread's function would end the whole process, so it has to be
  // caught and logged there.
  Utils::RunInNewThread([] { throw std::runtime_error("broken worker"); }).join();

  std::atomic<int> rounds = 0;
  Utils::Update(1, [&] { ++rounds; });
  while (rounds < 2) std::this_thread::yield();
  int roundsAtStop = 0;
  // The count is taken when the loop reports its stop. The timer below then leaves time in which a
  // loop still running would raise it.
  Utils::UpdateStop([&] { roundsAtStop = rounds; });
  // Shared ownership keeps the promise alive for the timer's thread, which may still be inside
  // set_value when the wait here returns.
  const auto rang = std::make_shared<std::promise<void>>();
  Utils::TimerThread(10, [rang] { rang->set_value(); });
  rang->get_future().wait();
  EXPECT_EQ(rounds, roundsAtStop);
}

class Tasks : public DeferredCalls {
 protected:
  Tasks() {
    runner.onComplete.Add(Mark('.'));
    runner.onFail.Add(Mark('!'));
  }

  void Add(std::function<void()> action, bool autoNext) {
    TaskRunner::Task task{.timer = 1, .autoNext = autoNext};
    task.task.Add(std::move(action));
    runner.AddTask(task);
  }

  TaskRunner& runner = host.object().Add<TaskRunner>();
};

TEST_F(Tasks, RestWhereTheyDoNotGoOnByThemselves) {
  Add(Mark('a'), true);
  Add(Mark('b'), false);
  Add(Mark('c'), true);
  runner.StartTasks();
  RunFor(1.5);
  EXPECT_EQ(marks, "a");
  // Even five more seconds do not carry the runner on to c; that takes the calls to Next.
  RunFor(5);
  runner.Next(true);
  EXPECT_EQ(marks, "ab");
  runner.Next(false);
  RunFor(1.5);
  EXPECT_EQ(marks, "abcc.");

  // The queue is finished, so another Next neither runs a task nor reports completion again.
  runner.Next(false);
  RunFor(2);
  EXPECT_EQ(marks, "abcc.");
}

TEST_F(Tasks, FailWithAReason) {
  const auto onFail = [&](const std::string& reason) { marks += reason; };
  runner.StartTasks({}, onFail);
  Add([] { throw std::runtime_error("broken"); }, true);
  Add(Mark('b'), true);
  runner.StartTasks({}, onFail);
  RunFor(5);
  // A failure first marks ! through onFail, then passes its reason to the callback. The task that
  // throws ends the run, so b is missing.
  EXPECT_EQ(marks, "!Task list is empty !!broken");
}

class Animations : public DeferredCalls {
 protected:
  Animations() {
    animator.AddState(0, {"idle", {"idle"}});
    animator.AddState(0, {"open", {"open"}, "speed"});
    animator.SetFloat("speed", 1);
  }

  // Measures real time until the marks end with d, so the routine passed in must mark d last. It
  // gives up after five seconds.
  double SecondsToPlay(Routine play) {
    const double start = Time::RealNow();
    marks.clear();
    host.Start(std::move(play));
    EXPECT_TRUE(RunUntil([&] { return marks.ends_with('d'); }, 5));
    return Time::RealNow() - start;
  }

  Animator& animator = host.object().Add<Animator>();
};

TEST_F(Animations, CallBackWhenTheStateHasPlayed) {
  constexpr double kSlack = 0.07;
  EXPECT_NEAR(SecondsToPlay(Utils::AnimatorPlay(animator, "open", Mark('d'))), 1, kSlack);
  EXPECT_NEAR(SecondsToPlay(Utils::AnimatorPlay(animator, "open", Mark('d'), true)), 1, kSlack);
  // The sign sets the direction and the size the pace: at -2 the one-second state takes 1 / 2 =
  // 0.5 s.
  EXPECT_NEAR(
      SecondsToPlay(Utils::AnimatorPlay(animator, 0, "open", "speed", -2, false, Mark('s'), Mark('d'))), 0.5,
      kSlack);
  EXPECT_NEAR(SecondsToPlay(Utils::AnimatorPlay(animator, 0, "open", "speed", 1, 0.5f, Mark('s'), Mark('d'))),
              0.45, kSlack);
  EXPECT_EQ(marks, "sd");
}

TEST_F(Animations, AReversedPlayResumedMidwayEnds) {
  // The reversed play goes on from 0.4 instead of jumping to the end, so 0.4 s remain at speed 1.
  animator.Play("open", 0, 0.4f);
  EXPECT_NEAR(
      SecondsToPlay(Utils::AnimatorPlay(animator, 0, "open", 0.1f, "speed", 1, true, true, Mark('d'))), 0.4,
      0.05);
}

}  // namespace
}  // namespace lumen
