#pragma once

#include "platform/scene/component.h"

namespace lumen {

class PlayTween;
class ScrollView;

// The shop page: a main section of tiles, each of which opens another section in its place.
class UIShop : public Component {
 public:
  // Goes to the shop page, if need be, and shows that section alone.
  void OpenSection(const Ref<SceneObject>& section);
  void UpdateLanguege();
  void ActiveCoinOffers(bool active);
  void ActiveCashOffers(bool active);
  // To the main section, and from there to the page that the player came from.
  void Back();
  void Close();

  Ref<SceneObject> mainMenu, social, cues, coinAndCash, coin, cash, scratchAndBox;
  Ref<SceneObject> coinOffersTitleEn, coinOffersTitleFa, coinsTitleEn, coinsTitleFa;
  Ref<SceneObject> cashOffersTitleEn, cashOffersTitleFa, cashsTitleEn, cashsTitleFa;
  Ref<SceneObject> coinOffersRoot, cashOffersRoot;
  Ref<ScrollView> coinShopScroll, cashShopScroll;
  Ref<PlayTween> tween;

 private:
  void ShowOnly(SceneObject& section) const;

  bool isEnteredAtSection_ = false;
};

}  // namespace lumen
