/*
 * Shows received items as one large card or as a list, and runs the caller's action when it
 * closes. Both forms of Show go through Open, which sets the title, the button's caption and the
 * stored action, and then fill their cards and set what the button does. Either way the button
 * ends in Close.
 */
#include "ui/shop/ui_puchase_popup.h"

#include <utility>
#include "economy/box_base.h"
#include "economy/boxes_manager.h"
#include "economy/shop.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "servicelib/string_extentions.h"
#include "ui/optional_parts.h"
#include "ui/shop/card_pool.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

constexpr std::size_t kMostCentredCards = 3;

}  // namespace

void UIPurchaseCard::Init(ShopItem& item) {
  object().SetActive(true);
  HideFaces();
  if (item.type == Itemtype::cue) {
    ShowCueFace(item);
  } else if (item.type == Itemtype::box) {
    const std::optional<BoxBase> base = DefinitionOf(item);
    // The confirm button opens the box by this type; without a definition the item keeps the one
    // it came with.
    if (base) item.boxType = base->type;
    ShowBoxFace(base.value_or(BoxBase{}), base ? StringExtentions::ToUpperFirst(item.name.value_or("")) : "",
                item.FinalCount());
  } else {
    ShowPlainItem(item, item.FinalCount());
  }
}

void UIPuchasePopup::Show(const ShopItem& item, const std::string& title, std::function<void()> okAction) {
  Open(title, std::move(okAction), /*isList=*/false);
  // Init may write the box type into this copy, so the button's handler must capture it after that
  // call.
  ShopItem shown = item;
  purchaseCard->Init(shown);
  confirmBtn->onClick.Set([this, shown] {
    // Opening the box comes before Close, and so before the caller's action.
    if (shown.type == Itemtype::box) Shop::instance->BoxesManager->Open(shown.boxType);
    Close();
  });
}

void UIPuchasePopup::Show(const std::vector<ShopItem>& items, const std::string& title,
                          std::function<void()> okAction) {
  Tell(UIManager::instance->offerPopup.Built(), &UIOfferPopup::Close);
  Open(title, std::move(okAction), /*isList=*/true);
  // Three cards get the middle pivot, 0.5; a fourth moves it to 0, so that a longer list is
  // anchored at its edge.
  scroll->contentPivot.x = items.size() <= kMostCentredCards ? 0.5f : 0;
  GenerateCards(items);
  confirmBtn->onClick.Set([this] { Close(); });
}

// Taken by value because Init may change the items.
void UIPuchasePopup::GenerateCards(std::vector<ShopItem> list) {
  FillCards(generatedCards, cardPrefab, *grid, list, std::mem_fn(&UIPurchaseCard::Init));
  scroll->ResetPosition();
}

// Hides first, because the action may show the next item.
void UIPuchasePopup::Close() {
  object().SetActive(false);
  // The action is taken out of onOk before it runs. If it calls Show, the new action stored there
  // survives, and a second Close finds nothing to run.
  if (const auto action = std::exchange(onOk, nullptr)) action();
}

void UIPuchasePopup::Open(const std::string& title, std::function<void()> okAction, bool isList) {
  object().SetActive(true);
  Activate(purchaseCard, !isList);
  Activate(scroll, isList);
  titleLbl->SetText(title);
  confirmBtn->SetCaption(InPlayersLanguage("Ok", "باشه"));
  onOk = std::move(okAction);
}

}  // namespace lumen
