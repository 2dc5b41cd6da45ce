#pragma once

#include <vector>

#include "platform/render/renderer.h"

namespace lumen {

// A smooth line in the material's colour. Its points follow the object's transform; its width does not.
class LineRenderer : public Renderer {
 public:
  void Draw(Canvas& canvas) override;
  // Makes the line a ring about the origin, in the object's x-y plane.
  void SetCircle(float radius);

  std::vector<Vector3> points;
  float width = 0.05f;  // in world units
  bool closed = false;
};

}  // namespace lumen
