#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumen {

// A value of a request, in the text form in which it travels. It can be absent, which is not the same as
// empty.
class PairValue {
 public:
  PairValue(std::nullopt_t) {}
  PairValue(std::optional<std::string> text) : text_(std::move(text)) {}
  PairValue(std::string text) : text_(std::move(text)) {}
  PairValue(const char* text) : text_(text) {}
  PairValue(int number) : text_(std::to_string(number)) {}
  PairValue(std::int64_t number) : text_(std::to_string(number)) {}
  PairValue(bool flag) : text_(flag ? "True" : "False") {}

  const std::optional<std::string>& Text() const { return text_; }

 private:
  std::optional<std::string> text_;
};

struct Pair {
  std::string key;
  PairValue value;
};

// The members of a request's body, in wire order.
using Pairs = std::vector<Pair>;

}  // namespace lumen
