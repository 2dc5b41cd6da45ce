#pragma once

#include "platform/scene/component.h"

namespace lumen {

class Canvas;

// Something that paints the screen while it is enabled: a camera, or the root of a widget tree.
class DrawPass : public Component {
 public:
  // The canvas arrives with screen pixels as its units.
  virtual void Draw(Canvas& canvas) = 0;

  // Passes are drawn from the lowest depth to the highest.
  float depth = 0;
};

}  // namespace lumen
