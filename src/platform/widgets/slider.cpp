/*
 * Turns presses and drags into values: a press on the handle records the gap between value and
 * pointer, and the drags that follow add it back.
 */
#include "platform/widgets/slider.h"

#include "platform/input/input.h"

namespace lumen {

void Slider::SetHandle(HitArea& handle) {
  thumb = handle.object().Get<Widget>();
  handle.keepsDrags = true;
  handle.onPress.Add(this, &Slider::OnHandlePress);
  handle.onDrag.Add(this, &Slider::OnDrag);
}

void Slider::OnPress(bool pressed) {
  OnHandlePress(pressed);
  // Along the bar the value jumps to the pointer, so the gap just recorded is dropped.
  grabOffset_ = 0;
  if (pressed) OnDrag({});
}

void Slider::OnDrag(Vector2) {
  if (IsEnabled()) SetValue(ValueAt(Input::PointerPosition()) + grabOffset_);
}

void Slider::OnHandlePress(bool pressed) {
  if (pressed) {
    grabOffset_ = Value() - ValueAt(Input::PointerPosition());
  } else if (IsEnabled()) {
    SignalRelease();
  }
}

}  // namespace lumen
