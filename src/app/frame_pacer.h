#pragma once

#include <chrono>

namespace lumen {

// Spaces frames evenly on the wall clock.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Returns at the given time, doing whatever may be done before the next frame meanwhile.
  using Waiter = void (*)(Clock::time_point until);

  explicit FramePacer(Waiter waiter = SleepUntil) : waiter_(waiter) {}

  // Waits until the next frame is due, and gives the seconds since the previous one. The first frame is due
  // at once.
  double AwaitFrame(int framesPerSecond);

  // Asks the scheduler to give this thread, and the threads that it starts from now on, short turns on a
  // processor. Their share of it stays what it was, but on a busy machine a thread that wakes for a frame
  // then runs within a fraction of a millisecond instead of waiting out another program's long turn. Nothing
  // needs granting it; where the system has no such setting, nothing changes.
  static void AskForShortTurns();
  static constexpr std::chrono::microseconds kShortTurn{500};

 private:
  static void SleepUntil(Clock::time_point until);

  Waiter waiter_;
  Clock::time_point previous_ = Clock::now();
  Clock::time_point due_;
  bool hasBegun_ = false;
};

}  // namespace lumen
