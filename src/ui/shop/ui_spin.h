#pragma once

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
struct ShopItem;

// The prize wheel's page.
class UISpin : public Component {
 public:
  void Initial();
  void ShowReward(const ShopItem& item);
  void ForceClose();

  Ref<Label> spinCountLbl, miniSpinCountLbl;
};

}  // namespace lumen
