/*
 * Lists the packs in which one box is sold and delivers a pack once it is paid for. Open picks the
 * offers by box name and lists them on the next frame, one item for each. An item charges its
 * price through Shop, and the callback creates the boxes, refreshes the popup's count and the
 * boxes page, and saves.
 */
#include "ui/shop/ui_buy_box_offer_popup.h"

#include <algorithm>

#include "config/config.h"
#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "economy/shop.h"
#include "platform/core/log.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_boxes.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"

namespace lumen {

void UIBoxesOfferItem::Init(const std::string& name, const std::string& sprite, int count, int price,
                            CurrencyType prizeType, const Ref<UIBuyBoxOfferPopup>& popup,
                            const Ref<UIBoxesItem>& boxItem) {
  this->name = name;
  this->count = count;
  this->price = price;
  this->popup = popup;
  this->boxItem = boxItem;
  payType = prizeType;
  icon->SetSpriteName(sprite);
  buyCountLbl->SetText(InPlayersLanguage("Buy ", "خرید ") + std::to_string(count));
  priceLbl->SetText(std::to_string(price));
  coinIcon->SetActive(payType == CurrencyType::coin);
  cashIcon->SetActive(payType == CurrencyType::cash);
}

void UIBoxesOfferItem::Buy() {
  // Checked before the payment, so an offer for an undefined box costs the player nothing.
  if (!PlayerBoxes().GetBase(name)) return Log::Warning("Buy Box: no box is defined with name: {}", name);
  // The boxes are handed over in the callback and not after this call, so that delivery follows
  // the payment.
  Shop::instance->Take(
      payType, Origin(), price, [this] { Deliver(); }, true);
}

void UIBoxesOfferItem::Deliver() {
  for (int i = 0; i < count; ++i) {
    // Each box of the pack is created separately, with its own items, and comes unlocked, so it
    // needs no slot time. A pack of 3 runs this three times.
    const auto box = PlayerBoxes().CreateBox(name, ReceiveType::shop, /*isLock=*/false);
    // A box that came out empty is logged and not given, and the rest of the pack still follows.
    if (box->items.empty()) {
      Log::Info("Buy {} Box with name: {} has no items", EnumName(box->type), name);
    } else {
      Shop::instance->GiveBox(box, Origin(), false);
    }
  }
  Tell(popup, &UIBuyBoxOfferPopup::UpdateCountLbl);
  // Rebuilds the rows with the new boxes counted, which can turn a row's buy button into an open
  // button. It must follow the loop, as does the save.
  UIManager::instance->uiBoxes->Init(GameManager::Config().boxBases, PlayerBoxes().MyBoxes());
  GameManager::instance->Save("buy box");
}

void UIBuyBoxOfferPopup::Open(const std::string& name, const std::string& icon,
                              const Ref<UIBoxesItem>& boxItem) {
  // Drops a listing still waiting from an earlier Open, which would otherwise add its packs to the
  // new ones.
  StopAllRoutines();
  offerItemsGrid->object().DestroyChildren();
  offers.clear();
  // Must be filled before UpdateCountLbl, which takes the type from the first offer. No matching
  // offer leaves an empty list, and the popup still opens.
  std::ranges::copy_if(GameManager::Config().boxOffers, std::back_inserter(offers),
                       [&](const BoxOffer& offer) { return offer.name == name; });
  object().SetActive(true);
  UpdateCountLbl();
  // The packs are added one frame after the old ones were told to go, so the grid does not lay out
  // both. The arguments are captured by value, since the references end with this call.
  MonoExtentions::WaitForNextFrame(this, [this, name, icon, boxItem] { ListPacks(name, icon, boxItem); });
}

void UIBuyBoxOfferPopup::ListPacks(const std::string& name, const std::string& icon,
                                   const Ref<UIBoxesItem>& boxItem) {
  offerPopupTitleLbl->SetText(InPlayersLanguage("Buy ", "خرید ") + StringExtentions::ToUpperFirst(name));
  for (const BoxOffer& offer : offers) {
    Instantiate(offerItemPrefab, offerItemsGrid->object())
        .Init(name, icon, offer.receiveCount, offer.prize, offer.prizeType, this, boxItem);
  }
  offerItemsGrid->Reposition();
  Tell(scroll, &ScrollView::ResetPosition);
}

void UIBuyBoxOfferPopup::UpdateCountLbl() {
  if (!boxCountLbl) return;
  int held = PlayerBoxes().GetPlayerBoxCountByName(object().name);
  // Falls back to the type only when no box of that name is held and there is an offer to read it
  // from.
  if (held == 0 && !offers.empty()) held = PlayerBoxes().GetPlayerBoxCountByType(offers.front().type);
  boxCountLbl->SetText(std::to_string(held));
}

void UIBuyBoxOfferPopup::GoToSupriseBoxes() {
  Close();
  // Passes through the main menu on the way to the boxes page, so the order of the two switches
  // matters.
  UIManager::instance->Switch(UIState::mainmenu);
  UIManager::instance->Switch(UIState::boxes);
}

void UIBuyBoxOfferPopup::Close() {
  // Keeps a listing that is still waiting for its frame from filling a closed popup.
  StopAllRoutines();
  object().SetActive(false);
}

}  // namespace lumen
