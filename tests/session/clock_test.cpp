/*
 * Runs the clock on simulated frames, starting from the server's time and the seconds left in each
 * period. StartAt puts these into a Config, lets the clock read them and only then starts it, and
 * listeners add names to heard to show the order of events. The text conversions need no scene.
 */
#include "session/clock.h"

#include <gmock/gmock.h>

#include "config/config.h"
#include "session/game_manager.h"
#include "startup/app_config.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

class ClockTest : public test::SceneTest {
 protected:
  ~ClockTest() override { GameManager::SetConfig(nullptr); }

  void StartAt(const AppConfig& server) {
    GameManager::SetConfig(
        std::make_shared<Config>(Config{.serverConfig = std::make_shared<AppConfig>(server)}));
    Clock::UpdateData();
    Clock::StartClock();
  }

  void Record(Event<>& event, const std::string& name) {
    event.Add(Clock::Instance().get(), [this, name] { heard += name + " "; });
  }

  std::string heard;
};

TEST_F(ClockTest, RaisesEachPeriodsEndBeforeTheTickAndStartsItAgain) {
  Record(Clock::onTick, "tick");
  Record(Clock::onEndofMonth, "month");
  Record(Clock::onWeekend, "week");
  Record(Clock::onMidnight, "day");

  StartAt({.server_time = 1000, .month_diff = 3, .midnight_diff = 2, .week_diff = 2});
  EXPECT_EQ(Clock::Now(), 1001);
  RunFor(2.5);

  // The first tick comes at once, during StartAt. The second brings day and week from 2 to 0, the
  // third the month from 3 to 0. By then 86399 seconds remain of the new day, hence 23h : 59m,
  // while the new month is still whole.
  EXPECT_EQ(heard, "tick day week tick month tick ");
  EXPECT_EQ(Clock::Now(), 1003);
  EXPECT_EQ(Clock::TimeToMidnight(), "23h : 59m");
  EXPECT_EQ(Clock::TimeToWeekend(), "6d : 23h");
  EXPECT_EQ(Clock::TimeToEndOfMonth(), "30d : 0h");
}

TEST_F(ClockTest, KeepsOneTickThroughRestartsAndFailingListeners) {
  Clock::onTick.Add(Clock::Instance().get(), [] { throw std::runtime_error("a broken label"); });
  log.Expect("a broken label");
  StartAt({.server_time = 500});
  StartAt({.server_time = 0});
  RunFor(3.5);
  // One tick at the start and three within 3.5 seconds; a tick left over from the first start
  // would count on top.
  EXPECT_EQ(Clock::Now(), 4);
}

TEST_F(ClockTest, AFrameCountsForAtMostOneSecond) {
  Clock::Instance();
  frameSeconds = 0.25;
  RunFrames(2);
  EXPECT_EQ(Clock::DeltaTime(), 0.25);
  frameSeconds = 3;
  RunFrames();
  EXPECT_EQ(Clock::DeltaTime(), 1);
}

TEST(ClockTexts, ShowTheLargestUnits) {
  struct Case {
    float seconds;
    const char *brief, *full, *onlyHours, *compact;
  };
  // 59.9996 rounds up to a full minute. The onlyHours and compact forms leave out whole days, so
  // 86400 gives "0s" and an empty text, and 90061 shows just 1h 1m 1s.
  const Case cases[] = {
      {0, "0s", "0s", "0s", ""},
      {59, "59s", "59s", "59s", "59s"},
      {59.9996f, "1m : 0s", "1m : 0s", "1 minutes", "1m "},
      {125, "2m : 5s", "2m : 5s", "2 minutes", "2m 5s"},
      {3600, "1h : 0m", "1h : 0m : 0s", "1 hours", "1h 0m "},
      {86400, "1d : 0h", "1d : 0h : 0m : 0s", "0s", ""},
      {90061, "1d : 1h", "1d : 1h : 1m : 1s", "1 hours", "1h 1m 1s"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(Clock::TimeFromSeconds(each.seconds, false, false), each.brief);
    EXPECT_EQ(Clock::TimeFromSeconds(each.seconds, false, true), each.full);
    EXPECT_EQ(Clock::TimeFromSeconds(each.seconds, true, false), each.onlyHours);
    EXPECT_EQ(Clock::TimeFromSeconds(each.seconds, true, true, true), each.compact);
  }
  // A fourth argument, even false, selects the compact form: 3725 seconds are 1h 2m 5s, of which
  // only the minutes are left here.
  EXPECT_EQ(Clock::TimeFromSeconds(3725, false, false, false), "2m ");
}

}  // namespace
}  // namespace lumen
