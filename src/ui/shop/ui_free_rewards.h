#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/scene.h"

namespace lumen {

class Button;
class Grid;
class Label;
class ScrollView;
class Sprite;
class UITweenProgress;
struct Mission;

// The row of one mission, or of the countdown to the next ones.
class UIMissionPrefab : public Component {
 public:
  void Init(const std::shared_ptr<Mission>& shown);
  void OnReady();
  void OnUpdate();
  void Collect();
  void Skip();

  std::shared_ptr<Mission> mission;
  Ref<Sprite> icon, rewardIcon, boxIcon;
  Ref<Label> titleLbl, timerLbl, rewardCountLbl;
  Ref<UITweenProgress> progress;
  Ref<Button> ShortcutBtn, collectBtn, skipBtn;

 private:
  void ShowPrize();
  void TakeShortcut();
};

// The page of daily rewards and missions. It only shows what `FreeRewards` tells it, and reads it all again
// whenever it opens.
class UIFreeRewards : public Component {
 public:
  void Show();
  void Close();

  void InitialMissions(const std::vector<std::shared_ptr<Mission>>& missions);
  // Hides the mission's row and takes it off `generatedMissions`.
  void RemoveMission(const std::shared_ptr<Mission>& mission);
  // At the limit, disables the rows' skip buttons for the rest of the session.
  void CheckSkipCount();

  void SetDailyCoinState(bool active, std::int64_t seconds);
  void SetDailyCashState(bool active, std::int64_t seconds);
  void ShowAdCoinParticle();
  void ShowDailyCoinParticle();
  void ShowAdCashParticle();

  Ref<SceneObject> dailyCoinActiveBtn, dailyCoinInactiveBtn, dailyCashActiveBtn, dailyCashInactiveBtn;
  Ref<Label> dailyCoinCountLbl, dailyCoinTimerLbl, dailyCashCountLbl, dailyCashTimerLbl, adCoinCountLbl;
  Ref<SceneObject> adCoinParticle, adCashParticle, dailyCoinParticle;
  Template<UIMissionPrefab> missionPrefab;
  Ref<UIMissionPrefab> timerRow;
  Ref<ScrollView> missionsScroll;
  Ref<Grid> missionsGrid;
  std::vector<Ref<UIMissionPrefab>> generatedMissions;

 private:
  void LayOutRows();
};

}  // namespace lumen
