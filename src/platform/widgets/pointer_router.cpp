/*
 * Compares the pointer with its state in the last frame and turns the difference into hover,
 * press, drag, click and wheel calls. A press fixes the area that receives the drags and the
 * release, wherever the pointer goes next. Once a drag has gone far enough it may take hold of a
 * scroll view, and then the press no longer clicks. Points are in screen pixels; drag distances
 * are divided by the canvas scale before they are passed on.
 */
#include "platform/widgets/pointer_router.h"

#include "platform/input/input.h"
#include "platform/render/debug_gui.h"
#include "platform/scene/time.h"
#include "platform/widgets/hit_area.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
namespace {

// A finger may wander this far, in canvas units, and still tap.
constexpr float kTapSlop = 10;
constexpr double kDoubleClickSeconds = 0.35;

// The innermost scroll view around an area that moves along the given axis, or else the innermost of all.
ScrollView* ScrollViewFor(const HitArea& area, bool sideways) {
  ScrollView* innermost = nullptr;
  for (const SceneObject* object = &area.object(); object; object = object->Parent()) {
    // A DragScroll stands in for the view it names, and takes precedence over a ScrollView on the
    // same object. If it names none, the search goes on upwards.
    const auto* forwarder = object->Get<DragScroll>();
    ScrollView* view = forwarder ? forwarder->scrollView.get() : object->Get<ScrollView>();
    if (!view || !view->IsLive()) continue;
    // For a sideways list inside a vertical page, a vertical drag passes over the list and moves
    // the page.
    if (sideways ? view->horizontal : view->vertical) return view;
    if (!innermost) innermost = view;
  }
  return innermost;
}

// An exact diagonal counts as vertical.
bool IsSideways(Vector2 move) { return std::abs(move.x) > std::abs(move.y); }

}  // namespace

PointerRouter& PointerRouter::Instance() {
  static PointerRouter router;
  return router;
}

void PointerRouter::Update() {
  const Vector2 point = Input::PointerPosition();
  const bool moved = point != lastPoint_;
  if (moved && !Input::PointerHeld()) Hover(point);
  if (Input::PointerWentDown()) {
    Press(point);
  } else if (moved) {
    Drag(point);
  }
  // Drag measures its step from the previous point, so this has to wait until after it.
  lastPoint_ = point;
  if (Input::PointerWentUp()) Release(point);
  if (Input::Wheel() != Vector2{} && !DebugGui::HasPointer()) TurnWheel(point, Input::Wheel());
}

void PointerRouter::Hover(Vector2 point) {
  const Ref<HitArea> left = std::exchange(hovered_, Widgets::HitTest(point));
  if (left == hovered_) return;
  if (left) left->SendHover(false);
  if (hovered_) hovered_->SendHover(true);
}

void PointerRouter::Press(Vector2 point) {
  pressed_ = DebugGui::HasPointer() ? nullptr : Widgets::HitTest(point);
  // Release leaves this set, so HasPointer goes on answering for the latest press until the next
  // one.
  pressedRoot_ = pressed_ ? pressed_->object().GetInParents<WidgetRoot>() : nullptr;
  pressPoint_ = point;
  mayClick_ = true;
  if (pressed_) pressed_->SendPress(true);
}

void PointerRouter::Drag(Vector2 point) {
  const float scale = Widgets::PixelsPerUnit();
  const Vector2 delta = (point - lastPoint_) / scale;
  ScrollBy(delta, (point - pressPoint_) / scale);
  if (pressed_ && pressed_->IsLive()) pressed_->SendDrag(delta);
}

void PointerRouter::ScrollBy(Vector2 delta, Vector2 travelled) {
  if (scrolled_) return scrolled_->Drag(delta);
  if (!pressed_ || pressed_->keepsDrags || travelled.Length() <= kTapSlop) return;
  scrolled_ = ScrollViewFor(*pressed_, IsSideways(travelled));
  if (!scrolled_) return;
  mayClick_ = false;
  scrolled_->BeginDrag();
  // Passes the whole way since the press, not just this frame's step, so the content catches up
  // with the finger after the slop.
  scrolled_->Drag(travelled);
}

void PointerRouter::Release(Vector2 point) {
  if (const Ref<ScrollView> view = std::exchange(scrolled_, nullptr)) view->EndDrag();
  const Ref<HitArea> area = std::exchange(pressed_, nullptr);
  if (!area) return;
  // A held button shrinks, so a tap on its very edge ends outside it.
  const bool stayed = Distance(point, pressPoint_) <= kTapSlop * Widgets::PixelsPerUnit();
  // Decided before SendPress(false), while the area is still in its pressed state.
  const bool onArea = stayed || area == Widgets::HitTest(point);
  area->SendPress(false);
  if (mayClick_ && onArea && area->IsLive()) Click(*area);
}

void PointerRouter::Click(HitArea& area) {
  const bool isSecond = lastClicked_ == &area && Time::RealNow() - lastClickTime_ <= kDoubleClickSeconds;
  // Forgetting the area after a double click makes a third click start a new pair: clicks at 0,
  // 0.2 and 0.4 seconds give one double click, not two.
  lastClicked_ = isSecond ? nullptr : &area;
  lastClickTime_ = Time::RealNow();
  area.SendClick();
  if (isSecond) area.SendDoubleClick();
}

void PointerRouter::TurnWheel(Vector2 point, Vector2 notches) {
  const HitArea* area = Widgets::HitTest(point);
  if (ScrollView* view = area ? ScrollViewFor(*area, IsSideways(notches)) : nullptr) view->Wheel(notches);
}

}  // namespace lumen
