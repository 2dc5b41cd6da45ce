#pragma once

#include "platform/math/vector.h"
#include "platform/render/image.h"

namespace lumen {

class Canvas;

// What the player sees, with or without a window. Screen points are pixels from the bottom left.
class Screen {
 public:
  static int Width();
  static int Height();
  static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
  // 1280 x 720 until the window, or a test that has none, says otherwise.
  static void SetSize(int width, int height);

  // Resets the canvas and draws every enabled DrawPass on it, then the debug GUI.
  static void Draw(Canvas& canvas);
  // Photographs the scene as it stands. Needs no window or display.
  static Image Capture();
};

}  // namespace lumen
