#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace lumen {

struct InventoryItem;

// The player's stored items.
class UIInventoryPopup : public Component {
 public:
  void Show(const std::vector<InventoryItem>& items);
};

}  // namespace lumen
