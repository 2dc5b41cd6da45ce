/*
 * Runs synced routines in passes over a list of nodes. A pass resumes those whose wait is over,
 * and Resume then records in the node what the routine yielded, or drops the node once the routine
 * has ended. While a routine runs, the current input is that of the player who started it.
 */
#include "fixedpoint/components/coroutine_scheduler.h"

#include <algorithm>

#include "fixedpoint/components/lockstep_session.h"
#include "fixedpoint/lockstep/ks_input.h"

namespace lumen::Keelson {
namespace {

// Tells whether the node may run now, and clears the wait that has ended.
bool FinishWait(CoroutineNode& node, int tick, FP time) {
  if (node.waitForFrame > 0 && node.waitForFrame <= tick) {
    node.waitForFrame = -1;
  } else if (node.waitForTime >= 0 && time >= node.waitForTime) {
    node.waitForTime = -1;
  } else if (node.waitForCoroutine && node.waitForCoroutine->finished) {
    node.waitForCoroutine.reset();
  } else {
    // A node without any wait, such as one just started, may run; one whose wait is not over may
    // not.
    return node.waitForFrame < 0 && node.waitForTime < 0 && !node.waitForCoroutine;
  }
  return true;
}

}  // namespace

std::shared_ptr<CoroutineNode> CoroutineScheduler::StartCoroutine(SyncedRoutine routine) {
  if (!routine.handle_) return nullptr;
  auto node = std::make_shared<CoroutineNode>(std::move(routine));
  if (KSInput::currentSimulationData) node->playerId = KSInput::currentSimulationData->ownerID;
  nodes_.insert(nodes_.begin(), node);
  return node;
}

void CoroutineScheduler::UpdateAllCoroutines() {
  // Resume replaces the current input with that of each routine's owner, and this must not outlast
  // the pass.
  const ScopedInput keep(KSInput::currentInputData, KSInput::currentInputData);
  UpdateAllCoroutines(lockStep_.Ticks(), lockStep_.Time());
}

void CoroutineScheduler::UpdateAllCoroutines(int tick, FP time) {
  // Routines may start others, stop them all, or ask for a pass of their own.
  for (const auto& node : std::vector(nodes_)) {
    const bool scheduled = std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
    if (scheduled && !node->running && FinishWait(*node, tick, time)) Resume(node, time);
  }
}

void CoroutineScheduler::Resume(const std::shared_ptr<CoroutineNode>& node, FP time) {
  if (node->playerId >= 0) KSInput::currentInputData = lockStep_.GetInputData(node->playerId);
  const SyncedRoutine::Handle fiber = node->fiber.handle_;
  node->running = true;
  fiber.resume();
  node->running = false;

  // The promise can still be read after the end, because the routine suspends there and its frame
  // lives as long as the node.
  auto& [wait, failure] = fiber.promise();
  if (fiber.done()) {
    node->finished = true;
    // The node leaves the list before the rethrow, so a failed routine is not resumed again.
    std::erase(nodes_, node);
    if (failure) std::rethrow_exception(failure);
  } else if (const FP* seconds = std::get_if<FP>(&wait)) {
    // The wait counts from this pass, not from when the last one was due: a routine due at 2 but
    // resumed at 2.25 that yields 1 is next due at 3.25.
    node->waitForTime = time + *seconds;
  } else {
    node->waitForCoroutine = std::get<std::shared_ptr<CoroutineNode>>(std::move(wait));
  }
}

}  // namespace lumen::Keelson
