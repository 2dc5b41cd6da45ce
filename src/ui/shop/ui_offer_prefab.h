#pragma once

#include <optional>
#include <string>
#include <vector>
#include "economy/box_base.h"
#include "economy/offer.h"
#include "ui/shop/item_card.h"

namespace lumen {

// An offer's contents and its price.
class UIOfferPrefab : public ItemCard {
 public:
  void Initial(Offer shown);
  // Opens the first such box that the player already holds.
  void OpenBox();
  void ShowBoxRewards();

  bool redrawsWhenShown = false;
  Offer offer;  // A random avatar's item gets the name of the avatar drawn for it.
  std::optional<BoxBase> boxBase;
  Ref<Label> priceLblEn, priceLblFa;
  Ref<SceneObject> heldBoxesRoot;
  Ref<Label> heldBoxesLbl;
  CueStatBars cueStats;

 protected:
  void OnEnable() override;

 private:
  void Draw();
  void ShowPrice() const;
  void ShowBox(const ShopItem& item);
  void DrawAvatar(ShopItem& item);
  void ShuffleAvatars();

  bool hasOffer_ = false;
  std::vector<std::string> avatarCandidates_;
  RoutineHandle shuffle_;
};

}  // namespace lumen
