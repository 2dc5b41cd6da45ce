#pragma once

#include <memory>
#include <string>

#include "profile/timer.h"
#include "session/clock.h"
#include "session/game_manager.h"

// What the countdowns to the free things have in common.
namespace lumen {

// The device notification at a countdown's end.
struct TimerNotice {
  // In the player's present language.
  void CopyTo(Timer& timer) const {
    const bool isFarsi = GameManager::instance->IsFarsi();
    timer.notifTitle = isFarsi ? titleFa : titleEn;
    timer.notifMsg = isFarsi ? messageFa : messageEn;
  }

  const char* titleEn;
  const char* messageEn;
  const char* titleFa;
  const char* messageFa;
};

inline std::string CountdownText(const Timer& timer) {
  return Clock::TimeFromSeconds(static_cast<float>(timer.remain), true, true, true);
}

// Puts a fresh timer in the place of one that must not finish any more.
inline void ResetTimer(std::shared_ptr<Timer>& timer) {
  timer->Pause();
  timer = std::make_shared<Timer>();
}

}  // namespace lumen
