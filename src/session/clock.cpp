/*
 * Counts the server's time on by one second per tick and raises events when the day, week or month
 * runs out. UpdateData sets the time and the countdowns, and StartClock runs Tick on one shared
 * component. Frames are measured apart from this, in real time. The text functions only format
 * seconds and change no state.
 */
#include "session/clock.h"

#include <algorithm>
#include <cmath>

#include "config/config.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "startup/app_config.h"

namespace lumen {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;
constexpr int kWeek = 7 * kDay;
// A month counts as 30 days, or 2592000 seconds. That is below 2^24, so a float countdown still
// loses exactly one second per tick.
constexpr int kMonth = 30 * kDay;

struct Duration {
  std::int64_t days, hours, minutes, seconds;
};

// Rounds to the millisecond first, so that 59.9996 seconds are a minute.
Duration SplitSeconds(float seconds) {
  const std::int64_t whole = std::llround(static_cast<double>(seconds) * 1000) / 1000;
  // Each remainder feeds the next unit: 93784 seconds become 1 day, 2 hours, 3 minutes and 4
  // seconds.
  return {whole / kDay, whole % kDay / kHour, whole % kHour / kMinute, whole % kMinute};
}

void RestartIfOver(float& countdown, int period, const Event<>& onOver) {
  if (countdown > 0) return;
  // Raised before the refill, so listeners still read zero in this countdown.
  onOver.RaiseGuarded("Clock");
  countdown = static_cast<float>(period);
}

}  // namespace

Ref<Clock> Clock::Instance() {
  if (!instance_) instance_ = &Scene::Add("Clock").Add<Clock>();
  return instance_;
}

void Clock::OnCreate() { instance_ = this; }

void Clock::OnFrame() {
  const Keelson::FP now = Time::RealNow();
  // A gap of 5 seconds counts as 1, and a clock set back counts as 0.
  realDelta_ = std::clamp(now - realTime_, Keelson::FP(0), Keelson::FP(1));
  realTime_ = now;
}

void Clock::UpdateData() {
  const std::shared_ptr<AppConfig> server = GameManager::Config().serverConfig;
  // Thrown before any assignment, so the earlier time and countdowns stay whole.
  if (!server) throw std::logic_error("the clock needs the application config");
  timeToEndOfWeek = static_cast<float>(server->week_diff);
  timeToEndOfMonth = static_cast<float>(server->month_diff);
  timeToEndOfDay = static_cast<float>(server->midnight_diff);
  now_ = server->server_time;
}

void Clock::StartClock(float rate) {
  const Ref<Clock> host = Instance();
  host->tick_.Stop();
  host->tick_ = MonoExtentions::Update(host, rate, Tick);
}

// Only the routines end; the static time and countdowns keep their values.
void Clock::StopClock() { StopAllRoutines(); }

void Clock::EndWeek() { onWeekend(); }

// A listener that fails must not stop the time for everybody else.
void Clock::Tick() {
  ++now_;
  // All three are lowered before any event is raised, so no listener sees them a second apart.
  for (float* countdown : {&timeToEndOfDay, &timeToEndOfWeek, &timeToEndOfMonth}) {
    *countdown = std::max(*countdown - 1, 0.0f);
  }
  RestartIfOver(timeToEndOfDay, kDay, onMidnight);
  RestartIfOver(timeToEndOfWeek, kWeek, onWeekend);
  RestartIfOver(timeToEndOfMonth, kMonth, onEndofMonth);
  onTick.RaiseGuarded("Clock");
}

std::string Clock::TimeFromSeconds(float seconds, bool onlyHours, bool showMinAndSeconds) {
  const auto [d, h, m, s] = SplitSeconds(seconds);
  if (onlyHours) {
    if (h > 0) return fmt::format("{} hours", h);
    return m > 0 ? fmt::format("{} minutes", m) : fmt::format("{}s", s);
  }
  if (d != 0)
    return fmt::format("{}d : {}h", d, h) + (showMinAndSeconds ? fmt::format(" : {}m : {}s", m, s) : "");
  if (h != 0) return fmt::format("{}h : {}m", h, m) + (showMinAndSeconds ? fmt::format(" : {}s", s) : "");
  return m != 0 ? fmt::format("{}m : {}s", m, s) : fmt::format("{}s", s);
}

std::string Clock::TimeFromSeconds(float seconds, bool showHours, bool showMinutes, bool showSeconds) {
  const Duration time = SplitSeconds(seconds);
  std::string text;
  if (showHours && time.hours > 0) text += fmt::format("{}h ", time.hours);
  // Once there are hours, minutes appear even when zero or not asked for: 3605 seconds give "1h 0m
  // 5s".
  if ((showMinutes && time.minutes > 0) || time.hours > 0) text += fmt::format("{}m ", time.minutes);
  if (showSeconds && time.seconds > 0) text += fmt::format("{}s", time.seconds);
  return text;
}

// Two flags pick the first overload: 7500 seconds read "2h : 5m".
std::string Clock::TimeToMidnight() { return TimeFromSeconds(timeToEndOfDay, false, false); }

std::string Clock::TimeToWeekend() { return TimeFromSeconds(timeToEndOfWeek, false, false); }

std::string Clock::TimeToEndOfMonth() { return TimeFromSeconds(timeToEndOfMonth, false, false); }

}  // namespace lumen
