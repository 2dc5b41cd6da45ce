#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/scene/scene.h"

namespace lumen {

class AudioClip;
class Grid;
class Label;
class Sprite;
class TweenPosition;
class Widget;
struct ItemBox;

// One place for a box that unlocks over time.
class UIBoxesSlotItem : public Component {
 public:
  // `animationSyncFactor` is the phase at which the unlock indicator bobs.
  void Init(std::shared_ptr<ItemBox> shown, float animationSyncFactor, float delta);
  // A tap. Without `force` it is ignored while another box is being opened.
  void Open(bool force);
  void Clear();
  bool IsEmpty() const;
  bool Shows(const ItemBox& other) const;

  std::shared_ptr<ItemBox> box;  // Nameless while the slot is empty.
  Color normalColor{}, activeColor{}, readyColor{};
  Ref<Widget> fg;
  Ref<SceneObject> emptyNotice;
  Ref<Sprite> icon;
  Ref<Label> timerLbl, noticeLbl, fastOpenPrizeLbl;
  Ref<TweenPosition> unlockIndicator;
  std::shared_ptr<AudioClip> openingSound;
  std::string openTitleEn = "Open";
  std::string openTitleFa = "آماده";

 private:
  std::string Notice() const;
  void ShowTimeLeft(float seconds);
  void FollowUnlock();
  void ForgetBox();
};

// The main menu's row of box slots.
class UIBoxesSlots : public Component {
 public:
  void Initial(int minSlotSize);
  // The phase of the slots that bob already.
  float GetSyncAnimateTime() const;
  Ref<UIBoxesSlotItem> FindFirstEmpty() const;
  bool Shows(const ItemBox& box) const;
  void Remove(const std::shared_ptr<ItemBox>& box);
  void Clear();

  Template<UIBoxesSlotItem> slotPrefab;
  Ref<Grid> gridRoot;
  std::vector<Ref<UIBoxesSlotItem>> slots;

 protected:
  void OnEnable() override;
};

}  // namespace lumen
