#pragma once

#include "platform/core/event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

// For components that answer the pointer. A hit area calls every listener on its own object, even a disabled
// one. Drag deltas are in canvas units, y up.
class PointerListener {
 public:
  virtual ~PointerListener() = default;

  virtual void OnHover(bool /*over*/) {}
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnDrag(Vector2 /*delta*/) {}
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}
};

// Makes the rectangle of the widget on its object take the pointer, while enabled; the topmost area wins.
// With no listener it is a blocker. A drag that starts on it also moves the scroll view that it stands in.
class HitArea : public Component {
 public:
  // The pointer raises these; code may too, to act as if the player had.
  void SendHover(bool over);
  void SendPress(bool pressed);
  void SendDrag(Vector2 delta);
  void SendClick();
  void SendDoubleClick();

  // Reaches this far beyond the widget, for small targets.
  float padding = 0;
  // Keeps drags away from the scroll view, as a slider must.
  bool keepsDrags = false;

  Event<bool> onPress;
  Event<Vector2> onDrag;
  Event<> onClick;
};

}  // namespace lumen
