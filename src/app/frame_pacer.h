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

 private:
  static void SleepUntil(Clock::time_point until);

  Waiter waiter_;
  Clock::time_point previous_ = Clock::now();
  Clock::time_point due_;
  bool hasBegun_ = false;
};

}  // namespace lumen
