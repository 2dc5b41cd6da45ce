/*
 * Shares a batch of tasks between the workers and the calling thread. Execute opens the batch
 * under the mutex, the threads draw task indices from one atomic counter, and Execute returns once
 * the last worker has reported back.
 */
#include "fixedpoint/physics3d/thread_manager.h"

namespace lumen::Keelson::Physics3D {

ThreadManager& ThreadManager::Instance() {
  static ThreadManager instance(std::thread::hardware_concurrency());
  return instance;
}

void ThreadManager::ForEach(bool multithread, size_t count, const std::function<void(size_t)>& task) {
  for (size_t i = 0; i < count; ++i) {
    if (multithread) {
      Instance().AddTask([&task, i] { task(i); });
    } else {
      task(i);
    }
  }
  if (multithread) Instance().Execute();
}

ThreadManager::ThreadManager(unsigned threadCount) {
  // Starts at 1 because the caller pumps too; a count of 0 or 1 gives no workers.
  for (unsigned i = 1; i < threadCount; ++i) threads_.emplace_back(&ThreadManager::ThreadProc, this);
}

ThreadManager::~ThreadManager() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ThreadManager::Execute() {
  std::unique_lock lock(mutex_);
  currentTaskIndex_ = 0;
  busyWorkers_ = threads_.size();
  ++batch_;
  lock.unlock();
  changed_.notify_all();

  PumpTasks();
  lock.lock();
  // Waits for the workers and not just the tasks, since a worker still reading tasks_ must not
  // meet the clear below.
  changed_.wait(lock, [&] { return busyWorkers_ == 0; });
  tasks_.clear();
}

void ThreadManager::ThreadProc() {
  std::unique_lock lock(mutex_);
  for (std::uint64_t done = 0;; ++done) {
    changed_.wait(lock, [&] { return ending_ || batch_ > done; });
    if (ending_) return;
    lock.unlock();
    PumpTasks();
    lock.lock();
    if (--busyWorkers_ == 0) changed_.notify_all();
  }
}

void ThreadManager::PumpTasks() {
  // Reading and raising the counter is one atomic act, so no two threads get the same index.
  for (size_t index = 0; (index = currentTaskIndex_++) < tasks_.size();) tasks_[index]();
}

}  // namespace lumen::Keelson::Physics3D
