#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumen::Keelson::Physics3D {

// The worker threads of a multithreaded step: one for each processor, counting the caller's.
class ThreadManager {
 public:
  // Starts the workers at its first use; they end with the process.
  static ThreadManager& Instance();

  // Runs task(0) to task(count - 1) on the workers, or in order on this thread alone.
  static void ForEach(bool multithread, size_t count, const std::function<void(size_t)>& task);

  explicit ThreadManager(unsigned threadCount);
  ~ThreadManager();

  int ThreadCount() const { return static_cast<int>(threads_.size()) + 1; }

  // Both from one thread only. Tasks must not throw. Execute runs each once, and returns when all are done.
  void AddTask(std::function<void()> task) { tasks_.push_back(std::move(task)); }
  void Execute();

 private:
  void ThreadProc();
  void PumpTasks();

  std::vector<std::function<void()>> tasks_;
  std::atomic<size_t> currentTaskIndex_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  // Each worker pumps each batch once, however late it starts.
  std::uint64_t batch_ = 0;
  size_t busyWorkers_ = 0;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace lumen::Keelson::Physics3D
