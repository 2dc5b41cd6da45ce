#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace lumen::test {

// Collects the log while it lives, and at its end fails the test for each error or exception that was not
// allowed.
class LogWatch {
 public:
  LogWatch();
  ~LogWatch();

  // Errors that contain the text may occur.
  void Allow(std::string text);
  // At least one error that contains the text must occur.
  void Expect(std::string text);

  // How many lines of any level have contained the text.
  int Count(std::string_view text) const;

 private:
  struct Line {
    LogLevel level;
    std::string text;
  };

  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  std::vector<std::string> allowed_;
  std::vector<std::string> expected_;
  int subscription_;
};

}  // namespace lumen::test
