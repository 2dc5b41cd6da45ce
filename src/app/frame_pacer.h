#pragma once

#include <array>
#include <chrono>
#include <cstddef>

namespace lumen {

// Spaces frames evenly on the wall clock.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Returns at the given time, doing whatever may be done before the next frame meanwhile.
  using Waiter = void (*)(Clock::time_point until);

  explicit FramePacer(Waiter waiter = SleepUntil) : waiter_(waiter) {}

  // Waits until the next frame is due, and gives the seconds since the previous one. The first frame is due
  // at once. With `punctual`, for a frame that must reach the screen when it is due, it wakes early by about
  // as much as the last wakes were late, and waits out the rest on the processor: on a busy machine a thread
  // that wakes may wait a few milliseconds for its turn, where one that runs already is on time.
  double AwaitFrame(int framesPerSecond, bool punctual = false);

  // Asks the scheduler to give this thread, and the threads that it starts from now on, short turns on a
  // processor. Their share of it stays what it was, but on a busy machine a thread that wakes for a frame
  // then runs within a fraction of a millisecond instead of waiting out another program's long turn. Nothing
  // needs granting it; where the system has no such setting, nothing changes.
  static void AskForShortTurns();
  static constexpr std::chrono::microseconds kShortTurn{500};

 private:
  static void SleepUntil(Clock::time_point until);

  Clock::duration EarlyBy() const;

  // How late the waiter returned, the last few times.
  static constexpr std::size_t kWakesKept = 32;
  std::array<Clock::duration, kWakesKept> lateWakes_{};
  std::size_t nextWake_ = 0;
  Waiter waiter_;
  Clock::time_point previous_ = Clock::now();
  Clock::time_point due_;
  bool hasBegun_ = false;
};

}  // namespace lumen
