#pragma once

#include <cstdint>
#include <string>

#include "fixedpoint/math/fp.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// The backend's time, counted on once a second, with the countdowns to the end of its day, week and month.
// The state is static; the component only hosts the tick and measures the frames.
class Clock : public Component {
 public:
  // Made on first use.
  static Ref<Clock> Instance();

  // Server time in seconds.
  static std::int64_t Now() { return now_; }
  static void SetNow(std::int64_t now) { now_ = now; }
  // The real time between the last two frames, at most one second.
  static Keelson::FP DeltaTime() { return realDelta_; }

  // Takes the time and the countdowns from the application config.
  static void UpdateData();
  // Replaces the running tick. The first one runs at once, and each moves the time by one second.
  static void StartClock(float rate = 1);
  void StopClock();
  static void EndWeek();

  // Listeners of the one-second tick, each listed once. `onTick.Add` takes lambdas too.
  template <class Owner, class Method>
  static void AddListener(Owner owner, Method method) {
    onTick.Add(std::move(owner), method);
  }
  template <class Owner, class Method>
  static void RemoveListener(Owner* owner, Method method) {
    onTick.Remove(owner, method);
  }

  // "1d : 2h", "2h : 5m", "5m : 3s" or "3s"; with `onlyHours`, "2 hours", "5 minutes" or "3s", without days.
  static std::string TimeFromSeconds(float seconds, bool onlyHours, bool showMinAndSeconds);
  // "2h 5m 3s", leaving out days and parts that are zero; it can be empty.
  static std::string TimeFromSeconds(float seconds, bool showHours, bool showMinutes, bool showSeconds);
  static std::string TimeToMidnight();
  static std::string TimeToWeekend();
  static std::string TimeToEndOfMonth();

  static inline float timeToEndOfDay = 0;
  static inline float timeToEndOfWeek = 0;
  static inline float timeToEndOfMonth = 0;

  static inline Event<> onMidnight;
  static inline Event<> onWeekend;
  static inline Event<> onEndofMonth;
  static inline Event<> onTick;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  static void Tick();

  static inline Ref<Clock> instance_;
  static inline std::int64_t now_ = 0;
  static inline Keelson::FP realDelta_;

  Keelson::FP realTime_;
  RoutineHandle tick_;
};

}  // namespace lumen
