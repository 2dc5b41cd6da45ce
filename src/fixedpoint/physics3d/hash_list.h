#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace lumen::Keelson::Physics3D {

// A set kept as a sorted list, so that every machine walks it in the same order.
template <typename T, typename Before = std::less<>>
class HashList {
 public:
  // Both tell whether the set changed.
  bool Add(const T& item) {
    if (Contains(item)) return false;
    items_.insert(std::lower_bound(items_.begin(), items_.end(), item, Before()), item);
    return true;
  }
  template <typename Key>
  bool Remove(const Key& key) {
    const auto [first, last] = std::equal_range(items_.begin(), items_.end(), key, Before());
    const bool found = first != last;
    items_.erase(first, last);
    return found;
  }

  template <typename Test>
  void RemoveIf(Test test) {
    std::erase_if(items_, test);
  }
  void Clear() { items_.clear(); }

  template <typename Key>
  bool Contains(const Key& key) const {
    return std::binary_search(items_.begin(), items_.end(), key, Before());
  }
  int Count() const { return static_cast<int>(items_.size()); }
  const T& operator[](int index) const { return items_[index]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

// The order of bodies and of constraints, behind any kind of pointer.
struct NewestFirst {
  bool operator()(const auto& a, const auto& b) const { return a->instance > b->instance; }
};

}  // namespace lumen::Keelson::Physics3D
