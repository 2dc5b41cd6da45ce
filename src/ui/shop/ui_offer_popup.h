#pragma once

#include "economy/offers_on_show.h"
#include "platform/scene/component.h"

namespace lumen {

class OfferPage;
class UI3in1OfferPopup;
class UICueOfferPopup;
class UIDailydeadOfferPopup;

// The carousel of the offers on show, which the shop keeps, with one page for each kind.
class UIOfferPopup : public Component {
 public:
  // Takes the offers on show onto the pages; an open carousel starts again from its first page.
  void ShowOffers();
  // The seconds left on each page.
  void ShowTimes() const;
  // The page has left the carousel.
  void Withdrawn(OfferPageKind kind);
  void Show();
  void NextOffer() { Turn(1); }
  void PrevOffer() { Turn(-1); }
  void Close();

  Ref<SceneObject> nextBtn, prevBtn;
  Ref<UI3in1OfferPopup> threeIn1Popup;
  Ref<UIDailydeadOfferPopup> dailyDealPopup;
  Ref<UICueOfferPopup> helldragonPopup;
  Ref<OfferPage> currentOffer;

 private:
  Ref<OfferPage> PageOf(OfferPageKind kind) const;
  void Turn(int step);
  void ShowPage(const Ref<OfferPage>& page);
  void ShowArrows(bool shown) const;
};

}  // namespace lumen
