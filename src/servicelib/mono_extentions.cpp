/*
 * Starts delayed, repeated and per-frame callbacks as routines of a host component, handing all
 * but the repeated call to `Utils`. The returned handle is what a caller stops.
 */
#include "servicelib/mono_extentions.h"

#include "platform/core/log.h"
#include "servicelib/routines.h"

namespace lumen::Velora::MonoExtentions {

RoutineHandle Wait(const Ref<Component>& host, float time, std::function<void()> onDone) {
  // Returning an empty handle before `Start` is what keeps an inactive host silent; the overload
  // with a delivery goes straight to `Start`.
  if (!host->object().IsActiveInHierarchy()) return {};
  return host->Start(Utils::TimerGo(time, std::move(onDone)));
}

RoutineHandle Timer(const Ref<Component>& host, float time, std::function<void(float)> progress,
                    std::function<void()> onDone) {
  if (!host->object().IsActiveInHierarchy()) return {};
  return host->Start(Utils::TimerGo(time, std::move(progress), std::move(onDone)));
}

RoutineHandle Wait(const Ref<Component>& host, float time, std::any delivery,
                   std::function<void(const std::any&)> onDone) {
  return host->Start(Utils::TimerGo(time, std::move(delivery), std::move(onDone)));
}

RoutineHandle Until(const Ref<Component>& host, std::function<bool()> func, std::function<void()> onResult) {
  return Utils::Until(host, std::move(func), std::move(onResult));
}

RoutineHandle Update(const Ref<Component>& host, float rate, std::function<void()> update) {
  return host->Start(Update(rate, std::move(update)));
}

Routine Update(float rate, std::function<void()> update) {
  // Has no end of its own: it runs until its handle is stopped or its host ends it.
  for (;;) {
    update();
    // The pause begins after `update` returns, so the time that `update` takes is added to each
    // interval.
    co_await WaitRealSeconds(rate);
  }
}

RoutineHandle WaitForNextFrame(const Ref<Component>& host, std::function<void()> onDone) {
  return Utils::WaitForNextFrame(host, std::move(onDone));
}

void print(const std::vector<std::string>& par) {
  std::string line;
  for (const std::string& text : par) line += text + "  ";
  Log::Info(line);
}

}  // namespace lumen::Velora::MonoExtentions
