#pragma once

#include <string>

#include "platform/render/canvas.h"
#include "platform/widgets/widget.h"

namespace lumen {

// A rounded rectangle with a gradient, a border and a shadow. The widget's colour tints it.
class Box : public Widget {
 public:
  void Draw(Canvas& canvas) override;

  // Gives a style a name by which sprites can show it, at any size, in place of a picture.
  static void Define(const std::string& name, const BoxStyle& style);
  // Null for any other name. The style stays at its address for good.
  static const BoxStyle* Find(const std::string& name);
  static BoxStyle Tinted(BoxStyle style, const Color& tint);

  BoxStyle style;
};

}  // namespace lumen
