#pragma once

#include "platform/render/canvas.h"
#include "platform/render/renderer.h"

namespace lumen {

// The material's texture, or its plain colour when it has none, as a rectangle in the object's x-y plane.
class SpriteRenderer : public Renderer {
 public:
  void Draw(Canvas& canvas) override;

  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};  // the point of the rectangle that lies on the object's origin
  Color tint{1, 1, 1, 1};     // multiplies the material's colour
  bool additive = false;
};

}  // namespace lumen
