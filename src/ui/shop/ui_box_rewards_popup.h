#pragma once

#include "platform/scene/component.h"

namespace lumen {

struct BoxBase;

// What a box may hold.
class UIBoxRewardsPopup : public Component {
 public:
  void Show(const BoxBase& boxBase);
};

}  // namespace lumen
