/*
 * Lets the player step through the levels at which a cue is offered. Enabling the page resets it
 * and shows the offer, so Initial must come first. Upgrade and Downgrade move the level, and Show
 * then limits it and writes the level and its price into the cue.
 */
#include "ui/shop/ui_cue_offer_popup.h"

#include <algorithm>
#include "economy/cue_parameters.h"
#include "economy/owned_cues.h"
#include "platform/core/log.h"
#include "platform/render/particles.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "ui/shop/store_price.h"

namespace lumen {

void UICueOfferPopup::Initial(const Offer& shown) { offer = shown; }

void UICueOfferPopup::OnEnable() {
  ResetValues();
  Show();
}

void UICueOfferPopup::ResetValues() {
  isFullyUpgraded = false;
  currentLevel = baseLevel = 0;
  for (std::size_t level = 0; level < levelBars.size(); ++level) {
    levelBars[level].Show({});
    levelBars[level].SetColor(colors.at(level));
  }
}

void UICueOfferPopup::Show() {
  offerCue = currentLevel < std::ssize(offer.items) ? CueOfItem(offer.items[currentLevel]) : nullptr;
  if (LastLevel() < 0) {
    Log::Warning("The cue offer \"{}\" holds no cue to show", offer.name.value_or(""));
    return Close();
  }
  FindBaseLevel();
  // With a cue owned at level 1 and higher levels on offer, the base is 2, so the first Show lifts
  // the level from 0 to 2.
  currentLevel = std::clamp(currentLevel, baseLevel, LastLevel());
  offerCue->price = offer.price = offer.items[currentLevel].count;
  offerCue->currentUpgradeLevel = currentLevel;
  ShowLevel();
}

void UICueOfferPopup::Upgrade() {
  currentLevel = std::max(baseLevel, std::min(currentLevel + 1, LastLevel()));
  Show();
  upgradeTween->Restart();
  upgradeTween->PlayForward();
  upgradeParticle->Play();
}

void UICueOfferPopup::Downgrade() {
  // The bar must be emptied before the level changes. At the base level nothing is lost, as Show
  // fills the same bar again.
  levelBars.at(currentLevel).Show({});
  currentLevel = std::max(baseLevel, currentLevel - 1);
  Show();
}

int UICueOfferPopup::LastLevel() const {
  if (!offerCue) return -1;
  // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
  // number. Five items, four cue levels and six bars give 3.
  return static_cast<int>(std::min({offer.items.size(), offerCue->upgradeLevels.size(), levelBars.size()})) -
         1;
}

void UICueOfferPopup::FindBaseLevel() {
  const auto owned = FindOwnedCue(GameManager::instance->profile->data, offerCue->name);
  isFullyUpgraded = owned && owned->IsFullyUpgraded();
  const int firstNew = owned ? owned->currentUpgradeLevel + (isFullyUpgraded ? 0 : 1) : 0;
  // The clamp needs LastLevel() to be at least 0, which Show checks before calling.
  baseLevel = std::clamp(firstNew, 0, LastLevel());
}

void UICueOfferPopup::ShowLevel() {
  levelLbl->SetText(offerCue->IsFullyUpgraded() ? "MAX" : std::to_string(currentLevel + 1));
  if (currentLevel == baseLevel) levelBars[currentLevel].SetColor(baseLevelColor);
  levelBars[currentLevel].Show(offerCue->CurrentUpgradeLevel());
  priceLbl->SetText(StorePrice(offer.price));
  upgradeBtn->SetActive(!isFullyUpgraded && currentLevel < LastLevel());
  downgradeBtn->SetActive(!isFullyUpgraded && currentLevel > baseLevel);
  grid->Reposition();
}

}  // namespace lumen
