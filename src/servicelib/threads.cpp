/*
 * Runs timers and repeating loops on worker threads. Threads that no caller holds belong to one
 * static list, whose destruction requests their stop and joins them. The latest loop also has a
 * record of what it takes to stop it, and one mutex guards both. Sleeps wake on a stop request, so
 * stopping need not wait out an interval.
 */
#include "servicelib/threads.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <list>
#include <mutex>
#include <thread>

#include "platform/core/log.h"
#include "servicelib/utils.h"

namespace lumen::Velora::Utils {
namespace {

constexpr std::string_view kContext = "A worker thread";

// A thread that nobody holds.
struct Background {
  std::shared_future<void> ended;
  std::jthread thread;
};

// What it takes to stop one of them.
struct Control {
  std::shared_future<void> ended{};
  // Without a stop state a request does nothing, so `UpdateStop` before any `Update` goes straight
  // to `onStop`.
  std::stop_source stop{std::nostopstate};
  std::thread::id id{};
};

// Owns the background threads, so that none outlives the program.
class BackgroundThreads {
 public:
  static BackgroundThreads& Get() {
    static BackgroundThreads threads;
    return threads;
  }

  Control Launch(std::function<void(std::stop_token)> body) {
    std::packaged_task<void(std::stop_token)> task(
        [body = std::move(body)](std::stop_token stop) { Guarded(kContext, [&] { body(stop); }); });
    // The future has to be taken before the task is moved into its thread.
    const std::shared_future<void> ended = task.get_future().share();
    const std::scoped_lock lock(mutex_);
    // Erasing an entry joins its thread, so only those whose task has finished are dropped; the
    // others would block this call while it holds the lock.
    threads_.remove_if(HasEnded);
    std::jthread& thread = threads_.emplace_back(Background{ended, std::jthread(std::move(task))}).thread;
    return {ended, thread.get_stop_source(), thread.get_id()};
  }

  Control UpdateThread() {
    const std::scoped_lock lock(mutex_);
    return updateThread;
  }

  void SetUpdateThread(Control control) {
    const std::scoped_lock lock(mutex_);
    updateThread = std::move(control);
  }

 private:
  static bool HasEnded(const Background& background) {
    return background.ended.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  std::mutex mutex_;
  Control updateThread;
  std::list<Background> threads_;
};

// Tells whether the whole time passed without a request to stop.
bool Sleep(int milliseconds, const std::stop_token& stop) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  // The predicate is never true, so a spurious wake-up does not cut the sleep short; only the
  // timeout or a stop request ends it.
  std::condition_variable_any().wait_for(lock, stop, std::chrono::milliseconds(milliseconds),
                                         [] { return false; });
  return !stop.stop_requested();
}

}  // namespace

std::jthread RunInNewThread(std::function<void()> onDone) {
  return std::jthread([onDone = std::move(onDone)] { Guarded(kContext, onDone); });
}

void Update(int rate, std::function<void()> update) {
  BackgroundThreads& threads = BackgroundThreads::Get();
  threads.SetUpdateThread(threads.Launch(std::bind_front(UpdateRate, rate, std::move(update))));
}

void UpdateStop(const std::function<void()>& onStop) {
  Control loop = BackgroundThreads::Get().UpdateThread();
  loop.stop.request_stop();
  // A loop that calls this from its own `update` would wait for itself forever, so it skips the
  // wait and ends once that round returns.
  if (loop.ended.valid() && loop.id != std::this_thread::get_id()) loop.ended.wait();
  onStop();
}

void TimerThread(int duration, std::function<void()> onDone) {
  BackgroundThreads::Get().Launch(std::bind_front(TimerCounter, duration, std::move(onDone)));
}

void UpdateRate(int rate, const std::function<void()>& update, std::stop_token stop) {
  // The first round runs without delay. The sleep starts after `update` returns, so a rate of 1000
  // with 200 ms of work starts a round about every 1200 ms.
  do {
    update();
  } while (Sleep(rate, stop));
}

void TimerCounter(int duration, const std::function<void()>& onDone, std::stop_token stop) {
  // A stop request drops the action instead of running it early.
  if (Sleep(duration, stop)) onDone();
}

}  // namespace lumen::Velora::Utils
