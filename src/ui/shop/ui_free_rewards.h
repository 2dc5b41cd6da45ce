#pragma once

#include "platform/scene/component.h"

namespace lumen {

// The page of daily rewards and missions.
class UIFreeRewards : public Component {
 public:
  void Show();
  void Close();
};

}  // namespace lumen
