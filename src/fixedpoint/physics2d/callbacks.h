#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace lumen::Keelson::Physics2D {

template <typename Signature>
class Callbacks;

// The engine's event: handlers run in the order in which they were added. Raising it allocates nothing, and a
// handler may add or remove handlers, which takes effect the next time. Handlers that answer a bool all run;
// the event answers whether every one of them agreed.
template <typename Result, typename... Args>
class Callbacks<Result(Args...)> {
 public:
  using Handler = std::function<Result(Args...)>;

  void operator+=(Handler handler) { Add(nullptr, std::move(handler)); }

  // The owner is only a key for Remove.
  void Add(const void* owner, Handler handler) {
    Entries entries = Copy();
    entries.push_back({owner, std::move(handler)});
    Replace(std::move(entries));
  }

  void Remove(const void* owner) {
    Entries entries = Copy();
    std::erase_if(entries, [owner](const Entry& entry) { return entry.owner == owner; });
    Replace(std::move(entries));
  }

  void Clear() { entries_.reset(); }
  explicit operator bool() const { return entries_ != nullptr; }

  Result operator()(Args... args) const {
    const std::shared_ptr<const Entries> entries = entries_;
    if constexpr (std::is_void_v<Result>) {
      if (!entries) return;
      for (const Entry& entry : *entries) entry.handler(args...);
    } else {
      if (!entries) return true;
      bool agreed = true;
      for (const Entry& entry : *entries) agreed = entry.handler(args...) && agreed;
      return agreed;
    }
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  using Entries = std::vector<Entry>;

  Entries Copy() const { return entries_ ? *entries_ : Entries(); }
  void Replace(Entries entries) {
    entries_ = entries.empty() ? nullptr : std::make_shared<const Entries>(std::move(entries));
  }

  std::shared_ptr<const Entries> entries_;
};

class Body;
class Contact;
class Controller;
class Fixture;
class Joint;
struct ContactVelocityConstraint;
struct FixtureProxy;
struct Manifold;

using BodyDelegate = Callbacks<void(Body*)>;
using FixtureDelegate = Callbacks<void(Fixture*)>;
using JointDelegate = Callbacks<void(Joint*)>;
using ControllerDelegate = Callbacks<void(Controller*)>;
using BeginContactDelegate = Callbacks<bool(Contact*)>;
using EndContactDelegate = Callbacks<void(Contact*)>;
using PreSolveDelegate = Callbacks<void(Contact*, const Manifold& oldManifold)>;
using PostSolveDelegate = Callbacks<void(Contact*, const ContactVelocityConstraint&)>;
using BroadphaseDelegate = Callbacks<void(const FixtureProxy&, const FixtureProxy&)>;
using CollisionFilterDelegate = Callbacks<bool(Fixture*, Fixture*)>;

// A fixture's own events name that fixture first.
using BeforeCollisionEventHandler = Callbacks<bool(Fixture*, Fixture*)>;
using OnCollisionEventHandler = Callbacks<bool(Fixture*, Fixture*, Contact*)>;
using AfterCollisionEventHandler =
    Callbacks<void(Fixture*, Fixture*, Contact*, const ContactVelocityConstraint&)>;
using OnSeparationEventHandler = Callbacks<void(Fixture*, Fixture*)>;

}  // namespace lumen::Keelson::Physics2D
