#pragma once

#include "platform/widgets/hit_area.h"

namespace lumen {

class PlayTween;

// A value that each click flips. It needs a HitArea on its object.
class Toggle : public Component, public PointerListener {
 public:
  bool IsOn() const { return on_; }
  // Raises onChange when the value changes.
  void SetOn(bool on);
  // Shows the value at once and raises nothing.
  void SetOnSilently(bool on);

  void OnClick() override;

  // Played forward for on.
  Ref<PlayTween> tween;
  Event<bool> onChange;

 private:
  bool on_ = false;
};

}  // namespace lumen
