/*
 * Passes each pointer event to every listener on the area's object, then, for presses, drags and
 * clicks, raises the area's own event, so listeners always hear of it first.
 */
#include "platform/widgets/hit_area.h"

namespace lumen {
namespace {

// Args is deduced from both the handler and the values, so their types must match exactly.
template <class... Args>
void Notify(const SceneObject& object, void (PointerListener::*event)(Args...), Args... args) {
  for (PointerListener* listener : object.GetAll<PointerListener>()) (listener->*event)(args...);
}

}  // namespace

void HitArea::SendHover(bool over) { Notify(object(), &PointerListener::OnHover, over); }

void HitArea::SendPress(bool pressed) {
  Notify(object(), &PointerListener::OnPress, pressed);
  onPress(pressed);
}

void HitArea::SendDrag(Vector2 delta) {
  Notify(object(), &PointerListener::OnDrag, delta);
  onDrag(delta);
}

void HitArea::SendClick() {
  Notify(object(), &PointerListener::OnClick);
  onClick();
}

void HitArea::SendDoubleClick() { Notify(object(), &PointerListener::OnDoubleClick); }

}  // namespace lumen
