#include "app/frame_pacer.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

namespace lumen {

namespace {

using std::chrono::microseconds;

// A punctual frame wakes at least this much early, which covers a quiet machine's wake, and at most this
// much, so that a very busy machine costs no more than a sixth of a 60 Hz frame on the processor.
constexpr microseconds kLeastEarly{200};
constexpr microseconds kMostEarly{2500};
// Added to the late wakes seen, and the one of them taken: the fourth latest of the last 32.
constexpr microseconds kEarlyMargin{150};
constexpr std::size_t kLateWakesAllowed = 3;

}  // namespace

double FramePacer::AwaitFrame(int framesPerSecond, bool punctual) {
  // Counting from when the last frame was due keeps oversleeping from adding up; a late frame is not made up.
  const Clock::duration period = Clock::duration(std::chrono::seconds(1)) / framesPerSecond;
  due_ = std::exchange(hasBegun_, true) ? std::max(due_ + period, Clock::now()) : Clock::now();
  const Clock::time_point wake = punctual ? due_ - EarlyBy() : due_;
  waiter_(wake);
  lateWakes_[nextWake_] = std::max(Clock::now() - wake, Clock::duration::zero());
  nextWake_ = (nextWake_ + 1) % kWakesKept;
  // The last stretch, on the processor: asking the clock costs a few tens of nanoseconds a time.
  while (punctual && Clock::now() < due_) {
  }
  const Clock::time_point now = Clock::now();
  return std::chrono::duration<double>(now - std::exchange(previous_, now)).count();
}

FramePacer::Clock::duration FramePacer::EarlyBy() const {
  std::array<Clock::duration, kWakesKept> late = lateWakes_;
  std::nth_element(late.begin(), late.begin() + kLateWakesAllowed, late.end(), std::greater<>());
  return std::clamp<Clock::duration>(late[kLateWakesAllowed] + kEarlyMargin, kLeastEarly, kMostEarly);
}

void FramePacer::AskForShortTurns() {
#ifdef SYS_sched_setattr
  // The kernel's struct sched_attr, in its first form; the C library has no wrapper for the call.
  struct {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;
    std::uint64_t deadline;
    std::uint64_t period;
  } attributes{};
  constexpr std::uint64_t kKeepPolicy = 0x08;
  attributes.size = sizeof attributes;
  attributes.flags = kKeepPolicy;
  // The call sets the nice value too: the one that the player may have given stays.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return;
  attributes.nice = nice;
  attributes.runtime = std::chrono::duration_cast<std::chrono::nanoseconds>(kShortTurn).count();
  syscall(SYS_sched_setattr, 0, &attributes, 0);
#endif
}

void FramePacer::SleepUntil(Clock::time_point until) { std::this_thread::sleep_until(until); }

}  // namespace lumen
