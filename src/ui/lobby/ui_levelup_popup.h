#pragma once

#include <memory>
#include <vector>

#include "economy/item_kinds.h"
#include "platform/scene/component.h"

namespace lumen {

struct Mode;

// Shows a new rank with its reward and the modes that it opens.
class UILevelupPopup : public Component {
 public:
  void Show(int rank, int prizeCount, CurrencyType prizeType, int vipPoint,
            const std::vector<std::shared_ptr<Mode>>& modes);
};

}  // namespace lumen
