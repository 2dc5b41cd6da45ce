/*
 * Lays an image into the widget's rectangle, either sliced by its borders or whole, and draws only
 * the filled part.
 */
#include "platform/widgets/picture.h"

#include <algorithm>

#include "platform/render/texture.h"

namespace lumen {
namespace {

Rect FittedInto(const Rect& frame, Vector2 size) {
  // The smaller ratio wins: a 100 by 50 image in a 200 by 200 frame is scaled by 2, to 200 by 100.
  return Rect::Around(frame.Center(), size * std::min(frame.width / size.x, frame.height / size.y));
}

}  // namespace

void ImageWidget::DrawImage(Canvas& canvas, const std::shared_ptr<Texture>& image) const {
  if (!image || FilledPart(LocalRect()).IsEmpty()) return;
  if (borders.left > 0 || borders.top > 0 || borders.right > 0 || borders.bottom > 0) {
    return canvas.DrawSliced(image, FilledPart(LocalRect()), borders, Tint());
  }
  const Rect whole = keepAspect ? FittedInto(LocalRect(), image->NaturalSize()) : LocalRect();
  Rect uv = FilledPart({0, 0, 1, 1});
  // A negative width reads the texture backwards: {0, 0, 0.25, 1} becomes {1, 0, -0.25, 1}.
  if (mirrored) uv = {1 - uv.x, uv.y, -uv.width, uv.height};
  canvas.DrawTexture(image, FilledPart(whole), Tint(), uv);
}

}  // namespace lumen
