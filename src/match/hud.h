#pragma once

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// The overlay of the match page.
class HUD : public Component {
 public:
  void Initial();

  Ref<SceneObject> menu;
};

}  // namespace lumen
