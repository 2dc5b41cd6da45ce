#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
struct ShopItem;

// One slice of the wheel.
class UISpinItem : public Component {
 public:
  void Init(const ShopItem& prize);
};

// The prize wheel's page.
class UISpin : public Component {
 public:
  void Initial();
  void ShowReward(const ShopItem& item);
  void ForceClose();
  void TurnOffLights();
  void PlayLights();
  void WinkLights();

  std::string rewardBoxItem;  // The name of the box won by the last spin.
  Ref<Label> spinCountLbl, miniSpinCountLbl;
};

}  // namespace lumen
