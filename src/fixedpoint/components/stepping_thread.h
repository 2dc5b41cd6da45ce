#pragma once

#include <mutex>

namespace lumen::Keelson {

// Keeps the stepping thread out of the 2D world and its settings while it lives. The components take it
// themselves; code that reaches into an engine body must too, if `multyThread` may be on. It may be nested.
class WorldLock {
 public:
  WorldLock() : guard_(mutex_) {}

 private:
  static inline std::recursive_mutex mutex_;
  std::lock_guard<std::recursive_mutex> guard_;
};

// With `multyThread` on, steps whichever 2D world is current, at its own pace. Main thread only.
namespace SteppingThread {

// Does nothing if it runs already.
void Start();
// Waits for it to end, so never call this under a WorldLock.
void Stop();

}  // namespace SteppingThread
}  // namespace lumen::Keelson
