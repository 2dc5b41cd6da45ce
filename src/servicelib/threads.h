#pragma once

#include <functional>
#include <stop_token>

// Timers on threads of their own, in milliseconds of the wall clock. Their actions must not touch the scene;
// what they throw is logged. All of them are stopped and joined when the program ends.
namespace lumen::Velora::Utils {

// Repeats `update` on a new thread. An earlier loop runs on, and can no longer be stopped.
void Update(int rate, std::function<void()> update);
// Waits for the running round of the latest loop, lets no new one start, and then calls `onStop`.
void UpdateStop(const std::function<void()>& onStop);
void TimerThread(int duration, std::function<void()> onDone);

// The bodies of those threads.
void UpdateRate(int rate, const std::function<void()>& update, std::stop_token stop);
void TimerCounter(int duration, const std::function<void()>& onDone, std::stop_token stop);

}  // namespace lumen::Velora::Utils
