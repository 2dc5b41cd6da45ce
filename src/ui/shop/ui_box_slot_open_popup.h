#pragma once

#include "platform/scene/component.h"

namespace lumen {

// Unlocks or opens the box of a slot.
class UIBoxSlotOpenPopup : public Component {
 public:
  void Close();
};

}  // namespace lumen
