#pragma once

#include "platform/scene/component.h"

namespace lumen {

// Lists the rewards collected from the backend.
class UIRewardPopup : public Component {
 public:
  void Close();
};

}  // namespace lumen
