#pragma once

#include <memory>
#include <vector>
#include "ui/shop/cue_view.h"
#include "ui/shop/offer_pages.h"

namespace lumen {

class Particles;
class PlayTween;

// Offers one cue at a level of the player's choice. The offer's item i is the cue at level i, with that
// level's price as its count.
class UICueOfferPopup : public OfferPage {
 public:
  UICueOfferPopup() : OfferPage(OfferPageKind::cue) {}

  void Initial(const Offer& shown);
  void ResetValues();
  // Closes the page when the offer holds no cue.
  void Show();
  void Upgrade();
  void Downgrade();

  Offer offer;
  Ref<Label> priceLbl, levelLbl;
  Ref<SceneObject> upgradeBtn, downgradeBtn;
  // One of each for every level. The bars lie over one another, the lowest level on top.
  std::vector<Color> colors;
  std::vector<CueStatBars> levelBars;
  Ref<PlayTween> upgradeTween;
  Ref<Particles> upgradeParticle;
  Color baseLevelColor{0, 1, 0, 1};
  int currentLevel = 0;
  int baseLevel = 0;  // The lowest level that would be new to the player.
  bool isFullyUpgraded = false;
  std::shared_ptr<CueParameters> offerCue;

 protected:
  void OnEnable() override;

 private:
  // The highest level that the items, the cue and the bars all hold; -1 when there is none.
  int LastLevel() const;
  void FindBaseLevel();
  void ShowLevel();
};

}  // namespace lumen
