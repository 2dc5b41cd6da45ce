#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lumen::Keelson {

// A ring of objects with a current slot: the last few ticks of something.
template <typename T>
class GenericBufferWindow {
 public:
  using NewInstance = std::function<T()>;

  explicit GenericBufferWindow(int size) : buffer_(Checked(size)) {}
  GenericBufferWindow(int size, const NewInstance& newInstance) {
    buffer_.reserve(Checked(size));
    for (int i = 0; i < size; ++i) buffer_.push_back(newInstance());
  }

  int size() const { return static_cast<int>(buffer_.size()); }
  int currentIndex() const { return currentIndex_; }
  const std::vector<T>& buffer() const { return buffer_; }

  T& Current() { return buffer_[currentIndex_]; }
  T& Previous() { return buffer_[(currentIndex_ + size() - 1) % size()]; }
  void Set(T instance) { Current() = std::move(instance); }
  void MoveNext() { currentIndex_ = (currentIndex_ + 1) % size(); }

  // Adds or drops slots at the current one, which is where the oldest object is.
  void Resize(int newSize) {
    const int growth = Checked(newSize) - size();
    for (int i = 0; i < growth; ++i) buffer_.emplace(buffer_.begin() + currentIndex_);
    if (growth >= 0) return;
    const auto firstDropped = buffer_.begin() + std::min(currentIndex_, newSize);
    buffer_.erase(firstDropped, firstDropped - growth);
    currentIndex_ %= newSize;
  }

 private:
  static int Checked(int size) {
    if (size < 1) throw std::invalid_argument("A buffer window needs at least one slot");
    return size;
  }

  std::vector<T> buffer_;
  int currentIndex_ = 0;
};

}  // namespace lumen::Keelson
