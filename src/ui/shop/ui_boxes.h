#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/shop/box_view.h"

namespace lumen {

class Sprite;
class UIBuyBoxOfferPopup;

// One kind of box on the boxes page.
class UIBoxesItem : public Component {
 public:
  void Init(const BoxBase& shown, int count);
  // Opens a held box of this kind, after a moment in the spotlight.
  void Open();
  // Shows the packs for sale.
  void Get();
  void UpdateCountLbl(const std::string& boxName);

  BoxBase baseBox;
  Ref<Sprite> icon;
  Ref<Label> nameLbl, cueOfferLbl, powerNoticeLbl, coinOfferLbl, countLbl;
  Ref<SceneObject> freeChargeIcon, coinBackIcon, extraXpIcon, buyBtn, openBtn;
  Ref<Grid> powersGrid;

 private:
  void ShowOffers();
  void ShowPowers();
  std::shared_ptr<ItemBox> FirstHeldBox() const;
};

// The page of boxes for sale and held.
class UIBoxes : public Component, public MinigameCounters {
 public:
  void Init(const std::vector<BoxBase>& bases, const std::vector<std::shared_ptr<ItemBox>>& myboxes);
  void Show(const std::vector<BoxBase>& bases, const std::vector<std::shared_ptr<ItemBox>>& myboxes);
  void OpenOffersPopup(const std::string& name, const std::string& icon, const Ref<UIBoxesItem>& item);

  Ref<SceneObject> fgCollider;
  Template<UIBoxesItem> itemPrefab;
  Ref<Grid> itemsGrid;
  Ref<ScrollView> scroll;
  Ref<UIBuyBoxOfferPopup> offerPopup;
  std::vector<Ref<UIBoxesItem>> generatedItems;
  std::vector<BoxBase> buyables;
};

}  // namespace lumen
