#pragma once

#include <vector>

#include "platform/math/rect.h"
#include "platform/render/affine.h"
#include "platform/render/draw_pass.h"
#include "platform/widgets/draw_order.h"

namespace lumen {

class HitArea;
class Label;

// The top of a widget tree: draws it and gives it the pointer. Its object stays at the world's origin, so a
// widget's world position is in canvas units from the middle of the screen. Renderers in the tree (particles,
// models) are drawn in their turn like widgets; keep their layer out of the cameras' masks.
class WidgetRoot : public DrawPass {
 public:
  void Draw(Canvas& canvas) override;

 protected:
  void OnCreate() override;

 private:
  void FitToScreen();

  std::vector<PlacedWidget> placed_;  // this frame's, in a list kept from frame to frame
};

// Questions about all the widget trees together.
class Widgets {
 public:
  // The canvas is at least this large; a wider or taller screen extends it.
  static constexpr float kCanvasWidth = 1280;
  static constexpr float kCanvasHeight = 720;

  static Vector2 CanvasSize();
  static float PixelsPerUnit();
  static Affine CanvasToScreen();
  static Vector2 ScreenToCanvas(Vector2 screenPoint);

  // The topmost area that takes input at a screen point, or nothing.
  static HitArea* HitTest(Vector2 screenPoint);
  static SceneObject* ObjectUnderPointer();
  // True while the interface, not the table, has the pointer: from a press on a widget to the next press
  // elsewhere. It outlasts the release, because a physics step may see the release a frame later.
  static bool HasPointer();
  // The object of the area that is held down, or nothing.
  static SceneObject* PressedObject();
  // Keeps the running press from ending in a click.
  static void CancelClick();

  // `rect` is the part on the screen and inside every clipping panel, in screen pixels.
  template <typename T>
  struct Shown {
    T* item;
    Rect rect;
  };
  // Both from the bottom of the drawing order up; covered ones are included. A label's is its text's
  // rectangle.
  static std::vector<Shown<Label>> VisibleLabels();
  static std::vector<Shown<HitArea>> VisibleHitAreas();
};

}  // namespace lumen
