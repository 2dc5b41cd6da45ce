#pragma once

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

namespace lumen::Keelson {

class Trackable;

// How to read and write one named member of a Trackable. Values travel as copies.
struct MemberInfo {
  // `addTracking` marks the members that are registered when their whole object is.
  enum class Mark { none, addTracking };

  std::string_view name;
  Mark mark = Mark::none;
  std::function<std::any(const Trackable&)> get;
  std::function<void(Trackable&, const std::any&)> set;
  // The Trackable that the member holds or points to, if any: the next link of a dotted path.
  std::function<Trackable*(Trackable&)> follow;

  template <typename Owner, typename T>
  static MemberInfo Field(std::string_view name, T Owner::*field, Mark mark = Mark::none) {
    return {name, mark,
            [field](const Trackable& owner) { return std::any(static_cast<const Owner&>(owner).*field); },
            [field](Trackable& owner, const std::any& value) {
              static_cast<Owner&>(owner).*field = std::any_cast<const T&>(value);
            },
            [field](Trackable& owner) { return AsTrackable(static_cast<Owner&>(owner).*field); }};
  }

  template <typename Owner, typename T>
  static MemberInfo Property(std::string_view name, T (Owner::*getter)() const, void (Owner::*setter)(T),
                             Mark mark = Mark::none) {
    const auto read = [getter](const Trackable& owner) {
      return (static_cast<const Owner&>(owner).*getter)();
    };
    return {name, mark, [read](const Trackable& owner) { return std::any(read(owner)); },
            [setter](Trackable& owner, const std::any& value) {
              (static_cast<Owner&>(owner).*setter)(std::any_cast<const T&>(value));
            },
            [read](Trackable& owner) { return AsTrackable(read(owner)); }};
  }

 private:
  template <typename T>
  static Trackable* AsTrackable([[maybe_unused]] T&& value) {
    if constexpr (std::is_convertible_v<T&&, Trackable&>) {
      return &value;
    } else if constexpr (requires { static_cast<Trackable&>(*value); }) {
      return value ? &*value : nullptr;
    } else {
      return nullptr;
    }
  }
};

// An object with members that the state tracker can save and restore by name.
class Trackable {
 public:
  Trackable() = default;
  // A copy is another object, and is not tracked because its original is.
  Trackable(const Trackable&) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  virtual std::span<const MemberInfo> Members() const { return {}; }

  // Expires with the object. Unlike an address, it is never shared with a later object.
  std::weak_ptr<Trackable> Identity() {
    if (!identity_) identity_.reset(this, [](Trackable*) {});
    return identity_;
  }

 private:
  std::shared_ptr<Trackable> identity_;
};

namespace KeelsonExtensions {

// Without a member there is nothing to read, and nothing is written.
inline std::any GetValue(const MemberInfo* member, const Trackable& object) {
  return member != nullptr ? member->get(object) : std::any();
}

inline void SetValue(const MemberInfo* member, Trackable& object, const std::any& value) {
  if (member != nullptr) member->set(object, value);
}

}  // namespace KeelsonExtensions
}  // namespace lumen::Keelson
