#pragma once

// Screens that are built when they are first shown or first reached, so that the launch builds only what its
// first pictures need.
//
// A part's builder fills fields of the shell that are `OnDemand`. Any use of such a field, a test for
// emptiness included, first builds its part: what the flows tell a screen that was never shown still reaches
// it, and sees what it would have seen had the screen been built at the launch. `Built()` alone builds
// nothing. It is for calls whose effect a screen has anyway when it is built later, such as closing it.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "ui/ui_state.h"

namespace lumen {

class UIManager;

class ScreenPart {
 public:
  // The pages that show the part's screens and the jumps that it adds steps to. A page switch to one of
  // them, or such a jump, builds the part first; the builder may add no other page or jump.
  struct Reach {
    std::vector<UIState> pages;
    std::vector<Shortcut> jumps;
  };

  ScreenPart(UIManager& shell, std::string name, Reach reach, std::function<void()> build);

  const std::string& Name() const { return name_; }
  const Reach& Reached() const { return reach_; }
  bool IsBuilt() const { return built_; }

  // Builds the part unless it is built or being built.
  void Build();

  // Notes a field that the builder must fill.
  void Fills(std::function<bool()> isFilled) { fields_.push_back(std::move(isFilled)); }
  // Throws std::logic_error when the builder left one empty.
  void CheckFilled() const;

 private:
  friend class UIManager;

  UIManager* shell_;
  std::string name_;
  Reach reach_;
  std::function<void()> build_;
  bool built_ = false;
  std::vector<std::function<bool()>> fields_;
};

// A field of the shell that a `ScreenPart` fills. It reads like a `Ref`, and every use but `Built()` builds
// the part first.
template <class T>
class OnDemand {
 public:
  OnDemand() = default;
  OnDemand(const OnDemand&) = delete;
  OnDemand& operator=(const OnDemand&) = delete;

  // For the builder.
  OnDemand& operator=(const Ref<T>& target) {
    target_ = target;
    return *this;
  }
  template <std::derived_from<T> U>
  OnDemand& operator=(U& target) {
    return *this = Ref<T>(&target);
  }
  void FilledBy(const std::shared_ptr<ScreenPart>& part) {
    part_ = part;
    part->Fills([this] { return static_cast<bool>(target_); });
  }

  const Ref<T>& Reach() const {
    if (part_ && !part_->IsBuilt()) part_->Build();
    return target_;
  }
  // The target if its part was built; empty otherwise, and also once the target is gone.
  const Ref<T>& Built() const { return target_; }

  operator const Ref<T>&() const { return Reach(); }
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<T*, U*>) operator Ref<U>() const { return Reach(); }
  T* get() const { return Reach().get(); }
  T* operator->() const { return Reach().operator->(); }
  T& operator*() const { return *Reach(); }
  // Builds the part too, so that a test and the use that follows it agree.
  explicit operator bool() const { return static_cast<bool>(Reach()); }
  bool operator==(const Ref<T>& other) const { return Reach() == other; }

 private:
  Ref<T> target_;
  std::shared_ptr<ScreenPart> part_;
};

// A field of another kind, such as a list, that a `ScreenPart` fills. The builder fills it through `Fill()`;
// every other use but `Built()` builds the part first.
template <class V>
class OnDemandValue {
 public:
  OnDemandValue() = default;
  OnDemandValue(const OnDemandValue&) = delete;
  OnDemandValue& operator=(const OnDemandValue&) = delete;

  // For the builder.
  V& Fill() {
    filled_ = true;
    return value_;
  }
  void FilledBy(const std::shared_ptr<ScreenPart>& part) {
    part_ = part;
    part->Fills([this] { return filled_; });
  }

  V& Reach() {
    if (part_ && !part_->IsBuilt()) part_->Build();
    return value_;
  }
  const V& Reach() const { return const_cast<OnDemandValue*>(this)->Reach(); }
  // What the part filled, if it was built.
  const V& Built() const { return value_; }

  V& operator*() { return Reach(); }
  const V& operator*() const { return Reach(); }
  V* operator->() { return &Reach(); }
  const V* operator->() const { return &Reach(); }

 private:
  V value_{};
  bool filled_ = false;
  std::shared_ptr<ScreenPart> part_;
};

}  // namespace lumen
