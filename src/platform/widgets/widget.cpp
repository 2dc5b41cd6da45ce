/*
 * Places widgets in the area of the nearest widget above them, or the canvas, and keeps them
 * fitted as that area changes. A new size runs down the tree: Resize calls FitChildren, which
 * calls Fit on the widgets below, which may resize in turn. Positions are measured from the middle
 * of the area, and transforms are composed up the parents to reach the screen.
 */
#include "platform/widgets/widget.h"

#include <cmath>

#include "platform/scene/time.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};

}  // namespace

void Widget::SetPlace(const Place& place) {
  anchor_ = place.anchor;
  stretch_ = place.stretch;
  // Remembered so that Fit can later tell by how much the area has grown.
  area_ = ParentArea();
  SetPosition(Scale(anchor_ - kMiddle, area_) + place.offset);
  Resize(Scale(stretch_, area_) + place.size);
}

void Widget::RefreshAnchor() { Fit(ParentArea()); }

void Widget::MarkCalm() {
  if (!calm_) calm_ = std::make_unique<Calm>();
  calm_->markedFrame = Time::FrameCount();
}

// Tells whether this drawing differs from the last by no more than the widget's own alpha and less
// than a pixel of fill. MarkCalm must have been called before, as it creates `calm_`.
bool Widget::DrawsCalmly(const Affine& toScreen, const std::optional<Rect>& clip, float alpha) {
  const std::int64_t frame = Time::FrameCount();
  const Drawn now{.frame = frame,
                  .toScreen = toScreen,
                  .clip = clip,
                  .size = size_,
                  .tint = Tint(),
                  .fadeFromAbove = Alpha() > 0 ? alpha / Alpha() : alpha,
                  .fillAmount = fillAmount,
                  .fillDirection = fillDirection};
  const Drawn& last = calm_->drawn;
  const bool isAcross =
      fillDirection == FillDirection::leftToRight || fillDirection == FillDirection::rightToLeft;
  // On a bar 200 pixels wide on screen, a fill change of 0.004 moves the edge by 0.8 pixels and
  // still counts as calm.
  const float fillPixels = std::abs(fillAmount - last.fillAmount) *
                           (isAcross ? size_.x * toScreen.ScaleX() : size_.y * toScreen.ScaleY());
  // Dividing out its own alpha may leave a rounding.
  constexpr float kSameFade = 1.0f / 1024;
  // Compared with the frame before, or with an earlier drawing of this frame.
  const bool calm = last.frame >= frame - 1 && now.toScreen == last.toScreen && now.clip == last.clip &&
                    now.size == last.size && now.tint == last.tint &&
                    std::abs(now.fadeFromAbove - last.fadeFromAbove) < kSameFade &&
                    now.fillDirection == last.fillDirection && fillPixels < 1;
  // `last` refers to this same record, so it may be overwritten only after the comparison.
  calm_->drawn = now;
  return calm;
}

void Widget::SetSize(Vector2 size) {
  // Moves first, while `size_` still holds the old size. Anchored at the left, a widget that
  // widens by 20 moves right by 10, which keeps its left edge in place.
  SetPosition(Position() + Scale(kMiddle - anchor_, size - size_));
  Resize(size);
}

Vector2 Widget::Position() const { return transform().LocalPosition().XY(); }

void Widget::SetPosition(Vector2 position) {
  transform().SetLocalPosition({position, transform().LocalPosition().z});
}

Rect Widget::ScreenRect() const { return Bounds(ToScreen(), LocalRect()); }

Affine Widget::ToScreen() const {
  Affine toCanvas;
  if (!coversScreen) {
    // Each parent is multiplied on the left, so the object's own plane applies first and the
    // topmost parent's last.
    for (const SceneObject* step = &object(); step; step = step->Parent())
      toCanvas = LocalPlane(*step) * toCanvas;
  }
  return Widgets::CanvasToScreen() * toCanvas;
}

