#pragma once

#include <functional>
#include <string>
#include <vector>
#include "platform/scene/scene.h"
#include "ui/shop/item_card.h"

namespace lumen {

class Button;
class Grid;
class ScrollView;

// One item that the player has received.
class UIPurchaseCard : public ItemCard {
 public:
  // A box's item gets the box type of its definition.
  void Init(ShopItem& item);
};

// Shows what the player has just received: one item large, or several as a list.
class UIPuchasePopup : public Component {
 public:
  // Confirming a box opens it.
  void Show(const ShopItem& item, const std::string& title, std::function<void()> okAction);
  void Show(const std::vector<ShopItem>& items, const std::string& title, std::function<void()> okAction);
  void GenerateCards(std::vector<ShopItem> list);
  // Also runs the OK action.
  void Close();

  Ref<Label> titleLbl;
  Ref<UIPurchaseCard> purchaseCard;
  Template<UIPurchaseCard> cardPrefab;
  Ref<ScrollView> scroll;
  Ref<Grid> grid;
  Ref<Button> confirmBtn;
  std::function<void()> onOk;
  std::vector<Ref<UIPurchaseCard>> generatedCards;

 private:
  void Open(const std::string& title, std::function<void()> okAction, bool isList);
};

}  // namespace lumen
