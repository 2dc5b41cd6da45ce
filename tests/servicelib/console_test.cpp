/*
 * Feeds log lines, pointer moves, wheel turns and keys to an on-screen console, runs frames, and
 * compares the texts then drawn. DebugGui and Input are static and outlive a test, so the fixture
 * resets both on teardown.
 */
#include "servicelib/console.h"

#include <gmock/gmock.h>

#include <thread>

#include "platform/render/screen.h"
#include "servicelib/string_extentions.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

using testing::ElementsAre;

class LogConsole : public test::SceneTest {
 protected:
  ~LogConsole() override {
    DebugGui::Reset();
    Input::Reset();
  }

  std::vector<std::string> Shown() {
    RunFrames(3);
    return DebugGui::ShownTexts();
  }

  // The caption must have been drawn already, so call Shown() first. The pointer gets frames to
  // settle before the button goes down.
  void Press(const std::string& caption) {
    Input::FeedPointerMove(DebugGui::Locate(caption).value());
    RunFrames(2);
    Input::FeedPointerButton(true);
    Input::FeedPointerButton(false);
    RunFrames(3);
  }

  Console& console = Scene::Add("Console").Add<Console>();
};

TEST_F(LogConsole, ShowsTheLinesOfAllThreadsLessTheFilteredOnes) {
  console.dontLog = LogLevel::warning;
  std::jthread([] { Log::Info("a"); }).join();
  // Collapse merges neighbours only: the thread's "a" and the first "a" here become one, the last
  // stays separate.
  for (const char* line : {"a", "b", "a"}) Log::Info(line);
  Log::Warning("dropped");
  Shown();
  Press("Collapse");
  EXPECT_THAT(Shown(), ElementsAre("Console", "Close", "a", "b", "a", "Clear", "Collapse"));

  // Four lines are held, so the fifth still fits and the next one empties the list first.
  console.logLimit = 4;
  Log::Info("the fifth line is still recorded");
  EXPECT_EQ(Shown().size(), 8u);
  Log::Info(StringExtentions::Red("anew"));
  EXPECT_THAT(Shown(), ElementsAre("Console", "Close", " anew ", "Clear", "Collapse"));
  Press("Clear");
  EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(LogConsole, ClosedItShowsItsButtonAndTheFailures) {
  SceneObject& companion = Scene::Add("Companion");
  console.activateList = {companion};
  console.consoleName = "Open";
  console.debugOnScreen = console.logStack = true;
  console.HandleLog("fine", "", LogLevel::info);
  console.HandleLog("broken", "here", LogLevel::exception);
  Shown();
  Press("Close");
  EXPECT_THAT(Shown(), ElementsAre("Open", "broken\nhere"));
  EXPECT_FALSE(companion.IsActive());

  // The key brings the info line back, but not the companion that Close switched off.
  Input::FeedKey(Key::a, true);
  EXPECT_THAT(Shown(), testing::Contains("fine"));
  EXPECT_FALSE(companion.IsActive());
}

TEST_F(LogConsole, FollowsNewLinesUnlessScrolledUp) {
  const auto addLinesAndLook = [&] {
    for (int i = 0; i < 50; ++i) Log::Info("line {}", i);
    RunFrames(4);
    return console.scrollPosition;
  };
  addLinesAndLook();
  const DebugGui::Scroll followed = addLinesAndLook();
  EXPECT_GT(followed.end, 1000);
  EXPECT_NEAR(followed.position, followed.end, 5);

  Input::FeedPointerMove(Screen::Size() / 2);
  RunFrames(2);
  Input::FeedWheel({0, 3});
  RunFrames(2);
  // New lines must leave this position alone, while a list at its end moves along.
  const float scrolledUp = console.scrollPosition.position;
  EXPECT_LT(scrolledUp, followed.position);
  EXPECT_EQ(addLinesAndLook().position, scrolledUp);
}

}  // namespace
}  // namespace lumen
