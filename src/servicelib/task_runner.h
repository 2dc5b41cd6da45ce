#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// Runs a scene's timed steps one after another. A step that throws fails the run.
class TaskRunner : public Component {
 public:
  using FailureCallback = std::function<void(const std::string&)>;

  struct Task {
    std::string name;
    float timer = 0;        // Seconds of game time to wait before the task runs.
    bool autoNext = false;  // Otherwise the run rests here until `Next`.
    Ref<SceneObject> delivery;
    Event<> task;
  };

  // From the first task.
  void StartTasks();
  // From the current task. The callbacks run after the events of the same name.
  void StartTasks(std::function<void()> completed, FailureCallback failed);
  void AddTask(Task task);
  // Runs the current task now, unless it is skipped, and goes on with the next; the last task is its own
  // next. After a finished run it does nothing.
  void Next(bool skipCurrent);

  std::vector<Task> tasks;
  Event<> onComplete;
  Event<> onFail;

 private:
  void Restart(std::size_t from, std::function<void()> completed = {}, FailureCallback failed = {});
  Routine Run(int run, std::function<void()> completed, FailureCallback failed);
  bool RunCurrentTask(const FailureCallback& failed);
  void Fail(const FailureCallback& failed, const std::string& reason);

  RoutineHandle c_tasks;
  std::size_t index = 0;
  int latestRun_ = 0;
};

}  // namespace lumen
