#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"

namespace lumen {

class Grid;
class Label;
class ProgressBar;
class ScrollView;
class Sprite;
struct Achievement;

// One achievement on the page, with how far the player has come.
class UIAchievementPrefab : public Component {
 public:
  void Init(const std::shared_ptr<Achievement>& shown);

  std::shared_ptr<Achievement> achievement;
  Ref<Sprite> icon;
  Ref<Label> nameLbl, titleLbl, nameLblFa, titleLblFa, progressLbl;
  Ref<ProgressBar> progress;
  Ref<SceneObject> completeIcon;
};

// The page that lists the active achievements.
class UIAchievements : public Component {
 public:
  using AchievementList = std::vector<std::shared_ptr<Achievement>>;

  void Show();
  void Initial(const AchievementList& achievements);
  void Generate(const AchievementList& list);
  void Close();

  Ref<Label> completedCountLbl;
  Ref<SceneObject> titleEn, titleFa;
  Template<UIAchievementPrefab> prefab;
  Ref<Grid> grid;
  Ref<ScrollView> scroll;
  std::vector<Ref<UIAchievementPrefab>> generated;
};

}  // namespace lumen
