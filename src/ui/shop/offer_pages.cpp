#include "ui/shop/offer_pages.h"

#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "session/clock.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/shop/ui_offer_prefab.h"
#include "ui/ui_manager.h"

namespace lumen {

void OfferPage::StartCountdown(const Offer& timed) {
  tf = static_cast<int>(timed.real_end_date);
  ShowTime();
  Clock::AddListener(this, &OfferPage::Countdown);
}

void OfferPage::Countdown() {
  if (tf > 0) --tf;
  ShowTime();
  if (tf <= 0) Close();
}

void OfferPage::StopCountdown() { Clock::RemoveListener(this, &OfferPage::Countdown); }

void OfferPage::Close() {
  StopCountdown();
  UIManager::instance->offerPopup->CloseOffer(this);
}

void OfferPage::ShowTime() const {
  timerLbl->SetText(Clock::TimeFromSeconds(static_cast<float>(tf), false, false));
}

void UI3in1OfferPopup::Initial(const Offer& shown) {
  offer = shown;
  offerItems->Initial(offer);
  StartCountdown(offer);
  Show();
}

void UI3in1OfferPopup::Show() { grid->Reposition(); }

void UIDailydeadOfferPopup::Initial(const std::vector<Offer>& shown) {
  offers = shown;
  Deactivate(gratOffers, bestOffers);
  for (const Offer& offer : offers) {
    if (offer.name == "best") bestOffers->Initial(offer);
    if (offer.name == "great") gratOffers->Initial(offer);
  }
  grid->Reposition();
  if (!offers.empty()) StartCountdown(offers.front());
}

void UIDailydeadOfferPopup::OnEnable() { grid->Reposition(); }

}  // namespace lumen
