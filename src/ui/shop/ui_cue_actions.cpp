// What a cue card offers, and what its buttons do. How it looks is in ui_cue.cpp.

#include "economy/achievements.h"
#include "economy/boxes_manager.h"
#include "economy/cue_manager.h"
#include "economy/cue_parameters.h"
#include "economy/owned_cues.h"
#include "economy/shop.h"
#include "platform/core/log.h"
#include "platform/widgets/play_tween.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "ui/shop/ui_buy_box_offer_popup.h"
#include "ui/shop/ui_cue.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {

namespace {

// Coin back splits the first two counts: a free-charge cue without it counts as a power-up cue,
// one with coin back and extra XP as a three-power cue, and one with coin back alone as neither.
// Nothing is saved here; Buy calls Save right after.
void CountPurchase(const CueParameters& cue) {
  const auto count = [](AchievementCondition condition) {
    Achievements::instance->CheckAchievement(condition, 1, /*incremental=*/true, /*save=*/false);
  };
  if (cue.isFreeCharge && cue.coinBack == 0) count(AchievementCondition::buyPowerUpCue);
  if (cue.isFreeCharge && cue.coinBack > 0 && cue.exteraXp > 0)
    count(AchievementCondition::owneCueWith3Powers);
  count(AchievementCondition::buyACue);
  if (cue.name == "Golden") count(AchievementCondition::buyMilionaryCue);
}

}  // namespace

// The first test that holds decides, so the order matters. An opponent's cue offers nothing even
// when it is open, and a price goes before a lock: a locked cue at price 500 offers Buy, not its
// case. A closed cue with neither price nor lock gets no buttons.
void UICue::ChooseState() {
  const CueParameters& cue = *parameters;
  if (isOpponentCue) return SetState(State::none, true);
  if (cue.isOpen) return SetState(cue == *SignedInProfile().data.cue ? State::Using : State::Use, false);
  if (cue.price != 0) return SetState(State::Buy, false);
  if (cue.IsLock()) return SetState(cue.target.empty() ? State::BuyCase : State::target, false);
  HideActions();
}

// A card left from an earlier list holds an old copy, and must not pay for a cue that is full again.
bool UICue::RechargesItself() const {
  const auto owned = FindOwnedCue(SignedInProfile().data, parameters->name);
  return owned && owned->IsLowCharge() && owned->autoCharge && parameters->IsLowCharge() &&
         Shop::instance->CanBuy(parameters->ChargePriceType(), parameters->chargePrice());
}

void UICue::Refill() {
  Init(parameters, rootGrid, justIsOwned, /*ofOpponent=*/false);
  Close();
}

void UICue::Buy() {
  const CurrencyType currency = parameters->priceType;
  if (currency == CurrencyType::money) return UIManager::instance->popup->ShowNoPurchases();
  if (currency != CurrencyType::coin && currency != CurrencyType::cash) return;
  const auto onPaid = [this] {
    Shop::instance->GiveCue(parameters);
    // A cue that was held locked keeps its own record, which the purchase has opened.
    parameters = FindOwnedCue(SignedInProfile().data, parameters->name);
    // Refill reads `parameters`, so the owned record has to be in place first, and Use can pick
    // the cue by name only once GiveCue has handed it over.
    Refill();
    Use(true);
    CountPurchase(*parameters);
    GameManager::instance->Save("Buy cue: " + object().name);
  };
  Shop::instance->Take(currency, "cue_buy_" + object().name, parameters->price, onPaid, /*callShop=*/true);
}

void UICue::Use(bool /*force*/) {
  const auto onSelect = [this](bool isSelected) {
    if (isSelected) SetState(State::Using, false);
  };
  // The card turns to Using only when TrySelectCue reports success; a refused choice leaves its
  // button as it was.
  CueManager::instance->TrySelectCue(parameters->name, WhileAlive(this, onSelect), /*save=*/true);
}

void UICue::Upgrade() {
  const auto onPaid = [this] {
    parameters->Upgrade();
    Refill();
    GameManager::instance->Save("Upgrade cue: " + object().name);
  };
  // The price is taken from the level held now, before onPaid raises it; Refill then shows the
  // card at the new level.
  Shop::instance->Take(parameters->UpgradePriceType(), "cue_upgrade_" + parameters->name,
                       parameters->CurrentUpgradeLevel().upgradePrize, onPaid, /*callShop=*/true);
}

void UICue::Charge() {
  const auto onPaid = [this] {
    parameters->Recharge();
    // Refreshes only the charge display. Refill would also call Close and fold the details that
    // hold the player's attention.
    UpdateChargeUI();
    GameManager::instance->Save("charge cue: " + object().name);
  };
  Shop::instance->Take(parameters->ChargePriceType(), "cue_charge_" + parameters->name,
                       parameters->chargePrice(), onPaid, /*callShop=*/true);
}

void UICue::ToggleAutoCharge() {
  // The new value is worked out once, before either write, because the card may hold a copy or the
  // owned record itself. Flipping each in turn would cancel out when both are one object.
  // RechargesItself reads the owned record's flag, so that one must change too.
  const bool isOn = !parameters->autoCharge;
  parameters->autoCharge = isOn;
  if (const auto owned = FindOwnedCue(SignedInProfile().data, parameters->name)) owned->autoCharge = isOn;
  autoChargeToggle->Play(isOn);
}

void UICue::BuyCase() {
  const BoxesManager& boxes = *Shop::instance->BoxesManager;
  // The box's own name is tried first and its type is the fallback; with neither known, no popup
  // opens.
  std::optional<BoxBase> base = boxes.GetBase(parameters->boxName);
  if (!base) base = boxes.GetBase(parameters->boxType);
  if (!base) return Log::Info("UI Cue: no box base found for cue: " + parameters->name);
  UIManager::instance->cuesBoxOfferPopup->Open(base->name.value_or(""), base->icon, nullptr);
}

void UICue::PlayInTarget() {
  // A failed lookup that throws ends as a log line, and the button press does nothing more.
  try {
    UIManager::instance->GoToModeByCueName(parameters->name);
  } catch (const std::exception& error) {
    Log::Info("No way to the mode of the cue {}: {}", parameters->name, error.what());
  }
}

}  // namespace lumen
