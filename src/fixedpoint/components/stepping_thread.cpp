#include "fixedpoint/components/stepping_thread.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "fixedpoint/components/physics2d_world_manager.h"
#include "fixedpoint/physics2d/settings.h"
#include "platform/core/log.h"

namespace lumen::Keelson::SteppingThread {
namespace {

std::jthread& Thread() {
  static std::jthread thread;
  return thread;
}

// Answers how long to rest. Even a configured rest of 0 is a short one, or the main thread would never get
// the lock.
std::chrono::microseconds StepCurrentWorld() {
  constexpr std::chrono::microseconds kShortestRest(50);
  const WorldLock lock;
  const auto manager = Physics2DWorldManager::instance;
  if (manager && Physics2D::Settings::multyThread) Guarded("Stepping the world", [&] { manager->Step(); });
  return std::max<std::chrono::microseconds>(std::chrono::milliseconds(Physics2D::Settings::threadStep),
                                             kShortestRest);
}

}  // namespace

void Start() {
  if (Thread().joinable()) return;
  Thread() = std::jthread([](const std::stop_token& stop) {
    while (!stop.stop_requested()) std::this_thread::sleep_for(StepCurrentWorld());
  });
}

void Stop() { Thread() = {}; }

}  // namespace lumen::Keelson::SteppingThread
