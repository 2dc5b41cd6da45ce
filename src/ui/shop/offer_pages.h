#pragma once

#include <vector>
#include "economy/offer.h"
#include "platform/scene/component.h"

namespace lumen {

class Grid;
class Label;
class UIOfferPrefab;

// A page of the offer carousel. It leaves the carousel when its time is up, also while it is hidden.
class OfferPage : public Component {
 public:
  void Countdown();
  void StopCountdown();
  void Close();

  Ref<Label> timerLbl;
  Ref<Grid> grid;
  int tf = 0;  // Seconds left.

 protected:
  void StartCountdown(const Offer& timed);

 private:
  void ShowTime() const;
};

// One bundle.
class UI3in1OfferPopup : public OfferPage {
 public:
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
  // The first offer's time holds for all.
  void Initial(const std::vector<Offer>& shown);

  std::vector<Offer> offers;
  Ref<UIOfferPrefab> gratOffers, bestOffers;

 protected:
  void OnEnable() override;
};

}  // namespace lumen
