/*
 * Walks the task list in one routine that waits out a task's timer before running it. Every start
 * stops the previous routine and takes a new run number, while `index` is the position that the
 * routine, `Next` and a restart share.
 */
#include "servicelib/task_runner.h"

#include <algorithm>

namespace lumen {

void TaskRunner::StartTasks() { Restart(0); }

void TaskRunner::StartTasks(std::function<void()> completed, FailureCallback failed) {
  Restart(index, std::move(completed), std::move(failed));
}

void TaskRunner::AddTask(Task task) { tasks.push_back(std::move(task)); }

void TaskRunner::Next(bool skipCurrent) {
  if (index >= tasks.size()) return;
  c_tasks.Stop();
  if (!skipCurrent) tasks[index].task();
  // The position is capped at the last task: with three tasks, index 2 stays 2.
  Restart(std::min(index + 1, tasks.size() - 1));
}

void TaskRunner::Restart(std::size_t from, std::function<void()> completed, FailureCallback failed) {
  c_tasks.Stop();
  index = from;
  c_tasks = Start(Run(++latestRun_, std::move(completed), std::move(failed)));
}

Routine TaskRunner::Run(int run, std::function<void()> completed, FailureCallback failed) {
  if (tasks.empty()) {
    Fail(failed, "Task list is empty !");
    co_return;
  }
  for (; index < tasks.size(); ++index) {
    co_await WaitSeconds(tasks[index].timer);
    // Read before the task runs, because the task itself may change the list or the index.
    const bool autoNext = tasks.at(index).autoNext;
    const bool succeeded = RunCurrentTask(failed);
    // A task that calls `Next` has started a later run, which now owns the index.
    if (!succeeded || !autoNext || run != latestRun_) co_return;
  }
  onComplete();
  if (completed) completed();
}

// After a failure `index` still points at the failed task, so a start from the current task tries
// it again.
bool TaskRunner::RunCurrentTask(const FailureCallback& failed) {
  try {
    tasks[index].task();
    return true;
  } catch (const std::exception& failure) {
    Fail(failed, failure.what());
    return false;
  }
}

void TaskRunner::Fail(const FailureCallback& failed, const std::string& reason) {
  onFail();
  if (failed) failed(reason);
}

}  // namespace lumen
