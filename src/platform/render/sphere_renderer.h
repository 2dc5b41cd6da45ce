#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace lumen {

// A glossy ball, lit from the top left, with the material's texture wrapped round it like a map of the world
// (twice as wide as high; the poles lie on the object's y axis). Unturned, the texture's centre faces the
// camera. It casts no shadow: put a sprite under it.
class SphereRenderer : public Renderer {
 public:
  void Draw(Canvas& canvas) override;

  float radius = 0.5f;  // before the object's scale

 private:
  // The ball as last shaded at one size; a second camera may see it at another.
  struct View {
    int size = 0;
    Quaternion rotation;
    std::shared_ptr<Texture> skin;
    unsigned skinRevision = 0;
    std::shared_ptr<Texture> picture;
  };

  const View& ViewOfSize(int size);

  std::vector<View> views_;
};

}  // namespace lumen
