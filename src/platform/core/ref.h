#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeinfo>

namespace lumen {

// The base of everything that a Ref can point to.
class Referable {
 public:
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;

  // A flag that outlives this object and turns false when it is gone.
  std::shared_ptr<const bool> Lifeline() const { return alive_; }

 protected:
  Referable() = default;
  ~Referable() { ExpireRefs(); }

  void ExpireRefs() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Throws std::logic_error naming the type.
[[noreturn]] void ThrowEmptyRef(const std::type_info& refType);

// A reference that reads as empty once its target is gone, and throws when an empty one is used.
// T may be incomplete wherever a Ref is only declared, copied or tested.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), alive_(target ? target->Lifeline() : nullptr) {}
  template <std::derived_from<T> U>
  Ref(U& target) : Ref(&target) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  T* operator->() const {
    if (!get()) ThrowEmptyRef(typeid(Ref));
    return target_;
  }
  T& operator*() const { return *operator->(); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

template <std::derived_from<Referable> T>
Ref(T&) -> Ref<T>;

// Wraps a callback so that it does nothing once its owner is gone, which makes capturing `this` safe:
//   Download(link, WhileAlive(this, [this](auto texture) { Show(texture); }));
template <class Callback>
auto WhileAlive(const Referable* owner, Callback callback) {
  return [ alive = owner->Lifeline(), callback = std::move(callback) ]<class... Args>
  requires std::invocable<const Callback&, Args...>(Args && ... args) {
    if (*alive) callback(std::forward<Args>(args)...);
  };
}

}  // namespace lumen
