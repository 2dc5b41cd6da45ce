#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

// The routines behind `MonoExtentions`, and a few more. None checks whether the host is active.
namespace lumen::Velora {

// A condition that its owner sets later.
struct Term {
  bool condition = false;
};

namespace Utils {

// Waits in real time. The form with `update` reports the elapsed time once a frame.
Routine TimerGo(float time, std::function<void()> onDone);
Routine TimerGo(float time, std::any delivery, std::function<void(const std::any&)> onDone);
Routine TimerGo(float time, std::function<void(float)> update, std::function<void()> onDone);
RoutineHandle TimerStart(const Ref<Component>& host, float time, std::function<void()> onDone);
void TimerStart(const Ref<Component>& host, RoutineHandle& handle, float time, std::function<void()> onDone);
RoutineHandle Timer(const Ref<Component>& host, float time, std::function<void()> onDone,
                    std::function<void(float)> onUpdate = {});

// Repeats in game time, so it stands still while the game is paused.
Routine Updater(float rate, std::function<void()> update);
RoutineHandle UpdateStart(const Ref<Component>& host, float rate, std::function<void()> update);
void UpdateStart(const Ref<Component>& host, RoutineHandle& handle, float rate, std::function<void()> update);
void UpdateStop(const RoutineHandle& handle, const std::function<void()>& onStop);

// Calls back at the end of this frame.
Routine Wait(std::function<void()> onNext);
RoutineHandle WaitForNextFrame(const Ref<Component>& host, std::function<void()> onNext);

Routine Until(std::function<bool()> func, std::function<void()> onResult);
RoutineHandle Until(const Ref<Component>& host, std::function<bool()> func, std::function<void()> onResult);
Routine UpdateUntilStart(std::shared_ptr<const Term> term, std::function<void()> onResult);
void UpdateUntil(const Ref<Component>& host, RoutineHandle& handle, std::shared_ptr<const Term> term,
                 std::function<void()> onResult);
// Calls `onUpdate` once a frame until `func` holds, testing it at once.
Routine StartForResult(std::function<bool()> func, std::function<void()> onUpdate,
                       std::function<void()> onDone);

// Follows an operation of the platform, such as a scene load, through its "is done" test.
Routine Async(std::function<bool()> progress, std::function<void()> onStart, std::function<void()> onDone);

}  // namespace Utils
}  // namespace lumen::Velora
