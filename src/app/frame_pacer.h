#pragma once

#include <chrono>

namespace lumen {

// Spaces frames evenly on the wall clock.
class FramePacer {
 public:
  // Sleeps until the next frame is due, and gives the seconds since the previous one.
  double AwaitFrame(int framesPerSecond);

 private:
  using Clock = std::chrono::steady_clock;

  Clock::time_point previous_ = Clock::now();
  Clock::time_point due_ = previous_;
};

}  // namespace lumen
