#pragma once

#include "platform/render/sprite_renderer.h"

namespace lumen {

// A sprite that is drawn beside its object, in a direction that does not turn with it.
class DropShadow : public SpriteRenderer {
 public:
  void Draw(Canvas& canvas) override {
    // The caster may have been given another look since the last frame.
    if (caster) material = caster->material;
    const Affine view = canvas.GetTransform();
    canvas.SetTransform(view * Affine::Translation(offset));
    SpriteRenderer::Draw(canvas);
    canvas.SetTransform(view);
  }

  Vector2 offset;
  Ref<Renderer> caster;  // When set, the shadow takes its outline from that renderer's picture.
};

}  // namespace lumen
