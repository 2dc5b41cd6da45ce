#pragma once

#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace lumen::Keelson {

// A pooled object that resets itself when it is handed out.
class ResourcePoolItem {
 public:
  virtual ~ResourcePoolItem() = default;
  virtual void CleanUp() = 0;
};

// Recycles short-lived objects, last in first out. Objects come back with their old contents unless they are
// ResourcePoolItems. Give each back once; use a pool from one thread at a time.
template <typename T>
class ResourcePool {
 public:
  virtual ~ResourcePool() = default;

  std::shared_ptr<T> GetNew() {
    if (stack_.empty()) stack_.push_back(NewInstance());
    std::shared_ptr<T> object = std::move(stack_.back());
    stack_.pop_back();
    if constexpr (std::is_base_of_v<ResourcePoolItem, T>) object->CleanUp();
    return object;
  }

  void GiveBack(std::shared_ptr<T> object) { stack_.push_back(std::move(object)); }
  void ResetResourcePool() { stack_.clear(); }
  // The number of free objects.
  int Count() const { return static_cast<int>(stack_.size()); }

 protected:
  virtual std::shared_ptr<T> NewInstance() { return std::make_shared<T>(); }

 private:
  std::vector<std::shared_ptr<T>> stack_;
};

// Recycles arrays of one length, without clearing them. Threads may share it.
template <typename T>
class ArrayResourcePool {
 public:
  explicit ArrayResourcePool(int arrayLength) : arrayLength_(arrayLength) {}

  std::vector<T> GetNew() {
    const std::lock_guard lock(mutex_);
    if (stack_.empty()) return std::vector<T>(arrayLength_);
    std::vector<T> array = std::move(stack_.back());
    stack_.pop_back();
    return array;
  }

  void GiveBack(std::vector<T> array) {
    const std::lock_guard lock(mutex_);
    stack_.push_back(std::move(array));
  }

  void ResetResourcePool() {
    const std::lock_guard lock(mutex_);
    stack_.clear();
  }

  int Count() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(stack_.size());
  }

 private:
  const int arrayLength_;
  mutable std::mutex mutex_;
  std::vector<std::vector<T>> stack_;
};

}  // namespace lumen::Keelson
