#pragma once

#include <vector>
#include "economy/offer.h"
#include "platform/scene/component.h"

namespace lumen {

class OfferPage;
class UI3in1OfferPopup;
class UICueOfferPopup;
class UIDailydeadOfferPopup;

// The carousel of the backend's offers, with one page for each kind.
class UIOfferPopup : public Component {
 public:
  void Initial(const std::vector<Offer>& received);
  void Show();
  void NextOffer() { Turn(1); }
  void PrevOffer() { Turn(-1); }
  // Takes the page out of the carousel.
  void CloseOffer(const Ref<OfferPage>& page);
  void Close();

  Ref<SceneObject> nextBtn, prevBtn;
  Ref<UI3in1OfferPopup> threeIn1Popup;
  Ref<UIDailydeadOfferPopup> dailyDealPopup;
  Ref<UICueOfferPopup> helldragonPopup;
  std::vector<Ref<OfferPage>> activeOffers;
  Ref<OfferPage> currentOffer;
  bool haveOffer = false;
  std::vector<Offer> offers, dailydealOffers;

 private:
  void Clear();
  void Add(const Offer& offer);
  void Include(const Ref<OfferPage>& page);
  void Turn(int step);
  void ShowPage(const Ref<OfferPage>& page);
  void ShowArrows(bool shown) const;
  void Withdraw();
};

}  // namespace lumen
