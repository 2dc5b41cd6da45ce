#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

struct ItemBox;

// One place for a box that unlocks over time.
class UIBoxesSlotItem : public Component {
 public:
  void Init(const std::shared_ptr<ItemBox>& box, float animationSyncFactor, float delta);
};

// The main menu's row of box slots.
class UIBoxesSlots : public Component {
 public:
  void Initial(int minSlotSize);
  float GetSyncAnimateTime() const;
  Ref<UIBoxesSlotItem> FindFirstEmpty() const;
  void Remove(const std::shared_ptr<ItemBox>& box);

  std::vector<Ref<UIBoxesSlotItem>> slots;
};

}  // namespace lumen
