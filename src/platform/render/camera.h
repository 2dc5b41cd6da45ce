#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/render/draw_pass.h"

namespace lumen {

class Renderer;
class Texture;

// An orthographic view of the world from -z, centred on its object: x runs right and y up. Viewport points
// run from 0 to 1 across the camera's own rectangle. A point's z is its distance in front of the camera.
class Camera : public DrawPass {
 public:
  // The enabled camera marked `isMain`; empty when there is none.
  static Ref<Camera> Main();

  void Draw(Canvas& canvas) override;

  // The camera's rectangle in screen pixels.
  Rect PixelRect() const;
  float Aspect() const;

  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& point) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  bool Sees(int layer, const Vector3& world) const;

  bool isMain = false;
  float orthographicSize = 5;  // half the height of the view, in world units
  float minHalfWidth = 0;      // a screen too narrow for this shows more height instead of less width
  Rect viewport{0, 0, 1, 1};   // as shares of the screen
  LayerMask layerMask = kAllLayers;
  std::optional<Color> background;

  // When set, the camera draws into this texture each frame instead of on the screen, then raises the event.
  std::shared_ptr<Texture> targetTexture;
  Event<> onRendered;

 protected:
  void OnLateFrame() override;

 private:
  float PixelsPerUnit() const;
  void DrawWorld(Canvas& canvas);

  // The renderers of this frame in drawing order, in a list kept from frame to frame.
  std::vector<std::tuple<int, float, std::size_t, Renderer*>> queue_;
};

}  // namespace lumen
