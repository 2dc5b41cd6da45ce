#pragma once

#include <memory>

#include "platform/render/image.h"
#include "platform/scene/component.h"

namespace lumen {

class Texture;

// Paints a mask for its object's renderer under the pointer: black cuts a hole, and with the left shift key
// held white mends it.
class mHolePainter2 : public Component {
 public:
  std::shared_ptr<Texture> sourceTexture;  // Nothing is painted without one.
  std::shared_ptr<Texture> fillTexture;    // The mask.
  Image blackenedSource;

 protected:
  void OnStart() override;

 private:
  void Paint(Vector3 pointer);
};

}  // namespace lumen
