#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/ref.h"

namespace lumen {

// A list of listeners. Raising it calls a copy of the list, so a listener may add, remove or clear freely.
//
// A listener given as owner and method is listed at most once and can be removed again. A Referable owner
// that is gone is skipped; a shared owner is kept alive; any other owner must remove itself in time.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  // Adds a listener that stays until the event is cleared. An empty callback is ignored.
  void Add(Callback callback) {
    if (callback) listeners_.push_back({.callback = std::move(callback)});
  }

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void Add(Owner* owner, Method method) {
    Listener listener{.identity = Identify(owner, method),
                      .callback = [owner, method](Args... args) { (owner->*method)(args...); }};
    if constexpr (std::derived_from<Owner, Referable>) listener.alive = owner->Lifeline();
    AddOnce(std::move(listener));
  }

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method>
  void Add(std::shared_ptr<Owner> owner, Method method) {
    AddOnce({.identity = Identify(owner.get(), method),
             .callback = [owner, method](Args... args) { ((*owner).*method)(args...); }});
  }

  // Adds a callback that lasts as long as its owner, so it may capture the owner.
  void Add(const Referable* owner, Callback callback) {
    DropExpired();
    listeners_.push_back({.alive = owner->Lifeline(), .callback = std::move(callback)});
  }

  template <class Owner, class Method>
  void Remove(Owner* owner, Method method) {
    const Identity identity = Identify(owner, method);
    std::erase_if(listeners_, [&](const Listener& listener) { return listener.identity == identity; });
  }

  // Makes the callback the only listener.
  void Set(Callback callback) {
    Clear();
    Add(std::move(callback));
  }

  void Clear() { listeners_.clear(); }
  bool IsEmpty() const { return listeners_.empty(); }

  // A listener that throws ends the dispatch.
  void operator()(Args... args) const {
    for (const auto listeners = listeners_; const Listener& listener : listeners) {
      if (!listener.IsExpired()) listener.callback(args...);
    }
  }

  // Logs what a listener throws and goes on with the next.
  void RaiseGuarded(std::string_view context, Args... args) const {
    for (const auto listeners = listeners_; const Listener& listener : listeners) {
      if (!listener.IsExpired()) Guarded(context, [&] { listener.callback(args...); });
    }
  }

 private:
  struct Identity {
    const void* owner = nullptr;
    std::array<char, 2 * sizeof(void*)> method{};
    bool operator==(const Identity&) const = default;
  };

  struct Listener {
    Identity identity;
    std::shared_ptr<const bool> alive;
    Callback callback;
    bool IsExpired() const { return alive && !*alive; }
  };

  template <class Method>
  static Identity Identify(const void* owner, Method method) {
    Identity identity{.owner = owner};
    static_assert(sizeof method <= sizeof identity.method);
    std::memcpy(identity.method.data(), &method, sizeof method);
    return identity;
  }

  void DropExpired() {
    std::erase_if(listeners_, [](const Listener& listener) { return listener.IsExpired(); });
  }

  void AddOnce(Listener added) {
    DropExpired();
    for (const Listener& listener : listeners_) {
      if (listener.identity == added.identity) return;
    }
    listeners_.push_back(std::move(added));
  }

  std::vector<Listener> listeners_;
};

}  // namespace lumen
