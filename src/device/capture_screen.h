#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace lumen {

class Texture;

// Stands on a camera's object, and copies each picture that the camera draws into its target texture.
class CaptureScreen : public Component {
 public:
  // The same texture from frame to frame, until the target's size changes.
  std::shared_ptr<Texture> RenderResult;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Capture();
};

}  // namespace lumen
