// How the frame loop keeps time.

#include "app/frame_pacer.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace lumen::test {
namespace {

struct SchedulerSetting {
  std::uint32_t size = sizeof(SchedulerSetting);
  std::uint32_t policy = 0;
  std::uint64_t flags = 0;
  std::int32_t nice = 0;
  std::uint32_t priority = 0;
  std::uint64_t runtime = 0;
  std::uint64_t deadline = 0;
  std::uint64_t period = 0;
};

// Of the calling thread; the runtime is its turn on a processor, where the kernel lets a thread choose one.
SchedulerSetting CurrentSetting() {
  SchedulerSetting setting;
  EXPECT_EQ(syscall(SYS_sched_getattr, 0, &setting, sizeof setting, 0), 0);
  return setting;
}

// Whether this kernel lets a thread choose its turn.
bool TurnsCanBeChosen() {
  bool chosen = false;
  std::thread([&chosen] {
    SchedulerSetting setting = CurrentSetting();
    setting.runtime = 700'000;
    chosen = syscall(SYS_sched_setattr, 0, &setting, 0) == 0 && CurrentSetting().runtime == 700'000;
  }).join();
  return chosen;
}

TEST(FramePacer, AsksForShortTurnsForItselfAndTheThreadsItStartsLater) {
  if (!TurnsCanBeChosen()) GTEST_SKIP() << "this kernel gives every thread the same turn";
  // In a thread of its own, so that the rest of the tests keep their setting.
  std::thread([] {
    const SchedulerSetting before = CurrentSetting();
    FramePacer::AskForShortTurns();
    const SchedulerSetting after = CurrentSetting();
    EXPECT_EQ(after.policy, before.policy);
    EXPECT_EQ(after.nice, before.nice);
    const auto turn = std::chrono::duration_cast<std::chrono::nanoseconds>(FramePacer::kShortTurn).count();
    EXPECT_EQ(after.runtime, static_cast<std::uint64_t>(turn));
    std::thread([turn] { EXPECT_EQ(CurrentSetting().runtime, static_cast<std::uint64_t>(turn)); }).join();
  }).join();
}

// A waiter that returns `lateBy` after the time that it was asked for, as a thread woken on a busy machine
// does, and notes that time.
using Clock = FramePacer::Clock;
Clock::duration lateBy;
std::vector<Clock::time_point> asked;
void WakeLate(Clock::time_point until) {
  asked.push_back(until);
  std::this_thread::sleep_until(until + lateBy);
}

// A frame that waits to be shown reaches its time however late the thread wakes, as long as the last wakes
// were about as late; a frame with nothing to show sleeps to its time.
TEST(FramePacer, AFrameThatWaitsToBeShownWakesEarlyByAsMuchAsTheLastWakesWereLate) {
  using std::chrono::milliseconds;
  constexpr int kRate = 20;
  constexpr auto kPeriod = milliseconds(50);
  lateBy = milliseconds(2);
  asked.clear();
  FramePacer pacer(WakeLate);
  for (int frame = 0; frame < 6; ++frame) pacer.AwaitFrame(kRate);
  ASSERT_EQ(asked.back() - asked[asked.size() - 2], kPeriod) << "a frame with nothing to show wakes when due";
  const Clock::time_point due = asked.back() + kPeriod;
  pacer.AwaitFrame(kRate, true);
  EXPECT_LE(asked.back(), due - lateBy);
  EXPECT_GE(Clock::now(), due);
}

}  // namespace
}  // namespace lumen::test
