#include "ui/shop/ui_offer_popup.h"

#include <algorithm>
#include "ui/optional_parts.h"
#include "ui/shop/offer_pages.h"
#include "ui/shop/ui_cue_offer_popup.h"
#include "ui/ui_manager.h"

namespace lumen {

void UIOfferPopup::Initial(const std::vector<Offer>& received) {
  offers = received;
  Clear();
  ShowArrows(
      std::ranges::any_of(offers, [this](const Offer& offer) { return offer.type != offers[0].type; }));
  for (const Offer& offer : offers) Add(offer);
  if (!dailydealOffers.empty()) dailyDealPopup->Initial(dailydealOffers);

  haveOffer = !activeOffers.empty();
  if (!haveOffer) return Withdraw();
  // A reply that arrives while the player is looking must not leave the popup empty.
  if (object().IsActive()) Show();
}

void UIOfferPopup::Show() {
  if (activeOffers.empty()) return;
  Deactivate(threeIn1Popup, dailyDealPopup, helldragonPopup);
  object().SetActive(true);
  ShowPage(activeOffers.front());
}

void UIOfferPopup::CloseOffer(const Ref<OfferPage>& page) {
  Deactivate(page);
  std::erase(activeOffers, page);
  if (activeOffers.empty()) return Withdraw();
  ShowArrows(activeOffers.size() > 1);
  ShowPage(activeOffers.back());
}

void UIOfferPopup::Close() { object().SetActive(false); }

void UIOfferPopup::Clear() {
  for (const Ref<OfferPage>& page : activeOffers) page->StopCountdown();
  activeOffers.clear();
  dailydealOffers.clear();
  currentOffer = nullptr;
  Deactivate(threeIn1Popup, dailyDealPopup, helldragonPopup);
}

void UIOfferPopup::Add(const Offer& offer) {
  if (offer.type == "cue_helldragon") {
    Include(helldragonPopup);
    helldragonPopup->Initial(offer);
  } else if (offer.type == "3in1") {
    Include(threeIn1Popup);
    threeIn1Popup->Initial(offer);
  } else if (offer.type == "dailydeal") {
    Include(dailyDealPopup);
    dailydealOffers.push_back(offer);
  }
}

void UIOfferPopup::Include(const Ref<OfferPage>& page) {
  if (std::ranges::count(activeOffers, page) == 0) activeOffers.push_back(page);
}

void UIOfferPopup::Turn(int step) {
  const auto current = std::ranges::find(activeOffers, currentOffer);
  if (current == activeOffers.end()) return;
  const auto count = std::ssize(activeOffers);
  ShowPage(activeOffers[(current - activeOffers.begin() + step + count) % count]);
}

// A page may close itself as it is shown, so showing it comes last.
void UIOfferPopup::ShowPage(const Ref<OfferPage>& page) {
  Deactivate(currentOffer);
  currentOffer = page;
  currentOffer->object().SetActive(true);
}

void UIOfferPopup::ShowArrows(bool shown) const {
  nextBtn->SetActive(shown);
  prevBtn->SetActive(shown);
}

void UIOfferPopup::Withdraw() {
  Close();
  haveOffer = false;
  currentOffer = nullptr;
  UIManager::instance->DeactiveMainOfferButton();
}

}  // namespace lumen
