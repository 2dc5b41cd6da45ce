/*
 * Coroutines for common waits, with functions that start some of them on a host component. The
 * starters move the callbacks into the coroutine's parameters, where they live as long as its
 * frame does. The forms that take a handle store the new routine's handle in it, for the caller to
 * stop later.
 */
#include "servicelib/routines.h"

#include "platform/scene/time.h"

namespace lumen::Velora::Utils {

// Parameters are taken by value because the body goes on after the caller has returned, when a
// reference to a temporary would dangle.
Routine TimerGo(float time, std::function<void()> onDone) {
  co_await WaitRealSeconds(time);
  if (onDone) onDone();
}

Routine TimerGo(float time, std::any delivery, std::function<void(const std::any&)> onDone) {
  co_await WaitRealSeconds(time);
  onDone(delivery);
}

Routine TimerGo(float time, std::function<void(float)> update, std::function<void()> onDone) {
  // The last report can exceed `time`: for 1 second and frames of 0.4 it gives 0.4, 0.8 and 1.2,
  // and `onDone` follows a frame later. With a time of 0 or less `update` is never called.
  for (float remaining = time; remaining > 0;) {
    remaining -= Time::RealDelta();
    update(time - remaining);
    co_await NextFrame();
  }
  if (onDone) onDone();
}

RoutineHandle TimerStart(const Ref<Component>& host, float time, std::function<void()> onDone) {
  return host->Start(TimerGo(time, std::move(onDone)));
}

void TimerStart(const Ref<Component>& host, RoutineHandle& handle, float time, std::function<void()> onDone) {
  handle = TimerStart(host, time, std::move(onDone));
}

RoutineHandle Timer(const Ref<Component>& host, float time, std::function<void()> onDone,
                    std::function<void(float)> onUpdate) {
  // The form that runs each frame calls its update callback unchecked, so an empty one must take
  // the plain wait.
  if (!onUpdate) return TimerStart(host, time, std::move(onDone));
  return host->Start(TimerGo(time, std::move(onUpdate), std::move(onDone)));
}

Routine Updater(float rate, std::function<void()> update) {
  for (;;) {
    update();
    // The rest of the frame comes on top of `rate`, so rounds lie somewhat further apart than
    // `rate` alone.
    co_await EndOfFrame();
    co_await WaitSeconds(rate);
  }
}

RoutineHandle UpdateStart(const Ref<Component>& host, float rate, std::function<void()> update) {
  return host->Start(Updater(rate, std::move(update)));
}

void UpdateStart(const Ref<Component>& host, RoutineHandle& handle, float rate,
                 std::function<void()> update) {
  handle = UpdateStart(host, rate, std::move(update));
}

// `onStop` is called unchecked and must not be empty, unlike the `onDone` of the timers.
void UpdateStop(const RoutineHandle& handle, const std::function<void()>& onStop) {
  handle.Stop();
  onStop();
}

Routine Wait(std::function<void()> onNext) {
  co_await EndOfFrame();
  onNext();
}

RoutineHandle WaitForNextFrame(const Ref<Component>& host, std::function<void()> onNext) {
  return host->Start(Wait(std::move(onNext)));
}

Routine Until(std::function<bool()> func, std::function<void()> onResult) {
  co_await WaitUntil(func);
  onResult();
}

RoutineHandle Until(const Ref<Component>& host, std::function<bool()> func, std::function<void()> onResult) {
  return host->Start(Until(std::move(func), std::move(onResult)));
}

Routine UpdateUntilStart(std::shared_ptr<const Term> term, std::function<void()> onResult) {
  // The lambda shares ownership of the term, so the condition stays readable even after its owner
  // has let go of it.
  return Until([term] { return term->condition; }, std::move(onResult));
}

void UpdateUntil(const Ref<Component>& host, RoutineHandle& handle, std::shared_ptr<const Term> term,
                 std::function<void()> onResult) {
  handle = host->Start(UpdateUntilStart(std::move(term), std::move(onResult)));
}

Routine StartForResult(std::function<bool()> func, std::function<void()> onUpdate,
                       std::function<void()> onDone) {
  // When `func` holds from the start, `onUpdate` never runs and `onDone` follows at once.
  while (!func()) {
    onUpdate();
    co_await NextFrame();
  }
  onDone();
}

Routine Async(std::function<bool()> progress, std::function<void()> onStart, std::function<void()> onDone) {
  if (onStart) onStart();
  co_await WaitUntil(progress);
  onDone();
}

}  // namespace lumen::Velora::Utils
