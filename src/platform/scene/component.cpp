/*
 * Takes a component through creation, being live or not, and retirement. `SetEnabled` and `Retire`
 * both go through `RefreshLiveness`, which compares the conditions with the stored state and calls
 * the component only on a change.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene.h"

namespace lumen {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  RefreshLiveness();
}

RoutineHandle Component::Start(Routine routine) {
  if (retired_ || !object_->IsActiveInHierarchy()) {
    Log::Error("A routine of {} cannot start, because \"{}\" is not active", TypeName(typeid(*this)),
               object_->Path());
    return {};
  }
  mayHaveRoutines_ = true;
  return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(mayHaveRoutines_, false)) RoutineScheduler::StopAll(*this);
}

void Component::Destroy() { Scene::DestroyLater(*this); }

void Component::LogFailure() const {
  Log::CurrentException(fmt::format("{} on \"{}\"", TypeName(typeid(*this)), object_->Path()));
}

void Component::Create() {
  if (!std::exchange(created_, true)) Call(&Component::OnCreate);
}

void Component::RefreshLiveness() {
  const bool live = created_ && !retired_ && enabled_ && object_->IsActiveInHierarchy();
  // The new state is stored before the call, so an `OnEnable` that disables its own component
  // still gets the matching `OnDisable`.
  if (live == std::exchange(live_, live)) return;
  Scene::NoteChange();
  Call(live ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Retire() {
  if (std::exchange(retired_, true)) return;
  // Being retired already rules out being live, so a live component gets `OnDisable` here, ahead
  // of `OnDestroy`.
  RefreshLiveness();
  if (created_) Call(&Component::OnDestroy);
  StopAllRoutines();
}

}  // namespace lumen
