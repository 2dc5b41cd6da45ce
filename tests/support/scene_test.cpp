/*
 * Drives the frame loop by hand, resetting it before and after each test; every wait runs whole
 * frames of frameSeconds.
 */
#include "support/scene_test.h"

#include <cmath>

#include "platform/core/random.h"

namespace lumen::test {

SceneTest::SceneTest() {
  FrameLoop::Reset();
  Random::Seed(1);
}

SceneTest::~SceneTest() { FrameLoop::Reset(); }

void SceneTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) FrameLoop::RunFrame(frameSeconds);
}

void SceneTest::RunFor(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / frameSeconds))); }

bool SceneTest::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
  // The condition is checked before the first frame and again after the last.
  for (const double end = Time::RealNow() + limitSeconds; !condition(); RunFrames()) {
    if (Time::RealNow() >= end) return false;
  }
  return true;
}

}  // namespace lumen::test
