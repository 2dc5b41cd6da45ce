/*
 * Draws a rectangle in the object's own units by placing its drawn plane under the canvas's
 * transform, so that it glides and turns with the object.
 */
#include "platform/render/sprite_renderer.h"

namespace lumen {

void SpriteRenderer::Draw(Canvas& canvas) {
  const Affine outer = canvas.GetTransform();
  canvas.SetTransform(outer * DrawnPlane());
  canvas.SetAdditive(additive);
  const Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  if (material->mainTexture) {
    canvas.DrawTexture(material->mainTexture, rect, material->color * tint);
  } else {
    canvas.FillRect(rect, material->color * tint);
  }
  canvas.SetAdditive(false);
  canvas.SetTransform(outer);
}

}  // namespace lumen
