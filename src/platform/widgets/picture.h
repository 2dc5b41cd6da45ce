#pragma once

#include <memory>

#include "platform/render/canvas.h"
#include "platform/widgets/widget.h"

namespace lumen {

// What Picture and Sprite share: how an image is laid into the widget's rectangle.
class ImageWidget : public Widget {
 public:
  // Fits the image inside the rectangle; otherwise it is stretched over it.
  bool keepAspect = true;
  bool mirrored = false;
  // With any border above 0 the image is stretched, and its borders keep their size.
  Borders borders;

 protected:
  void DrawImage(Canvas& canvas, const std::shared_ptr<Texture>& image) const;
};

// Shows a texture made at run time, such as a download; without one it draws nothing.
class Picture : public ImageWidget {
 public:
  void Draw(Canvas& canvas) override { DrawImage(canvas, texture); }

  std::shared_ptr<Texture> texture;
};

}  // namespace lumen
