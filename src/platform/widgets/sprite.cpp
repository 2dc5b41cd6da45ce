/*
 * Resolves a name to a box style or, failing that, an image on the first draw after the name
 * changes, and keeps the result for later draws.
 */
#include "platform/widgets/sprite.h"

#include "platform/render/sprites.h"
#include "platform/render/texture.h"
#include "platform/widgets/box.h"

namespace lumen {

void Sprite::SetSpriteName(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  resolved_ = false;
}

void Sprite::Draw(Canvas& canvas) {
  // The flag is set whatever is found, so an unknown name is looked up once and not on every
  // frame.
  if (!std::exchange(resolved_, true)) {
    style_ = Box::Find(spriteName_);
    image_ = style_ ? nullptr : Sprites::Find(spriteName_);
  }
  if (!style_) return DrawImage(canvas, image_);
  const Rect rect = FilledPart(LocalRect());
  if (!rect.IsEmpty()) canvas.DrawBox(rect, Box::Tinted(*style_, Tint()));
}

void Sprite::DecodeAhead() const {
  // Unknown names are left to the drawing, which reports them.
  if (Box::Find(spriteName_) || !Sprites::Has(spriteName_)) return;
  if (const auto texture = Sprites::Find(spriteName_)) texture->DecodeAhead();
}

}  // namespace lumen
