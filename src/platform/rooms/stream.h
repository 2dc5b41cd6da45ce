#pragma once

#include <stdexcept>
#include <utility>

#include "platform/rooms/wire/value.h"

namespace lumen::rooms {

// The state of a view's observed components: written in order where the view is controlled, and read in the
// same order everywhere else.
class Stream {
 public:
  // For writing.
  Stream() = default;
  // For reading.
  explicit Stream(Value::Array values) : values_(std::move(values)), isWriting_(false) {}

  bool IsWriting() const { return isWriting_; }
  const Value::Array& Values() const { return values_; }

  template <class T>
  void Write(const T& plain) {
    values_.push_back(ToValue(plain));
  }

  // Throws when the next value is missing or of another type.
  template <class T>
  T Read() {
    T plain{};
    if (next_ == values_.size() || !FromValue(values_[next_++], plain)) {
      throw std::runtime_error("The stream does not hold the expected value");
    }
    return plain;
  }

 private:
  Value::Array values_;
  std::size_t next_ = 0;
  bool isWriting_ = true;
};

}  // namespace lumen::rooms
