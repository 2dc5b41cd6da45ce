/*
 * Resumes coroutines step by step as their waits come due. Start puts a routine on a shared list
 * and runs its first step; ResumeDue goes on with those that are due. A co_await passes through
 * await_transform, which records a wait or makes a nested routine the innermost, and Advance acts
 * on that once the coroutine has suspended. Stopped routines stay listed until the next ResumeDue.
 */
#include "platform/scene/routine.h"

#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/scene/component.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/time.h"

namespace lumen {

using Kind = RoutineWait::Kind;
using Moment = RoutineScheduler::Moment;

// One started routine, with the routines nested in it.
struct RunningRoutine {
  RunningRoutine(const Component& owner, Routine started)
      : owner(&owner), ownerType(&typeid(owner)), routine(std::move(started)) {
    Enter(*routine);
  }

  // The callers form a stack: when A awaits B, B's caller becomes A and B the innermost. The first
  // routine gets a null caller, by which Advance knows that everything has ended.
  void Enter(const Routine& nested) {
    nested.handle_.promise().running = this;
    nested.handle_.promise().caller = std::exchange(innermost, nested.handle_);
  }

  void BeginWait(const RoutineWait& asked) {
    wait = asked;
    waitFrame = Time::FrameCount();
    waitStart = asked.kind == Kind::gameSeconds ? Time::Now() : Time::RealNow();
  }

  bool IsDue(Moment moment) const {
    // Sums of frame times fall a rounding error short of the moment that they should reach.
    constexpr double kTolerance = 1e-6;
    const bool laterFrame = moment == Moment::frame && Time::FrameCount() > waitFrame;
    switch (wait->kind) {
      case Kind::nextFrame:
        return laterFrame;
      case Kind::gameSeconds:
        // With 0.5 seconds asked at 2.0, a clock at 2.4999995 is enough: 0.4999995 plus the
        // tolerance passes 0.5.
        return laterFrame && Time::Now() - waitStart + kTolerance >= wait->seconds;
      case Kind::realSeconds:
        return laterFrame && Time::RealNow() - waitStart + kTolerance >= wait->seconds;
      case Kind::condition:
        // May be tested in the frame that asked, if the wait began before that frame's pass.
        return moment == Moment::frame && wait->condition();
      case Kind::physicsStep:
        return moment == Moment::physicsStep;
      case Kind::endOfFrame:
        return moment == Moment::endOfFrame;
    }
    return false;
  }

  // Runs until the routine waits or ends, passing into and out of nested routines on the way.
  void Advance() {
    for (wait.reset(); !wait && !ended;) {
      const Routine::Handle current = innermost;
      current.resume();
      if (!current.done()) continue;
      // A finished nested routine hands over to its caller, whose await_resume rethrows any
      // failure; the outermost one's failure is thrown from here.
      innermost = current.promise().caller;
      if (innermost) continue;
      ended = true;
      if (current.promise().failure) std::rethrow_exception(current.promise().failure);
    }
  }

  void ResumeIfDue(Moment moment) {
    if (ended) return;
    // Set before IsDue, since a condition may call Stop, which must not destroy the wait that
    // holds it.
    executing = true;
    try {
      if (!wait || (IsDue(moment) && !ended)) Advance();
    } catch (...) {
      ended = true;
      Log::CurrentException("A routine of " + TypeName(*ownerType));
    }
    executing = false;
    if (ended) Stop();
  }

  void Stop() {
    ended = true;
    // A running coroutine must not be destroyed; ResumeIfDue calls Stop again once it has
    // suspended.
    if (executing) return;
    wait.reset();
    // innermost dangles from here on; ended keeps it from being resumed.
    routine.reset();
  }

  const Component* owner;
  const std::type_info* ownerType;
  std::optional<Routine> routine;
  Routine::Handle innermost;
  std::optional<RoutineWait> wait;
  int64_t waitFrame = 0;
  double waitStart = 0;
  bool executing = false;
  bool ended = false;
};

namespace {

// Never destroyed: what the routines hold may not outlive other static objects.
std::vector<std::shared_ptr<RunningRoutine>>& Started() {
  static auto* started = new std::vector<std::shared_ptr<RunningRoutine>>;
  return *started;
}

}  // namespace

void Routine::promise_type::Suspension::await_resume() const {
  // The nested Routine is destroyed after this at the earliest, so its promise is still readable.
  if (nested && nested.promise().failure) std::rethrow_exception(nested.promise().failure);
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(const RoutineWait& wait) {
  running->BeginWait(wait);
  return {};
}

Routine::promise_type::Suspension Routine::promise_type::await_transform(const Routine& nested) {
  running->Enter(nested);
  return {.nested = nested.handle_};
}

RoutineWait NextFrame() { return {Kind::nextFrame}; }

RoutineWait WaitSeconds(float seconds) { return {Kind::gameSeconds, seconds}; }

RoutineWait WaitRealSeconds(float seconds) { return {Kind::realSeconds, seconds}; }

RoutineWait WaitUntil(std::function<bool()> condition) { return {Kind::condition, 0, std::move(condition)}; }

RoutineWait NextPhysicsStep() { return {Kind::physicsStep}; }

RoutineWait EndOfFrame() { return {Kind::endOfFrame}; }

bool RoutineHandle::IsRunning() const { return running_ && !running_->ended; }

void RoutineHandle::Stop() const {
  // The routine's own variables may hold this handle.
  if (const auto running = running_) running->Stop();
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
  RoutineHandle handle;
  handle.running_ = Started().emplace_back(std::make_shared<RunningRoutine>(owner, std::move(routine)));
  // Goes through the handle's own pointer, so the list may grow when this step starts further
  // routines.
  handle.running_->ResumeIfDue(Moment::frame);
  return handle;
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (const auto started = Started(); const auto& running : started) {
    if (running->owner == &owner) running->Stop();
  }
}

void RoutineScheduler::ResumeDue(Moment moment) {
  // Routines started during the pass are missing from the copy and wait for a later pass.
  for (const auto started = Started(); const auto& running : started) running->ResumeIfDue(moment);
  std::erase_if(Started(), [](const auto& running) { return running->ended; });
}

}  // namespace lumen
