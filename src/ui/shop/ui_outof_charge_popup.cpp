/*
 * Shows a cue's charge, its stats and the price of a recharge, and closes once the recharge is
 * paid. Show must come first, because the other steps work on the cue it stores. ToggleAutoCharge
 * may lead on to ChargeAndUse, which hands the rest to the shop as a callback.
 */
#include "ui/shop/ui_outof_charge_popup.h"

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "economy/shop.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen {

void UIOutofChargePopup::Show(const std::shared_ptr<CueParameters>& shown) {
  cue = shown;
  object().SetActive(true);
  coinCount->SetValue(GameManager::instance->profile->coin);
  stats.Show(cue->CurrentUpgradeLevel());
  stats.SetColor(HasCharge(*cue) ? chargedCueInfoColor : DechargedCueInfoColor);
  prizeLbl->SetText(std::to_string(cue->chargePrice()));
  prizeIcon->SetSpriteName(GameManager::Config().GetCurrencyIcon(cue->ChargePriceType()));
  chargeSlider->SetValue(cue->ChargeFactor());
  chargeCountLbl->SetText(OutOf(cue->currentCharge, cue->maxCharge));
  ShowCueIcon(cue, *cueIcon, *cueDownloadedIcon);
  cue->autoCharge ? autoChargeToggle->JumpToEnd() : autoChargeToggle->Restart();
}

void UIOutofChargePopup::ToggleAutoCharge() {
  cue->autoCharge = !cue->autoCharge;
  autoChargeToggle->Play(cue->autoCharge);
  // The new setting is kept even when no recharge follows.
  if (cue->autoCharge && Shop::instance->CanBuy(cue->ChargePriceType(), cue->chargePrice())) ChargeAndUse();
}

void UIOutofChargePopup::ChargeAndUse() {
  // Reads cue when it runs, not when the purchase starts, and shows the coins again because the
  // payment has changed them.
  const auto onPaid = [this] {
    cue->Recharge();
    coinCount->SetValue(GameManager::instance->profile->coin);
    Close();
  };
  Shop::instance->Take(CurrencyType::coin, "cue_charge_use_" + cue->name, cue->chargePrice(), onPaid,
                       /*callShop=*/true);
}

void UIOutofChargePopup::Close() {
  // Hiding the object by other means would skip this call, so leave through Close.
  GameManager::instance->controller->AllowCueRotaion(true);
  object().SetActive(false);
}

}  // namespace lumen
