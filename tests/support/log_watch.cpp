/*
 * Gathers log lines through a subscription and judges them in the destructor, against the texts
 * that the test allowed or expected until then.
 */
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumen::test {

// `subscription_` is declared last, so the mutex and the lists exist before a line can arrive.
LogWatch::LogWatch()
    : subscription_(Log::Subscribe([this](LogLevel level, const std::string& text) {
        const std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
      })) {}

LogWatch::~LogWatch() {
  // Comes first, since the lines are read below without the lock.
  Log::Unsubscribe(subscription_);
  // With the lower levels gone, an expected text that appeared only in a warning counts as
  // missing.
  std::erase_if(lines_, [](const Line& line) { return line.level < LogLevel::error; });
  for (const Line& line : lines_) {
    const auto matches = [&](const std::string& text) { return line.text.find(text) != std::string::npos; };
    if (std::none_of(allowed_.begin(), allowed_.end(), matches)) ADD_FAILURE() << "Unexpected: " << line.text;
  }
  for (const std::string& text : expected_) {
    if (Count(text) == 0) ADD_FAILURE() << "No error was logged with: " << text;
  }
}

void LogWatch::Allow(std::string text) { allowed_.push_back(std::move(text)); }

void LogWatch::Expect(std::string text) {
  Allow(text);
  expected_.push_back(std::move(text));
}

int LogWatch::Count(std::string_view text) const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

}  // namespace lumen::test
