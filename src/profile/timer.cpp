#include "profile/timer.h"

#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "services/services.h"
#include "session/clock.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

constexpr int kIdRange = 1000;

// Every timer that was started or resumed since the last `PauseAll`.
std::vector<std::weak_ptr<Timer>>& Enlisted() {
  static std::vector<std::weak_ptr<Timer>> timers;
  return timers;
}

std::vector<std::shared_ptr<Timer>>& PlayerTimers() { return SignedInProfile().data.timers; }

void RemoveFromPlayer(const Timer& timer) {
  std::erase_if(PlayerTimers(), [&](const auto& stored) { return *stored == timer; });
}

// Takes a copy, since a callback may replace itself.
void Run(std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace

struct Timer::StartRequest {
  int run;
  std::int64_t duration;
  bool save;
  std::function<void()> onStart, onSave, onError;
};

void Timer::Start(std::string timerName, std::int64_t duration, bool save, std::function<void()> onStart,
                  std::function<void()> onSave, std::function<void()> onError) {
  Pause();
  Enlist();
  name = timerName;
  id = std::to_string(Random::Range(-kIdRange, kIdRange));

  const StartRequest request{run_, duration, save, std::move(onStart), std::move(onSave), onError};
  Services::social().GetServerTime(
      [self = shared_from_this(), request](std::int64_t time) { self->Begin(time, request); },
      [timerName, onError](const Respond& failure) {
        Log::Info(StringExtentions::Red("Start Timer " + timerName + " Caused Error: ") +
                  failure.data.value_or(""));
        Run(onError);
      });
}

void Timer::Begin(std::int64_t serverTime, const StartRequest& request) {
  if (request.run != run_) return Run(request.onError);

  end = serverTime + request.duration;
  remain = request.duration;
  if (IsDone()) {
    Run(request.onStart);
    return OnDone();
  }

  RemoveFromPlayer(*this);
  PlayerTimers().push_back(shared_from_this());
  inProgress = true;
  Run(request.onStart);
  if (!request.save) return Count();

  const std::function<void()> onSaved = [self = shared_from_this(), request] {
    if (request.run == self->run_ && self->inProgress) self->Count();
    Run(request.onSave);
  };
  // A save that gives way to a later one is as good as done: that one holds this timer too.
  GameManager& game = *GameManager::instance;
  game.Save("timer start: " + name.value_or(""), nullptr, onSaved, request.onError,
            game.CanSave() ? onSaved : request.onError);
}

void Timer::Resume() {
  Log::Info("Resume: {}  {}  {}", name.value_or(""), end, Clock::Now());
  remain = end - Clock::Now();
  if (IsDone()) return OnDone();
  Count();
  inProgress = true;
}

void Timer::Count() {
  Enlist();
  counting_ = true;
  Clock::AddListener(shared_from_this(), &Timer::OnTick);
}

void Timer::Enlist() {
  std::erase_if(Enlisted(),
                [this](const auto& timer) { return timer.expired() || timer.lock().get() == this; });
  Enlisted().push_back(weak_from_this());
}

void Timer::Pause() {
  ++run_;
  StopCounting();
}

void Timer::StopCounting() {
  counting_ = false;
  Clock::RemoveListener(this, &Timer::OnTick);
}

void Timer::PauseAll() {
  for (const auto& enlisted : std::exchange(Enlisted(), {})) {
    if (const auto timer = enlisted.lock()) timer->Pause();
  }
}

void Timer::Stop() {
  const auto keepAlive = shared_from_this();
  inProgress = false;
  end = 0;
  remain = 0;
  StopCounting();
  RemoveFromPlayer(*this);
  GameManager::instance->Save("timer stop");
}

void Timer::OnTick() {
  // The tick calls a copy of its list, which may still hold a timer that was paused during it.
  if (!counting_) return;
  --remain;
  if (IsDone()) return OnDone();
  Run(onTick);
}

void Timer::OnDone() {
  const auto keepAlive = shared_from_this();
  // Whatever the owner does, the timer must not finish a second time.
  Guarded("Timer", [this] { Run(onDone); });
  Stop();
}

}  // namespace lumen
