#pragma once

#include <string>
#include <vector>

#include "economy/shop_item.h"
#include "ui/shop/box_view.h"

namespace lumen {

class Button;
class Particles;
class PlayTween;
class Sprite;
class TweenAlpha;
class TweenColor;

// One slice of the wheel.
class UISpinItem : public Component {
 public:
  void Init(const ShopItem& prize);

  ShopItem item;
  Ref<Label> itemNameLbl;
  Ref<Sprite> itemBg, icon;
};

// The prize wheel's page.
class UISpin : public Component, public MinigameCounters {
 public:
  void Show();
  // Refused while the wheel turns.
  void Close();
  void ForceClose();
  void Initial();

  // The prize has been granted already; collecting celebrates it, or opens its box.
  void ShowReward(const ShopItem& item);
  void CollectReward();

  void TurnOffLights();
  void PlayLights();
  void WinkLights();

  ShopItem rewardItem;
  std::string rewardBoxItem;  // The name of the box won by the last spin.
  bool isCollecting = false;
  // "Spins: 2", in the player's language.
  void ShowSpinCount(int count);

  Ref<Label> spinCountLbl;
  Ref<SceneObject> rewardPanel, coinAndCashRewardRoot, boxRewardRoot;
  Ref<PlayTween> rewardPanelTween;
  Ref<Label> rewardCountLbl, vipValueLbl, finalCountLbl, boxRewardCount;
  Ref<Sprite> rewardIcon, boxRewardIcon;
  Ref<Button> collectBtn;
  Ref<Particles> coinParticle, cashParticle;
  std::vector<Ref<TweenAlpha>> lights;  // Each starts the next.
  std::vector<Ref<TweenColor>> winkLights;

 protected:
  void OnDisable() override;

 private:
  void ShowCurrencyReward();
  void Celebrate(Particles& effect);
};

}  // namespace lumen
