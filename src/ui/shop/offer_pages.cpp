/*
 * Fills the carousel's offer pages, keeps a copy of what they show, and lays out their grids again
 * when new offers come or a page is enabled. Closing goes through the shop, which is told the
 * page's kind.
 */
#include "ui/shop/offer_pages.h"

#include "economy/shop.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "session/clock.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_offer_prefab.h"

namespace lumen {

void OfferPage::ShowTime(int secondsLeft) const {
  timerLbl->SetText(Clock::TimeFromSeconds(static_cast<float>(secondsLeft), false, false));
}

void OfferPage::Close() { Shop::instance->WithdrawOffer(kind); }

void UI3in1OfferPopup::Initial(const Offer& shown) {
  offer = shown;
  offerItems->Initial(offer);
  Show();
}

void UI3in1OfferPopup::Show() { grid->Reposition(); }

void UIDailydeadOfferPopup::Initial(const std::vector<Offer>& shown) {
  offers = shown;
  // Both cards are hidden first, so a deal missing from the new list does not linger.
  Deactivate(gratOffers, bestOffers);
  for (const Offer& offer : offers) {
    if (offer.name == "best") bestOffers->Initial(offer);
    if (offer.name == "great") gratOffers->Initial(offer);
  }
  grid->Reposition();
}

void UIDailydeadOfferPopup::OnEnable() { grid->Reposition(); }

}  // namespace lumen
