#pragma once

#include "platform/core/event.h"
#include "platform/widgets/hit_area.h"

namespace lumen {

// Passes on the drags of its object's HitArea.
class UIDragListener : public Component, public PointerListener {
 public:
  void OnDrag(Vector2 dragDelta) override;

  Event<> onDragTrigger;
  Vector2 delta;  // Of the latest drag.
};

// Turns a drag anywhere on the screen into evenly spaced screen points, however fast the finger moves.
class MouseSampeling : public Component {
 public:
  static inline Event<Vector3> onSampeling;
  static inline Event<> onRelease;
  // How far the pointer moved in this frame.
  static inline Vector3 direction;

  float sampelingRate = 5;  // Pixels per sample.

 protected:
  void OnFrame() override;

 private:
  void Sample(Vector3 pointer);

  Vector3 pos;
};

// Tells of presses and releases anywhere on the screen.
class MouseTouchListener : public Component {
 public:
  Event<> onPress;
  Event<> onrealse;
  bool press = false;  // Stays set after the first press.

 protected:
  void OnFrame() override;
};

}  // namespace lumen
