#pragma once

#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace lumen {

class HitArea;
class ScrollView;
class WidgetRoot;

// Turns the pointer's state in each frame into hovers, presses, drags, clicks and scrolling.
class PointerRouter {
 public:
  static PointerRouter& Instance();

  void Update();

  bool HasPointer() const { return static_cast<bool>(pressedRoot_); }
  HitArea* Pressed() const { return pressed_.get(); }
  void CancelClick() { mayClick_ = false; }

 private:
  void Hover(Vector2 point);
  void Press(Vector2 point);
  void Drag(Vector2 point);
  void ScrollBy(Vector2 delta, Vector2 travelled);
  void Release(Vector2 point);
  void Click(HitArea& area);
  static void TurnWheel(Vector2 point, Vector2 notches);

  Ref<HitArea> hovered_;
  Ref<HitArea> pressed_;
  Ref<HitArea> lastClicked_;
  Ref<ScrollView> scrolled_;
  // The tree that took the latest press; it outlives a button that the press destroys.
  Ref<WidgetRoot> pressedRoot_;
  Vector2 pressPoint_;
  Vector2 lastPoint_;
  double lastClickTime_ = 0;
  bool mayClick_ = false;
};

}  // namespace lumen
