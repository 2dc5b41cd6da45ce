#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/render/affine.h"
#include "platform/render/canvas.h"
#include "platform/scene/component.h"
#include "platform/widgets/place.h"

namespace lumen {

class Canvas;

// The way in which a bar grows.
enum class FillDirection { leftToRight, rightToLeft, bottomToTop, topToBottom };

// A rectangle of the interface, centred on its object, in canvas units with y up. An object has at most one.
// A plain Widget draws nothing and serves as a frame for its children. Disabling a widget hides only itself;
// its alpha also fades everything below it, and what has faded to nothing takes no input.
class Widget : public Component {
 public:
  // Puts the widget in its parent widget. When that is resized later, the widget moves by as much as its
  // anchor does, so whatever tweens, grids or code did to its position is kept.
  void SetPlace(const Place& place);
  // Catches up with the parent's size; needed only after a move to a parent of another size.
  void RefreshAnchor();

  Vector2 Size() const { return size_; }
  float Width() const { return size_.x; }
  float Height() const { return size_.y; }
  // The edges that the widget is anchored by stay where they are.
  void SetSize(Vector2 size);
  void SetWidth(float width) { SetSize({width, size_.y}); }
  void SetHeight(float height) { SetSize({size_.x, height}); }

  // The object's local position in the plane.
  Vector2 Position() const;
  void SetPosition(Vector2 position);

  Rect LocalRect() const { return Rect::Around({}, size_); }
  // Upright bounds in screen pixels.
  Rect ScreenRect() const;
  Affine ToScreen() const;
  Vector2 ScreenToLocal(Vector2 screenPoint) const;

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }

  // Draws around the origin; the canvas already carries the object's transform and the alpha.
  virtual void Draw(Canvas&) {}

  // Says that what changes in the widget this frame is a slow decoration's change, as a pulse's or a
  // countdown's, which may be shown a few frames late (see Window::Draw). It holds only while the widget
  // stays where it was drawn last, at its size and in its colour, under the same fading from above, and its
  // filled part grows or shrinks by less than a pixel: its own alpha, its filled part and its picture may
  // change.
  void MarkCalm();

  Color color{1, 1, 1, 1};
  // Added to the depth of the widgets above it in its panel. Equal depths are drawn in tree order.
  int depth = 0;
  // The part that a box or a sprite shows.
  float fillAmount = 1;
  FillDirection fillDirection = FillDirection::leftToRight;
  // For backgrounds and blockers: fills the screen wherever its object stands, and nothing clips it.
  bool coversScreen = false;

 protected:
  virtual void OnResized() {}

  Color Tint() const { return color.WithAlpha(1); }
  Rect FilledPart(const Rect& whole) const;

 private:
  friend class WidgetRoot;

  // Tells the topmost widgets below `object` the size of the area that they stand in.
  static void FitChildren(SceneObject& object, Vector2 area);
  Vector2 ParentArea() const;
  void Fit(Vector2 area);
  void Resize(Vector2 size);
  // For a widget marked calm in this frame: whether its drawing is calm, as MarkCalm says. Remembers how it
  // was drawn. `alpha` is all the fading that it is drawn with, its own included.
  bool DrawsCalmly(const Affine& toScreen, const std::optional<Rect>& clip, float alpha);

  struct Drawn {
    std::int64_t frame = -2;
    Affine toScreen;
    std::optional<Rect> clip;
    Vector2 size;
    Color tint;
    float fadeFromAbove = 1;
    float fillAmount = 1;
    FillDirection fillDirection = FillDirection::leftToRight;
  };

  Vector2 size_{0, 0};
  Vector2 anchor_{0.5f, 0.5f};
  Vector2 stretch_{0, 0};
  Vector2 area_{0, 0};
  // The triangles of the last frame, kept until what the widget draws changes.
  CanvasCache drawn_;
  // Only a widget that has been marked keeps one.
  struct Calm {
    std::int64_t markedFrame = -1;
    // How it was drawn last while marked.
    Drawn drawn;
  };
  std::unique_ptr<Calm> calm_;
};

// An object's local transform, flattened into the widgets' plane.
Affine LocalPlane(const SceneObject& object);
// The upright bounds of a rectangle under a map.
Rect Bounds(const Affine& map, const Rect& rect);
// The point that a map takes to `point`; infinite when the map has no area.
Vector2 Unapply(const Affine& map, Vector2 point);

}  // namespace lumen
