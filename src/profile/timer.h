#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace lumen {

// A countdown against server time. It is saved with the profile, so it runs on while the game is closed; its
// owner resumes it after each login. Always held by shared pointer.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  // A timer read back has no callbacks and does not count until it is resumed.
  static std::shared_ptr<Timer> FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Timer>& Fields();

  bool operator==(const Timer& other) const { return name == other.name; }
  bool IsDone() const { return remain <= 0; }

  // Asks the backend for the time, then takes the place of the player's timer of that name. With `save` it
  // counts only once the profile is saved. `onStart` runs when the end is known.
  void Start(std::string timerName, std::int64_t duration, bool save, std::function<void()> onStart = {},
             std::function<void()> onSave = {}, std::function<void()> onError = {});
  void Resume();
  void Pause();
  // Ends the timer, takes it out of the player's timers and saves.
  void Stop();
  // Pauses every timer that counts or is about to. Timers of a replaced profile must not finish.
  static void PauseAll();

  void OnTick();
  void OnDone();

  std::optional<std::string> name;
  std::optional<std::string> id;
  std::optional<std::string> type;
  std::int64_t end = 0;  // Server time.
  std::int64_t remain = 0;
  std::optional<std::string> notifType;
  std::optional<std::string> notifTitle;
  std::optional<std::string> notifMsg;
  bool isLoop = false;
  bool inProgress = false;

  std::function<void()> onDone;
  std::function<void()> onTick;

 private:
  struct StartRequest;

  void Begin(std::int64_t serverTime, const StartRequest& request);
  void Count();
  void StopCounting();
  void Enlist();

  bool counting_ = false;
  // Changes at every pause, so that the answers to an earlier start can tell that they came too late.
  int run_ = 0;
};

}  // namespace lumen
