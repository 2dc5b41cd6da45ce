#pragma once

#include <vector>
#include "economy/offer.h"
#include "economy/offers_on_show.h"
#include "platform/scene/component.h"

namespace lumen {

class Grid;
class Label;
class UIOfferPrefab;

// A page of the offer carousel. The shop counts its time down, also while the carousel is hidden or not
// built.
class OfferPage : public Component {
 public:
  explicit OfferPage(OfferPageKind kind) : kind(kind) {}

  void ShowTime(int secondsLeft) const;
  // Takes the page out of the carousel.
  void Close();

  const OfferPageKind kind;
  Ref<Label> timerLbl;
  Ref<Grid> grid;
};

// One bundle.
class UI3in1OfferPopup : public OfferPage {
 public:
  UI3in1OfferPopup() : OfferPage(OfferPageKind::bundle) {}

  void Initial(const Offer& shown);
  void Show();

  Offer offer;
  Ref<UIOfferPrefab> offerItems;

 protected:
  void OnEnable() override { Show(); }
};

// The day's two deals, which are named "best" and "great".
class UIDailydeadOfferPopup : public OfferPage {
 public:
  UIDailydeadOfferPopup() : OfferPage(OfferPageKind::dailyDeals) {}

  void Initial(const std::vector<Offer>& shown);

  std::vector<Offer> offers;
  Ref<UIOfferPrefab> gratOffers, bestOffers;

 protected:
  void OnEnable() override;
};

}  // namespace lumen
