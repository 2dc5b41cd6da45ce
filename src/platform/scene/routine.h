#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace lumen {

class Component;
struct RunningRoutine;

// What a routine waits for. Make one with the functions below and co_await it. No wait ends inside the
// step that asks for it.
struct [[nodiscard]] RoutineWait {
  enum class Kind { nextFrame, gameSeconds, realSeconds, condition, physicsStep, endOfFrame };
  Kind kind = Kind::nextFrame;
  double seconds = 0;
  std::function<bool()> condition;
};

// Work that goes on across frames: a coroutine that Component::Start runs.
//
//   Routine Lamp::Blink(int times) {
//     for (int i = 0; i < times; ++i) {
//       Toggle();
//       co_await WaitSeconds(0.5f);
//     }
//   }
//
// A routine takes its parameters by value and is never a capturing lambda, since it outlives the call that
// made it. It may co_await another Routine, which then runs as a part of it.
//
// g++ 12 miscompiles temporaries with destructors inside a co_await expression: give a lambda that captures
// more than `this` and plain values, or a braced record, a name on the line before.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RunningRoutine* running = nullptr;
    Handle caller;
    std::exception_ptr failure;

    // Suspends, and leaves it to the scheduler to go on with whichever routine is innermost.
    struct Suspension : std::suspend_always {
      Handle nested;
      void await_resume() const;
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
    Suspension await_transform(const RoutineWait& wait);
    Suspension await_transform(const Routine& nested);
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend struct RunningRoutine;

  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

RoutineWait NextFrame();
// Game time, which follows Time::Scale.
RoutineWait WaitSeconds(float seconds);
RoutineWait WaitRealSeconds(float seconds);
// Tested once a frame, after the frame updates.
RoutineWait WaitUntil(std::function<bool()> condition);
// After the components of the next physics step, or of the current one, have run.
RoutineWait NextPhysicsStep();
// After this frame has been drawn.
RoutineWait EndOfFrame();

// Names a started routine. It stays set after the routine has ended, and is then harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::nullptr_t) {}

  // Whether a routine was started, not whether it still runs.
  explicit operator bool() const { return running_ != nullptr; }
  bool IsRunning() const;

  // Stopped from inside, a routine goes on to its next wait and ends there.
  void Stop() const;

 private:
  friend class RoutineScheduler;

  std::shared_ptr<RunningRoutine> running_;
};

}  // namespace lumen
