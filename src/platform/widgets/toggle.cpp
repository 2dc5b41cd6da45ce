/*
 * Flips a value on clicks while enabled, playing the tween towards the matching end and raising
 * onChange only when the value differs.
 */
#include "platform/widgets/toggle.h"

#include "platform/widgets/play_tween.h"

namespace lumen {

void Toggle::SetOn(bool on) {
  if (on == std::exchange(on_, on)) return;
  if (tween) on ? tween->PlayForward() : tween->PlayReverse();
  onChange(on);
}

void Toggle::SetOnSilently(bool on) {
  on_ = on;
  if (tween) on ? tween->JumpToEnd() : tween->Restart();
}

void Toggle::OnClick() {
  if (IsEnabled()) SetOn(!on_);
}

}  // namespace lumen
