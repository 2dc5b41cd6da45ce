#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

namespace lumen {

enum class LogLevel { info, warning, error, exception };

// The process's log. Any thread may write. With one argument the text is taken as it is; with more it is
// a format.
class Log {
 public:
  // Listeners run on the writing thread, one at a time.
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Write(LogLevel level, std::string_view line);

  static void Info(std::string_view line) { Write(LogLevel::info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::error, line); }

  template <class First, class... Rest>
  static void Info(fmt::format_string<const First&, const Rest&...> format, const First& first,
                   const Rest&... rest) {
    Info(fmt::format(format, first, rest...));
  }
  template <class First, class... Rest>
  static void Warning(fmt::format_string<const First&, const Rest&...> format, const First& first,
                      const Rest&... rest) {
    Warning(fmt::format(format, first, rest...));
  }
  template <class First, class... Rest>
  static void Error(fmt::format_string<const First&, const Rest&...> format, const First& first,
                    const Rest&... rest) {
    Error(fmt::format(format, first, rest...));
  }

  // Logs the exception being handled. Call it only inside a catch block.
  static void CurrentException(std::string_view context);

  // A log that is switched off drops information and warnings. Failures are always kept.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // The least severe level that also goes to the terminal: warnings, or everything when the environment
  // variable LUMEN_VERBOSE is set.
  static void SetTerminalLevel(LogLevel level);

  static int Subscribe(Listener listener);
  static void Unsubscribe(int subscription);
};

// A log line without its colour tags, for showing it as plain text.
std::string WithoutColorTags(std::string line);

// Runs an action and logs what it throws. Tells whether it ran to its end.
template <class Action>
bool Guarded(std::string_view context, Action&& action) {
  try {
    action();
    return true;
  } catch (...) {
    Log::CurrentException(context);
    return false;
  }
}

}  // namespace lumen
