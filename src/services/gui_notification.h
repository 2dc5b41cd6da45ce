#pragma once

#include "platform/scene/component.h"

namespace lumen {

// A developer's corner label that names the server which the build talks to.
class GUINotification : public Component {
 protected:
  void OnDebugGui() override;
};

}  // namespace lumen
