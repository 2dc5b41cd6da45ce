/*
 * Moves the shop between its main menu and its sections, and shows titles in the player's
 * language. OpenSection notes whether the player came straight from another page, and Back uses
 * that to choose between the menu and leaving the shop.
 */
#include "ui/shop/ui_shop.h"

#include <algorithm>
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

// Pages that make no sense to come back to.
constexpr UIState kPassingPages[] = {UIState::shop, UIState::startup, UIState::openBox,
                                     UIState::searchForGame};

void ShowTitle(SceneObject& english, SceneObject& persian, bool shown = true) {
  const bool isFarsi = GameManager::instance->IsFarsi();
  english.SetActive(shown && !isFarsi);
  persian.SetActive(shown && isFarsi);
}

}  // namespace

void UIShop::OpenSection(const Ref<SceneObject>& section) {
  // Switching again would forget where the player came from.
  UIManager& ui = *UIManager::instance;
  // Read before Switch, which changes the state.
  isEnteredAtSection_ = ui.state != UIState::shop;
  if (isEnteredAtSection_) ui.Switch(UIState::shop);
  ShowOnly(*section);
}

void UIShop::UpdateLanguege() {
  ShowTitle(*coinOffersTitleEn, *coinOffersTitleFa);
  ShowTitle(*coinsTitleEn, *coinsTitleFa);
  ShowTitle(*cashOffersTitleEn, *cashOffersTitleFa);
  ShowTitle(*cashsTitleEn, *cashsTitleFa);
}

void UIShop::ActiveCoinOffers(bool active) {
  ShowTitle(*coinOffersTitleEn, *coinOffersTitleFa, active);
  coinOffersRoot->SetActive(active);
  coinShopScroll->ResetPosition();
}

void UIShop::ActiveCashOffers(bool active) {
  ShowTitle(*cashOffersTitleEn, *cashOffersTitleFa, active);
  cashOffersRoot->SetActive(active);
  cashShopScroll->ResetPosition();
}

void UIShop::Back() {
  // A section that the player went to straight from another page is left for that page.
  const bool isLeaving = mainMenu->IsActive() || isEnteredAtSection_;
  // isLeaving has to be worked out before this line, which makes the main menu active.
  ShowOnly(*mainMenu);
  if (!isLeaving) return;
  isEnteredAtSection_ = false;
  Close();
  UIManager& ui = *UIManager::instance;
  // A player who came from startup goes to the main menu; one from a page not listed there returns
  // to it.
  ui.Switch(std::ranges::count(kPassingPages, ui.lastState) > 0 ? UIState::mainmenu : ui.lastState);
}

void UIShop::Close() { tween->PlayReverse(); }

void UIShop::ShowOnly(SceneObject& section) const {
  // The section is normally one of these, so it must be switched on after them.
  Deactivate(mainMenu, social, cues, coinAndCash, coin, cash, scratchAndBox);
  section.SetActive(true);
}

}  // namespace lumen
