// How the frame loop keeps time.

#include "app/frame_pacer.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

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

}  // namespace
}  // namespace lumen::test
