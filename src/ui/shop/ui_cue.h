#pragma once

#include <memory>
#include <string>
#include <vector>
#include "platform/scene/component.h"
#include "session/option.h"
#include "ui/shop/cue_view.h"

namespace lumen {

class Button;
class Grid;
class Label;
class PlayTween;

// The card of one cue, wherever cues are listed. The shop's cards hold copies; the match's hold the player's
// own records. Filling a card can spend money, because an empty cue with automatic recharge fills itself.
class UICue : public Component {
 public:
  // Which action the card offers.
  enum class State { Using, Use, Buy, target, BuyCase, exclusive, none };

  void Init(std::shared_ptr<CueParameters> p, const Ref<Grid>& grid, bool justOwned, bool ofOpponent);
  // For the profile's small card, which has only the name, the icons, `stats` and `showCueListBtn`.
  void InitProfile(const std::shared_ptr<CueParameters>& p);
  void SetState(State state, bool isOpponentsCue);
  void UpdateChargeUI();
  void OnLocalize(Languege lan);
  // Shows the case with its first `count` pieces gone.
  void OpenCases(int count);

  void Buy();
  void Use(bool force);
  void Upgrade();
  void Charge();
  // Does not save; the choice goes out with the next save.
  void ToggleAutoCharge();
  void BuyCase();
  void PlayInTarget();
  // Folds the details out or in.
  void Select();
  void Close();
  // Folds them in and hides them at once, because another card is taking over.
  void CloseDetails();

  bool justIsOwned = false;  // The card stands in a list of owned cues.
  bool isOpen = false;       // The details are folded out.
  bool isOpponentCue = false;
  std::shared_ptr<CueParameters> parameters;

  Ref<PlayTween> tween;  // Forward makes room for the details.
  Ref<Grid> rootGrid;    // The list's.
  Ref<SceneObject> selectBg, openIcon, vipDescriptionRoot;
  Ref<Sprite> icon;
  Ref<Picture> downloadedIcon;
  Ref<Label> nameLbl, typeLbl;
  std::vector<Ref<SceneObject>> engLabels, faLabels;

  Ref<SceneObject> levelupRoot, levelupIconNormal, levelupIconFull;
  Ref<Label> levelTitleLbl, levelProgressLbl;
  Ref<ProgressBar> levelProgress;
  Ref<Sprite> levelProgressStyle;
  std::string levelProgressNormal, levelProgressFull, levelProgressMax;  // Its sprites.

  Ref<SceneObject> lockcaseRoot;
  Ref<Label> lockProgressLbl;
  Ref<ProgressBar> lockProgress;
  std::vector<Ref<Sprite>> caseTextures;  // The four pieces, each with a play-tween.
  Ref<Sprite> caseBg;

  CueStatBars stats, nextStats;
  Color chargedCueInfoColor{0, 1, 0, 1};
  Color DechargedCueInfoColor{1, 1, 1, 1};

  Ref<Grid> rightSideGrid;
  Ref<Button> targetBtn, useBtn, buyBtn, buyCaseBtn, upgradeBtn, showCueListBtn;
  Ref<SceneObject> usingNotice, priceRoot, buyLblRoot;
  Ref<Label> detailsLbl, priceLbl, buyWithMoneyLbl, upgradePrizeLbl;
  Ref<Sprite> priceIcon, upgradePrizeIcon;

  Ref<SceneObject> chargeProgressRoot, lowchargeIcon, autoCharge;
  Ref<ProgressBar> chargeProgress;
  Ref<Label> chargeProgressLbl, chargePriceTitleLbl, rechargePriceLbl;
  Ref<PlayTween> autoChargeToggle;
  Ref<Button> rechargeBtn;
  Ref<Sprite> rechargeIcon;
  std::string coinIcon, moneyIcon;  // Its sprites.

  Ref<SceneObject> detailsRoot, freeChargeOption, coinBackOption, extraXpOption;
  Ref<Label> coinBackValueLbl, extraXpValueLbl, extraTimeLbl;

 private:
  bool IsLocked() const;
  void ShowPrice() const;
  void ShowLevel() const;
  void ShowCase() const;
  void ShowStats() const;
  void ShowCharge() const;
  void ShowPerks() const;
  void ChooseState();
  void HideActions() const;
  void ShowInUse();
  void ShowBuy() const;
  void ShowTarget(bool isOpponentsCue) const;
  void ShowUpgradeOffer() const;
  bool RechargesItself() const;
  void Refill();
};

}  // namespace lumen
