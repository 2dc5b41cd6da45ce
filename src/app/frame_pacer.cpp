#include "app/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace lumen {

double FramePacer::AwaitFrame(int framesPerSecond) {
  // Counting from when the last frame was due keeps oversleeping from adding up; a late frame is not made up.
  due_ = std::max(due_ + Clock::duration(std::chrono::seconds(1)) / framesPerSecond, Clock::now());
  std::this_thread::sleep_until(due_);
  const Clock::time_point now = Clock::now();
  return std::chrono::duration<double>(now - std::exchange(previous_, now)).count();
}

}  // namespace lumen
