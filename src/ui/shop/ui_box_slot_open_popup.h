#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace lumen {

class AudioClip;
class Button;
class Grid;
class Label;
class PlayTween;
class ScrollView;
class Sprite;
class UIBoxesSlotItem;
class UICueSmallDetails;
struct ItemBox;

// Trades cash for hours of a running unlock.
class UIExchangingPopup : public Component {
 public:
  void Init(const std::shared_ptr<ItemBox>& unlocking, const std::string& icon);
  // Adds to the cash that the player means to spend.
  void ModifyTime(int value);
  void Confirm();
  void Close();

  Ref<Label> userCashLbl, timerLbl, counterLbl;
  Ref<Sprite> boxIcon;
  Ref<PlayTween> updateTween;
  std::shared_ptr<ItemBox> box;
  std::int64_t baseTime = 0;  // Seconds left as things stand.
  std::int64_t time = 0;      // And after the exchange.
  int counter = 0;

 private:
  std::int64_t SecondsBought() const;
  bool IsOver() const { return time <= 0 || baseTime <= 0; }
  void OnSecond();
  void UpdateView();
};

// Unlocks or opens the box of a slot.
class UIBoxSlotOpenPopup : public Component {
 public:
  void Open(const std::shared_ptr<ItemBox>& locked, const Ref<UIBoxesSlotItem>& uiItem);
  // Pays the box's price and opens it. A box that has become ready meanwhile costs nothing.
  void FastOpen(std::shared_ptr<ItemBox> hurried, Ref<UIBoxesSlotItem> uiItem);
  void UpdateTimer(float p);
  void ShowBoxRewardsInfo();
  void ShowExchangingPopup();
  void Close();

  Ref<Sprite> icon, maxCountIcon, prizeIcon;
  Ref<Label> titleLbl, maxCountLbl, cuePiceCountLbl, buttonLbl, noticeLbl;
  Ref<Grid> downsideGrid;
  Ref<ScrollView> downsideScroll;  // The lower part's, which holds `downsideGrid`.
  Ref<Button> button;
  Ref<SceneObject> exchangeBtn;
  std::shared_ptr<AudioClip> startOpenSound;
  Ref<UIExchangingPopup> exchangingPopup;
  std::string coinIcon, cashIcon;

  Ref<SceneObject> cueDetailsPopup;
  Ref<Label> cuesListTitleLblEn, cuesListTitleLblFa;
  Ref<SceneObject> cuesListNoticeLblEn, cuesListNoticeLblFa;
  Ref<Grid> cueDetailsPopupGrid;
  Ref<ScrollView> cueDetailsScroll;
  Template<UICueSmallDetails> cuePrefab;
  std::vector<Ref<UICueSmallDetails>> generatedCues;

  std::shared_ptr<ItemBox> box;

 private:
  void ShowLargestRewards();
  void OfferToHurry(const Ref<UIBoxesSlotItem>& uiItem);
  void OfferToJumpTheQueue(const Ref<UIBoxesSlotItem>& uiItem);
  void OfferFastOpen(const std::string& caption, const Ref<UIBoxesSlotItem>& uiItem);
  void OfferUnlock(const Ref<UIBoxesSlotItem>& uiItem);
  void StartUnlock(const Ref<UIBoxesSlotItem>& uiItem);
  // Once the choices have changed: the row at once, its scroll a moment later, when the row has its size.
  void LayOutChoices();
  void GenerateUnlocksCueList();

  RoutineHandle until;  // Waits for another box's unlock to end.
};

}  // namespace lumen
