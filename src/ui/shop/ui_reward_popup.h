#pragma once

#include <vector>

#include "economy/reward.h"
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class Label;
class ScrollView;
class Sprite;

// The row of one reward from the backend.
class UIRewardItem : public Component {
 public:
  void Init(const Reward& shown);

  Reward reward;
  Ref<Label> titleLbl, dateLbl, rankLbl, countLbl;
  std::vector<Ref<SceneObject>> placesIcon;  // From the first place on.
  Ref<SceneObject> coinIcon, cashIcon, scratchIcon, spinIcon;
  Ref<Sprite> boxIcon;

 private:
  void ShowKind();
};

// Lists the rewards collected from the backend.
class UIRewardPopup : public Component {
 public:
  void Show(const std::vector<Reward>& rewards);
  void Close();

  Template<UIRewardItem> itemPrefab;
  Ref<Grid> grid;
  Ref<ScrollView> scroll;
  std::vector<Ref<UIRewardItem>> generated;
};

}  // namespace lumen
