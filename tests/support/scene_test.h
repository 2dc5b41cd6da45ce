#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "support/log_watch.h"

namespace lumen::test {

// A fixture with an empty scene in this process, seeded random numbers and a clock driven by hand.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest();
  ~SceneTest() override;

  void RunFrames(int count = 1);
  void RunFor(double seconds);
  // Tells whether the condition came true within that much simulated time.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 30);

  LogWatch log;
  // One physics step a frame, unless a test changes it.
  double frameSeconds = 0.02;
};

}  // namespace lumen::test
