#pragma once

#include <map>
#include <vector>

#include "economy/item_kinds.h"
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class Label;
class ScrollView;
class UICueSmallDetails;
struct BoxBase;

// What a box may hold.
class UIBoxRewardsPopup : public Component {
 public:
  // The most that the box gives of one kind.
  struct RewardRow {
    Ref<SceneObject> root, titleEn, titleFa;
    Ref<Label> countLbl;
  };

  void Show(const BoxBase& boxBase);
  void Close();

  Ref<SceneObject> titleEn, titleFa, cuesTitleEn, cuesTitleFa, noCueRewardTitleEn, noCueRewardTitleFa;
  std::map<Itemtype, RewardRow> rows;  // Kinds without a row are not shown.
  Ref<ScrollView> rewardsScroll, cuesScroll;
  Ref<Grid> rewardsGrid, cuesGrid;
  Template<UICueSmallDetails> cuePrefab;
  std::vector<Ref<UICueSmallDetails>> generatedCues;
};

}  // namespace lumen
