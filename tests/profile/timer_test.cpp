/*
 * Checks the life of a timer: it starts from server time, is kept in the profile, counts down on
 * the clock's ticks and leaves the profile when done. Each callback appends a word to one string,
 * so a comparison covers both which events came and their order. Starting is asynchronous, so a
 * test calls Settle before it looks at the outcome or ticks.
 */
#include "profile/timer.h"

#include "session/clock.h"
#include "support/session_test.h"

namespace lumen {
namespace {

class Timers : public test::SessionTest {
 protected:
  Timers() { Clock::SetNow(kServerTime); }

  std::function<void()> Note(std::string event) {
    return [this, event] { events += event + " "; };
  }

  std::shared_ptr<Timer> NewTimer() {
    auto timer = std::make_shared<Timer>();
    timer->onTick = Note("tick");
    timer->onDone = Note("done");
    return timer;
  }

  std::shared_ptr<Timer> Start(const std::string& name, std::int64_t duration, bool save = true) {
    auto timer = NewTimer();
    timer->Start(name, duration, save, Note("start"), Note("saved"), Note("error"));
    return timer;
  }

  static void Tick(int seconds) {
    for (int i = 0; i < seconds; ++i) Clock::onTick();
  }

  std::string events;
};

TEST_F(Timers, RunFromServerTimeAndLeaveTheProfileWhenDone) {
  Start("gift", 3);
  Settle();
  const auto stored = FetchProfile()->data.FindTimer("gift");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->end, kServerTime + 3);

  Tick(5);
  Settle();
  // Five ticks are sent to a timer of three seconds: the third brings "done" instead of "tick",
  // and the last two bring nothing.
  EXPECT_EQ(events, "start saved tick tick done ");
  EXPECT_TRUE(FetchProfile()->data.timers.empty());
}

TEST_F(Timers, OneOfNoLengthFinishesAtOnce) {
  Start("gift", 0);
  Settle();
  // No "saved" comes here, although saving was asked for.
  EXPECT_EQ(events, "start done ");
}

TEST_F(Timers, TheProfileKeepsOneOfEachName) {
  Start("gift", 5, false);
  Settle();
  const auto second = Start("gift", 9, false);
  Settle();
  EXPECT_EQ(profile().data.timers, std::vector{second});
}

TEST_F(Timers, TwoThatStartInOneFrameBothCount) {
  const auto first = Start("coins", 10);
  const auto second = Start("spin", 10);
  Settle();
  Tick(1);
  EXPECT_EQ(first->remain, 9);
  EXPECT_EQ(second->remain, 9);
  EXPECT_EQ(FetchProfile()->data.timers.size(), 2u);
}

TEST_F(Timers, AFailedStartDoesNotCountUntilResumed) {
  FailNext("/serverTime/");
  Start("coins", 10);
  Settle();
  EXPECT_EQ(events, "error ");
  EXPECT_TRUE(profile().data.timers.empty());

  FailNext("/profile/");
  const auto timer = Start("spin", 10);
  Settle();
  Tick(1);
  EXPECT_EQ(events, "error start error ");

  Clock::SetNow(kServerTime + 4);
  // The end lies 10 seconds after the start and the clock has moved 4, so 6 remain and one tick
  // leaves 5. Were the second Resume to subscribe again, that tick would count twice and leave 4.
  timer->Resume();
  timer->Resume();
  Tick(1);
  EXPECT_EQ(timer->remain, 5);
}

TEST_F(Timers, OneThatRanOutWhileTheGameWasClosedFinishesWhenResumed) {
  const auto timer = NewTimer();
  timer->end = kServerTime - 1;
  timer->Resume();
  EXPECT_EQ(events, "done ");
}

TEST_F(Timers, ThoseOfAReplacedProfileNeverFinish) {
  Start("running", 2);
  Settle();
  Start("starting", 2);
  // The profile is replaced while the second timer is still starting, so that timer reports an
  // error and the first one falls silent.
  game().Load("{}", true);
  Settle();
  Tick(3);
  EXPECT_EQ(events, "start saved error ");
  EXPECT_EQ(profile().data.timers.size(), 1u);
}

TEST_F(Timers, OnePausedDuringATickMissesIt) {
  const auto first = Start("first", 1, false);
  const auto second = Start("second", 1, false);
  // Both timers are due on the same tick and each pauses the other, so whichever finishes first
  // keeps the other in the profile, and the test need not know the order. One side holds a weak
  // pointer because two strong ones would keep both timers alive for good.
  first->onDone = [second] { second->Pause(); };
  second->onDone = [first = std::weak_ptr(first)] { first.lock()->Pause(); };
  Settle();
  Tick(1);
  EXPECT_EQ(profile().data.timers.size(), 1u);
}

}  // namespace
}  // namespace lumen
