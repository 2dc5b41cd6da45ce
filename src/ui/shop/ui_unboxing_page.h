#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/shop_item.h"
#include "platform/scene/scene.h"
#include "ui/shop/cue_view.h"

namespace lumen {

class Grid;
class Label;
class PlayTween;
class Sprite;
class TweenPosition;
class UILabelCounter;
class UITweenProgress;
class Widget;
struct ItemBox;

// One item of a box, as a card.
class UIUnboxingBigCardItem : public Component {
 public:
  void Init(const ShopItem& item);

  Ref<Label> countLbl, cueUnlockCaseCountLbl, cueNameLbl;
  Ref<Sprite> icon, cueIcon;
  Ref<SceneObject> cueRoot;
  Ref<Widget> bg;
};

// The cue as it was before it received that many pieces.
std::shared_ptr<CueParameters> CueBeforePieces(const CueParameters& cue, int pieces);

// Reveals the items of an opened box, one for each tap. They have been granted already, so nothing here
// changes the profile.
class UIUnboxingPage : public Component {
 public:
  using CuePtr = std::shared_ptr<CueParameters>;

  void Initial(const std::shared_ptr<ItemBox>& opened, std::function<void()> done);
  // The next item, then all items together, then the way back. Cancels what the last step left pending.
  void OpenNextItem();
  // Shows how far pieces have moved a cue's lock or level.
  void ShowUnlocCase(const CuePtr& newData, const CuePtr& oldData);
  // Takes the unlocked pieces off the case, one after another.
  Routine OpenCase(CuePtr newData, CuePtr oldData, std::function<void()> onOpen);
  void Close();

  std::shared_ptr<ItemBox> box;
  ShopItem item;
  int stepCounter = 0;  // The items still in the box; -1 while the result shows.

  Ref<PlayTween> tween1;  // Shows the number of cards left.
  Ref<PlayTween> tween2;  // Bursts the box open.
  Ref<PlayTween> tween3;  // Brings the box in.
  Ref<PlayTween> tween4;  // Lifts the first card out.
  Ref<PlayTween> tween5;  // Changes the card for the next.
  Ref<PlayTween> tween6;  // Takes the box away.
  Ref<Sprite> boxUpPart, boxDownPart, boxBackPart, boxGlowPart;
  Ref<Label> smallcardCountLbl;
  Ref<TweenPosition> floatingHead;
  Ref<UIUnboxingBigCardItem> floatingBigCard;
  Ref<SceneObject> resultTitleLbl;
  Ref<Grid> resultGrid;
  Template<UIUnboxingBigCardItem> resultCardPrefab;  // With a play-tween.
  Ref<PlayTween> coinRewardNotice, spinRewardNotice, scatchRewardNotice, cueCaseRewardNotice;
  Ref<UILabelCounter> coinCountLbl, spinCountLbl, scatchCountLbl;

  // The panel for cue pieces. The cue's icon and each piece of its case have a play-tween.
  Ref<Sprite> cueIcon, cueCaseBg, levelProgressStyle;
  std::vector<Ref<Sprite>> caseTextures;
  Ref<Label> cueTypelbl, cueNamelbl, cueLevelLbl, cueUpgradeLbl;
  Ref<PlayTween> unlockProgreesTween, extraCoinTween;
  Ref<SceneObject> lockIcon, levelupIconNormal, levelupIconFull;
  std::string levelProgressNormal, levelProgressFull;
  Ref<UITweenProgress> levelProgress;
  CueStatBars stats;
  Ref<UILabelCounter> extraCoinLbl;

 private:
  void DressBox();
  void RestartNotices();
  void RevealItem(bool isFirst);
  Routine PlayRevealSounds();
  void ShowNotice();
  void ShowResult();
  void Finish();

  void ShowPieces();
  Routine CountExtraCoins(int pieces);
  void ShowCase(const CueParameters& cue);
  void ShowLevel(const CueParameters& cue);
  void ShowLevelState(bool isOpen, bool isFull);
  void MoveLevelBar(const CuePtr& newData, const CueParameters& oldData);
  void MoveLockBar(const CuePtr& newData, const CuePtr& oldData);
  void AnnounceUpgrade(const CueParameters& cue);

  std::function<void()> onDone;
  RoutineHandle c_wait2;  // The pending move of the bar.
};

}  // namespace lumen
