#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The player's options.
class UISettings : public Component {
 public:
  void Initial();
};

}  // namespace lumen
