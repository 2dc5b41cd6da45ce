/*
 * Sends each accepted line to the terminal and to the subscribed listeners, under one mutex that
 * keeps lines from different threads apart. The switches are atomic and can be read or set without
 * that lock; the listener map is touched only while holding it.
 */
#include "platform/core/log.h"

#include "platform/core/log_hearing.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace lumen {
namespace {

struct LogState {
  // Recursive, because a listener runs with the lock held and may itself log, subscribe or
  // unsubscribe.
  std::recursive_mutex mutex;
  std::map<int, Log::Listener> listeners;
  int lastSubscription = 0;
  std::atomic<bool> enabled = true;
  std::atomic<bool> heardWhole = false;
  const bool verbose = std::getenv("LUMEN_VERBOSE") != nullptr;
  std::atomic<LogLevel> terminalLevel = LogLevel::warning;
};

// Never destroyed: static objects and late threads may log while the process exits.
LogState& State() {
  static auto* state = new LogState;
  return *state;
}

}  // namespace

std::string WithoutColorTags(std::string line) {
  for (const char* opening : {"<color=", "</color"}) {
    for (size_t start = 0; (start = line.find(opening, start)) != std::string::npos;) {
      const size_t end = line.find('>', start);
      if (end == std::string::npos) break;
      // `start` stays put after erasing, since the next tag may now begin there.
      line.erase(start, end - start + 1);
    }
  }
  return line;
}

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  if (!state.enabled && !state.verbose && !state.heardWhole && level < LogLevel::error) return;

  const std::string text(line);
  const std::lock_guard lock(state.mutex);
  // With the log off but heard whole, a line gets this far for the listeners alone and stays off
  // the terminal.
  const bool isSwitchedOff = !state.enabled && !state.verbose && level < LogLevel::error;
  if (!isSwitchedOff && (state.verbose || level >= state.terminalLevel)) {
    constexpr const char* kPrefixes[] = {"", "warning: ", "error: ", "exception: "};
    std::fprintf(stderr, "%s%s\n", kPrefixes[static_cast<int>(level)], WithoutColorTags(text).c_str());
  }
  // The copy lets a listener change the subscriptions while the loop runs; one removed before its
  // turn still hears this line.
  for (const auto listeners = state.listeners; const auto& [subscription, listener] : listeners) {
    listener(level, text);
  }
}

void Log::CurrentException(std::string_view context) {
  try {
    // Rethrows the exception in flight to learn its type; with none in flight this ends the
    // process.
    throw;
  } catch (const std::exception& failure) {
    Write(LogLevel::exception, fmt::format("{}: {}", context, failure.what()));
  } catch (...) {
    Write(LogLevel::exception, fmt::format("{}: unknown failure", context));
  }
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }

bool Log::IsEnabled() { return State().enabled; }

void SetLogHeardWhole(bool heard) { State().heardWhole = heard; }

void Log::SetTerminalLevel(LogLevel level) { State().terminalLevel = level; }

int Log::Subscribe(Listener listener) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.listeners[++state.lastSubscription] = std::move(listener);
  return state.lastSubscription;
}

void Log::Unsubscribe(int subscription) {
  const std::lock_guard lock(State().mutex);
  State().listeners.erase(subscription);
}

}  // namespace lumen
