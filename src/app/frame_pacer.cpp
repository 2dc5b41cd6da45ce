#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace lumen {

double FramePacer::AwaitFrame(int framesPerSecond) {
  // Counting from when the last frame was due keeps oversleeping from adding up; a late frame is not made up.
  const Clock::duration period = Clock::duration(std::chrono::seconds(1)) / framesPerSecond;
  due_ = std::exchange(hasBegun_, true) ? std::max(due_ + period, Clock::now()) : Clock::now();
  waiter_(due_);
  const Clock::time_point now = Clock::now();
  return std::chrono::duration<double>(now - std::exchange(previous_, now)).count();
}

void FramePacer::SleepUntil(Clock::time_point until) { std::this_thread::sleep_until(until); }

}  // namespace lumen
