/*
 * Turns through the offers that the shop has on show, one page at a time. ShowOffers fills the
 * pages, Show begins with the first of the carousel, and Turn steps from the current one. The list
 * stays in the shop and is read afresh in each call; the popup itself remembers just currentOffer.
 */
#include "ui/shop/ui_offer_popup.h"

#include <algorithm>
#include "economy/shop.h"
#include "ui/optional_parts.h"
#include "ui/shop/offer_pages.h"
#include "ui/shop/ui_cue_offer_popup.h"

namespace lumen {
namespace {

const OffersOnShow& OnShow() { return Shop::instance->Offers(); }

}  // namespace

void UIOfferPopup::ShowOffers() {
  // Until ShowPage sets it again, Turn does nothing.
  currentOffer = nullptr;
  Deactivate(threeIn1Popup, dailyDealPopup, helldragonPopup);
  ShowArrows(OnShow().ShowsArrows());
  for (const OffersOnShow::Page& page : OnShow().Pages()) {
    switch (page.kind) {
      case OfferPageKind::bundle:
        // A bundle or cue page shows just the last of its offers, while the daily deals take the
        // whole list.
        threeIn1Popup->Initial(page.offers.back());
        break;
      case OfferPageKind::dailyDeals:
        dailyDealPopup->Initial(page.offers);
        break;
      case OfferPageKind::cue:
        helldragonPopup->Initial(page.offers.back());
        break;
    }
  }
  ShowTimes();
  if (!OnShow().Any()) return Close();
  // A reply that arrives while the player is looking must not leave the popup empty.
  if (object().IsActive()) Show();
}

void UIOfferPopup::ShowTimes() const {
  for (const OffersOnShow::Page& page : OnShow().Pages()) PageOf(page.kind)->ShowTime(page.secondsLeft);
}

void UIOfferPopup::Withdrawn(OfferPageKind kind) {
  Deactivate(PageOf(kind));
  if (!OnShow().Any()) {
    Close();
    currentOffer = nullptr;
    return;
  }
  ShowArrows(OnShow().ShowsArrows());
  // The player lands on the last page of what remains, whichever page was withdrawn.
  ShowPage(PageOf(OnShow().Carousel().back()));
}

void UIOfferPopup::Show() {
  if (!OnShow().Any()) return;
  Deactivate(threeIn1Popup, dailyDealPopup, helldragonPopup);
  object().SetActive(true);
  ShowPage(PageOf(OnShow().Carousel().front()));
}

void UIOfferPopup::Close() { object().SetActive(false); }

Ref<OfferPage> UIOfferPopup::PageOf(OfferPageKind kind) const {
  switch (kind) {
    case OfferPageKind::bundle:
      return threeIn1Popup;
    case OfferPageKind::dailyDeals:
      return dailyDealPopup;
    case OfferPageKind::cue:
      return helldragonPopup;
  }
  return nullptr;
}

void UIOfferPopup::Turn(int step) {
  if (!currentOffer) return;
  const std::vector<OfferPageKind>& carousel = OnShow().Carousel();
  const auto current = std::ranges::find(carousel, currentOffer->kind);
  // The current page's kind may have left the carousel since it was shown.
  if (current == carousel.end()) return;
  const auto count = std::ssize(carousel);
  // Adding count keeps the index from going negative: with 3 pages, a step of -1 from 0 gives (0 -
  // 1 + 3) % 3 = 2, and a step of 1 from 2 gives 0.
  ShowPage(PageOf(carousel[(current - carousel.begin() + step + count) % count]));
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

}  // namespace lumen
