/*
 * Turns pointer state, read frame by frame, and the drags handed to a listener into events that
 * other code subscribes to.
 */
#include "table/helpers/input_samplers.h"

#include <utility>

#include "platform/input/input.h"

namespace lumen {

void UIDragListener::OnDrag(Vector2 dragDelta) {
  delta = dragDelta;
  onDragTrigger();
}

void MouseSampeling::OnFrame() {
  // Starting from the press keeps the first sample from spanning the gap since the previous drag.
  if (Input::PointerWentDown()) pos = Input::PointerPosition();
  if (Input::PointerHeld()) {
    Sample(Input::PointerPosition());
  } else if (Input::PointerWentUp()) {
    onRelease();
  }
}

void MouseSampeling::Sample(Vector3 pointer) {
  const Vector3 prevPos = std::exchange(pos, pointer);
  direction = pos - prevPos;
  if (direction == Vector3{}) return;
  const int count = static_cast<int>(direction.Length() / sampelingRate);
  // A 23-pixel move at rate 5 gives 4 points, at 0, 1/3, 2/3 and 1 of the way. Returning early
  // below 2 also keeps `count - 1` from being 0.
  if (count < 2) return onSampeling(pos);
  for (int i = 0; i < count; ++i)
    onSampeling(prevPos + direction * (static_cast<float>(i) / static_cast<float>(count - 1)));
}

void MouseTouchListener::OnFrame() {
  if (Input::PointerWentDown()) {
    onPress();
    press = true;
  }
  if (Input::PointerWentUp()) onrealse();
}

}  // namespace lumen