Vector2 Widget::ScreenToLocal(Vector2 screenPoint) const { return Unapply(ToScreen(), screenPoint); }

Rect Widget::FilledPart(const Rect& whole) const {
  const float width = whole.width * Clamp01(fillAmount);
  const float height = whole.height * Clamp01(fillAmount);
  switch (fillDirection) {
    case FillDirection::leftToRight:
      return {whole.x, whole.y, width, whole.height};
    case FillDirection::rightToLeft:
      // The part keeps its right edge: at 0.25 of a width of 100 it begins 75 in.
      return {whole.Max().x - width, whole.y, width, whole.height};
    case FillDirection::bottomToTop:
      return {whole.x, whole.y, whole.width, height};
    case FillDirection::topToBottom:
      return {whole.x, whole.Max().y - height, whole.width, height};
  }
  return whole;
}

void Widget::FitChildren(SceneObject& object, Vector2 area) {
  for (SceneObject* child : object.Children()) {
    if (Widget* widget = child->Get<Widget>()) {
      widget->Fit(area);
    } else {
      // An object without a widget has no area of its own, so its children are fitted to the same
      // one.
      FitChildren(*child, area);
    }
  }
}

Vector2 Widget::ParentArea() const {
  const SceneObject* parent = object().Parent();
  const Widget* frame = parent ? parent->GetInParents<Widget>() : nullptr;
  return frame ? frame->Size() : Widgets::CanvasSize();
}

void Widget::Fit(Vector2 area) {
  // Works from the growth alone, so moves made since the widget was placed are kept. Anchored at
  // the right, it moves by half of what the area gains in width.
  const Vector2 growth = area - std::exchange(area_, area);
  if (growth == Vector2{}) return;
  SetPosition(Position() + Scale(anchor_ - kMiddle, growth));
  Resize(size_ + Scale(stretch_, growth));
}

void Widget::Resize(Vector2 size) {
  // The size is stored before OnResized and the children run, so they see the new one. An
  // unchanged size ends the walk here.
  if (size == std::exchange(size_, size)) return;
  OnResized();
  FitChildren(object(), size_);
}

Affine LocalPlane(const SceneObject& object) {
  const Transform& transform = object.transform();
  const Vector3 scale = transform.LocalScale();
  const Vector2 origin = transform.LocalPosition().XY();
  const Quaternion& rotation = transform.LocalRotation();
  if (rotation.IsIdentity()) return {{scale.x, 0}, {0, scale.y}, origin};
  // Dropping z flattens a tilt: turned 60 degrees about the y axis, an object shows at half its
  // width.
  return {(rotation * Vector3{scale.x, 0}).XY(), (rotation * Vector3{0, scale.y}).XY(), origin};
}

Rect Bounds(const Affine& map, const Rect& rect) {
  // Sums how far both sides reach along each screen axis: 100 by 50 under a quarter turn gives 50
  // by 100.
  const Vector2 size{std::abs(map.xAxis.x * rect.width) + std::abs(map.yAxis.x * rect.height),
                     std::abs(map.xAxis.y * rect.width) + std::abs(map.yAxis.y * rect.height)};
  return Rect::Around(map.Apply(rect.Center()), size);
}

Vector2 Unapply(const Affine& map, Vector2 point) {
  const Vector2 fromOrigin = point - map.origin;
  const float area = Cross(map.xAxis, map.yAxis);
  // A map flattened to a line or point, as by a scale of 0, has no inverse. Infinity lies in no
  // finite rectangle, so nothing there is hit.
  if (area == 0) return {INFINITY, INFINITY};
  // Cramer's rule: with axes (2, 0) and (0, 4) and the origin at 0, the point (6, 8) gives (24,
  // 16) / 8 = (3, 2).
  return Vector2{Cross(fromOrigin, map.yAxis), Cross(map.xAxis, fromOrigin)} / area;
}

}  // namespace lumen
