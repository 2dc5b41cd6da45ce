#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace lumen {

struct ItemBox;

// The player's reward boxes.
class BoxesManager : public Component {
 public:
  void Initial();
  std::vector<std::shared_ptr<ItemBox>>& MyBoxes() const;
  // The held boxes that are rare, epic or legendary.
  int AllBuyableBoxesCount() const;

  bool unboxingInProgress = false;
};

}  // namespace lumen
