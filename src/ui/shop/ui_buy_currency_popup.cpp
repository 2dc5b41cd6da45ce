/*
 * Fills the popup with the shop's packs of one currency and slides it in, reusing the cards made
 * earlier. Close plays the same tween backwards and leaves the cards for the next Init.
 */
#include "ui/shop/ui_buy_currency_popup.h"

#include "config/config.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "session/game_manager.h"
#include "ui/shop/card_pool.h"
#include "ui/shop/ui_currency_item.h"

namespace lumen {

void UIBuyCurrencyPopup::Init(const std::string& type) {
  FillCards(generatedCurrencies, currencyItemPrefab, *currencyGrid, GameManager::Config().GetShopPack(type),
            std::mem_fn(&UICurrencyItem::Init));
  tween->PlayForward();
  currencyList->ResetPosition();
}

void UIBuyCurrencyPopup::Close() { tween->PlayReverse(); }

}  // namespace lumen
