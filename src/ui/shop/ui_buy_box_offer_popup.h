#pragma once

#include <string>
#include <vector>

#include "economy/box_base.h"
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class Label;
class ScrollView;
class Sprite;
class UIBoxesItem;
class UIBuyBoxOfferPopup;

// One pack of boxes for sale.
class UIBoxesOfferItem : public Component {
 public:
  void Init(const std::string& name, const std::string& sprite, int count, int price, CurrencyType prizeType,
            const Ref<UIBuyBoxOfferPopup>& popup, const Ref<UIBoxesItem>& boxItem);
  void Buy();

  std::string name;  // Of the box definition.
  CurrencyType payType = CurrencyType::none;
  int count = 0;
  int price = 0;
  Ref<SceneObject> cashIcon, coinIcon;
  Ref<Sprite> icon;
  Ref<Label> buyCountLbl, priceLbl;
  Ref<UIBuyBoxOfferPopup> popup;
  Ref<UIBoxesItem> boxItem;

 private:
  std::string Origin() const { return "buy_box_" + name; }
  void Deliver();
};

// Sells packs of one box.
class UIBuyBoxOfferPopup : public Component {
 public:
  void Open(const std::string& name, const std::string& icon, const Ref<UIBoxesItem>& boxItem);
  // Counts the held boxes named like the popup's object, or else those of the first pack's type.
  void UpdateCountLbl();
  void GoToSupriseBoxes();
  void Close();

  Ref<Label> offerPopupTitleLbl;
  Ref<Label> boxCountLbl;  // Optional.
  Template<UIBoxesOfferItem> offerItemPrefab;
  Ref<Grid> offerItemsGrid;
  Ref<ScrollView> scroll;  // Optional.
  std::vector<BoxOffer> offers;

 private:
  void ListPacks(const std::string& name, const std::string& icon, const Ref<UIBoxesItem>& boxItem);
};

}  // namespace lumen
