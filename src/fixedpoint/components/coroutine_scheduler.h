#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "fixedpoint/math/fp.h"

namespace lumen::Keelson {

class ILockstepSession;
struct CoroutineNode;

// A routine that runs on simulated time. It may `co_yield` a number of seconds, nullptr for one second, or
// another routine's node to wait for its end. A rollback does not rewind it.
class SyncedRoutine {
 public:
  using Wait = std::variant<FP, std::shared_ptr<CoroutineNode>>;

  struct promise_type {
    Wait wait;
    std::exception_ptr failure;

    SyncedRoutine get_return_object() { return SyncedRoutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always yield_value(FP seconds) {
      wait = seconds;
      return {};
    }
    // Without this one, a literal 0 would be taken for a null node.
    std::suspend_always yield_value(int seconds) { return yield_value(FP(seconds)); }
    std::suspend_always yield_value(std::shared_ptr<CoroutineNode> node) {
      wait = node ? Wait(std::move(node)) : Wait(FP::One);
      return {};
    }
  };

  SyncedRoutine() = default;
  SyncedRoutine(SyncedRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ~SyncedRoutine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class CoroutineScheduler;
  using Handle = std::coroutine_handle<promise_type>;

  explicit SyncedRoutine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

// A started routine and what it waits for. A negative tick or time means that it does not wait for one.
struct CoroutineNode {
  explicit CoroutineNode(SyncedRoutine routine) : fiber(std::move(routine)) {}

  SyncedRoutine fiber;
  bool finished = false;
  bool running = false;
  int waitForFrame = -1;
  FP waitForTime = -1;
  std::shared_ptr<CoroutineNode> waitForCoroutine;
  // The player whose behaviour started it, or -1.
  int playerId = -1;
};

// Resumes synced routines by the session's clock, the newest first.
class CoroutineScheduler {
 public:
  explicit CoroutineScheduler(ILockstepSession& lockStep) : lockStep_(lockStep) {}

  // The routine takes its first step in the next pass. Null for an empty routine.
  std::shared_ptr<CoroutineNode> StartCoroutine(SyncedRoutine routine);
  void StopAllCoroutines() { nodes_.clear(); }
  bool HasCoroutines() const { return !nodes_.empty(); }

  // One pass. What a routine throws ends that routine and the pass.
  void UpdateAllCoroutines();
  void UpdateAllCoroutines(int tick, FP time);

 private:
  void Resume(const std::shared_ptr<CoroutineNode>& node, FP time);

  ILockstepSession& lockStep_;
  std::vector<std::shared_ptr<CoroutineNode>> nodes_;
};

}  // namespace lumen::Keelson
