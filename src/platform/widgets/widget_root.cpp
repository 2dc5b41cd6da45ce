/*
 * Draws a tree of widgets and answers, for all live trees together, which area lies at a screen
 * point and what can be seen. Both start from lists made by `InDrawOrder`, whose last entry is the
 * topmost, so drawing walks them forwards and hit testing backwards. Sizes are fitted from the
 * root down on input, on layout and once more in `Draw`, before placements are collected. Canvas
 * units have their origin in the middle of the screen, while clips and hit points are in screen
 * pixels.
 */
#include "platform/widgets/widget_root.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/widgets/draw_order.h"
#include "platform/widgets/hit_area.h"
#include "platform/widgets/label.h"
#include "platform/widgets/pointer_router.h"

namespace lumen {
namespace {

// Keeps at most one clip pushed: the old one is popped before the new one goes on, and `current`
// must mirror what the canvas holds. Neighbours with an equal clip share one push.
void ChangeClip(Canvas& canvas, std::optional<Rect>& current, const std::optional<Rect>& wanted) {
  if (current == wanted) return;
  if (current) canvas.PopClip();
  current = wanted;
  if (!wanted) return;
  // The clip is already in screen pixels, so no widget's transform may act on it. Whoever draws
  // next has to set its own transform again.
  canvas.SetTransform({});
  canvas.PushClip(*wanted);
}

// Trees follow one another whole, so everything in a root of greater depth lies above everything
// in a lesser one. The stable sort leaves roots of equal depth in the order in which they were
// found.
std::vector<PlacedWidget> AllInDrawOrder() {
  std::vector<WidgetRoot*> roots = Scene::FindAll<WidgetRoot>();
  std::erase_if(roots, [](const WidgetRoot* root) { return !root->IsLive(); });
  std::ranges::stable_sort(roots, {}, &WidgetRoot::depth);
  std::vector<PlacedWidget> all;
  for (const WidgetRoot* root : roots) {
    const std::vector<PlacedWidget> tree = InDrawOrder(root->object());
    all.insert(all.end(), tree.begin(), tree.end());
  }
  return all;
}

// In the widget's local units, so the padding scales and turns with the widget. Needs both a hit
// area and a widget.
Rect HitRect(const PlacedWidget& placed) { return placed.widget->LocalRect().Grown(placed.hitArea->padding); }

// The bounds are upright, so for a turned widget they also take in corners that it does not cover.
Rect ShownPart(const PlacedWidget& placed, const Rect& local) {
  const Rect onScreen = Bounds(placed.toScreen, local).Intersection(Rect::FromCorners({}, Screen::Size()));
  return placed.clip ? onScreen.Intersection(*placed.clip) : onScreen;
}

}  // namespace

void WidgetRoot::OnCreate() {
  // Before the frame, so that its input, its behaviour and its drawing all meet the widgets at the screen's
  // size, which may have changed since the last frame; and again before drawing, for what the frame did.
  FrameLoop::onInput.Add(this, &WidgetRoot::FitToScreen);
  FrameLoop::onInput.Add(&PointerRouter::Instance(), &PointerRouter::Update);
  FrameLoop::onLayout.Add(this, &WidgetRoot::FitToScreen);
}

void WidgetRoot::FitToScreen() { Widget::FitChildren(object(), Widgets::CanvasSize()); }

void WidgetRoot::Draw(Canvas& canvas) {
  // Has to come before `InDrawOrder`, since the placements collected there depend on the sizes set
  // here.
  FitToScreen();
  std::optional<Rect> clip;
  InDrawOrder(object(), placed_);
  const std::int64_t frame = Time::FrameCount();
  for (const PlacedWidget& placed : placed_) {
    // Clip and opacity are set even when the widget is disabled, because a renderer in the same
    // entry is still drawn with them.
    ChangeClip(canvas, clip, placed.clip);
    canvas.SetOpacity(placed.alpha);
    if (placed.widget && placed.widget->IsEnabled()) {
      canvas.SetTransform(placed.toScreen);
      // Most widgets are never marked calm, and spend nothing on it. One marked calm in this frame is a slow
      // decoration, which moves of itself, whether or not it moved since the last frame.
      const bool decorates = placed.widget->calm_ && placed.widget->calm_->markedFrame == frame;
      // `DrawsCalmly` also remembers how the widget was drawn, so it is asked once per drawing and
      // only for a widget marked in this frame.
      const bool calm = decorates && placed.widget->DrawsCalmly(placed.toScreen, placed.clip, placed.alpha);
      if (calm) canvas.SetCalm(true);
      if (decorates) canvas.SetMover(DrawList::Mover::decoration);
      const Canvas::Caching caching(canvas, placed.widget->drawn_);
      placed.widget->Draw(canvas);
      if (decorates) canvas.SetMover(std::nullopt);
      if (calm) canvas.SetCalm(false);
    }
    if (placed.renderer) {
      // A renderer gets the map of the whole canvas instead of its object's own, which replaces
      // the transform left by the widget above.
      canvas.SetTransform(Widgets::CanvasToScreen());
      placed.renderer->DrawCached(canvas);
    }
  }
  // Pops the clip that the last entry may have left, so that pushes and pops balance.
  ChangeClip(canvas, clip, std::nullopt);
  canvas.SetOpacity(1);
  canvas.SetTransform({});
}

// The tighter side decides. A screen of 2400 by 1080 gives min(1.875, 1.5) = 1.5, and thus a
// canvas of 1600 by 720.
float Widgets::PixelsPerUnit() {
  const Vector2 screen = Screen::Size();
  return std::min(screen.x / kCanvasWidth, screen.y / kCanvasHeight);
}

Vector2 Widgets::CanvasSize() { return Screen::Size() / PixelsPerUnit(); }

// On a screen of 1920 by 1080 the scale is 1.5, so the canvas point (100, 50) lands on the pixel
// (1110, 615).
Affine Widgets::CanvasToScreen() {
  const float scale = PixelsPerUnit();
  return {{scale, 0}, {0, scale}, Screen::Size() / 2};
}

Vector2 Widgets::ScreenToCanvas(Vector2 screenPoint) { return Unapply(CanvasToScreen(), screenPoint); }

// The clip is tested in pixels, but the area in the widget's own space, so turned and scaled
// widgets are hit exactly. A widget scaled to nothing maps the point to infinity and is not hit.
HitArea* Widgets::HitTest(Vector2 screenPoint) {
  const std::vector<PlacedWidget> all = AllInDrawOrder();
  const auto topmost = std::find_if(all.rbegin(), all.rend(), [&](const PlacedWidget& placed) {
    return placed.hitArea && placed.widget && (!placed.clip || placed.clip->Contains(screenPoint)) &&
           HitRect(placed).Contains(Unapply(placed.toScreen, screenPoint));
  });
  return topmost == all.rend() ? nullptr : topmost->hitArea;
}

SceneObject* Widgets::ObjectUnderPointer() {
  const HitArea* area = HitTest(Input::PointerPosition());
  return area ? &area->object() : nullptr;
}

bool Widgets::HasPointer() { return PointerRouter::Instance().HasPointer(); }

SceneObject* Widgets::PressedObject() {
  const HitArea* area = PointerRouter::Instance().Pressed();
  return area ? &area->object() : nullptr;
}

void Widgets::CancelClick() { PointerRouter::Instance().CancelClick(); }

std::vector<Widgets::Shown<Label>> Widgets::VisibleLabels() {
  std::vector<Shown<Label>> labels;
  for (const PlacedWidget& placed : AllInDrawOrder()) {
    // The cast also yields null for an entry without a widget, such as a lone renderer.
    auto* label = dynamic_cast<Label*>(placed.widget);
    if (!label || !label->IsEnabled()) continue;
    const Rect rect = ShownPart(placed, label->TextRect());
    if (!rect.IsEmpty()) labels.push_back({label, rect});
  }
  return labels;
}

// The widget only lends its rectangle here, so unlike a label it is not asked whether it is
// enabled.
std::vector<Widgets::Shown<HitArea>> Widgets::VisibleHitAreas() {
  std::vector<Shown<HitArea>> areas;
  for (const PlacedWidget& placed : AllInDrawOrder()) {
    if (!placed.hitArea || !placed.widget) continue;
    const Rect rect = ShownPart(placed, HitRect(placed));
    if (!rect.IsEmpty()) areas.push_back({placed.hitArea, rect});
  }
  return areas;
}

}  // namespace lumen
