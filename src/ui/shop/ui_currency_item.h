#pragma once

#include "economy/shop_item.h"
#include "platform/scene/component.h"

namespace lumen {

class Label;
class Sprite;

// One pack of coins or cash, with its bonus and its price.
class UICurrencyItem : public Component {
 public:
  void Init(const ShopItem& pack);

  ShopItem product;
  Ref<SceneObject> hintBg;     // Holds `hintLbl`.
  Ref<SceneObject> bonusRoot;  // Holds `countLbl` and `discountLbl`, which say nothing new without a bonus.
  Ref<Label> hintLbl, countLbl, discountLbl, finalCountLbl, vipPointLbl, priceLbl, priceUnitLbl;
  Ref<Sprite> icon;
};

}  // namespace lumen
