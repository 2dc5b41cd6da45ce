#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

class Grid;
class Label;
struct Mission;

// The row of one mission, or of the countdown to the next ones.
class UIMissionPrefab : public Component {
 public:
  void Init(const std::shared_ptr<Mission>& shown);

  std::shared_ptr<Mission> mission;
  Ref<Label> timerLbl;
};

// The page of daily rewards and missions.
class UIFreeRewards : public Component {
 public:
  void Show();
  void Close();

  void InitialMissions(const std::vector<std::shared_ptr<Mission>>& missions);
  void RemoveMission(const std::shared_ptr<Mission>& mission);
  void CheckSkipCount();
  void SetDailyCoinState(bool active, std::int64_t seconds);
  void SetDailyCashState(bool active, std::int64_t seconds);
  void ShowAdCoinParticle();
  void ShowDailyCoinParticle();
  void ShowAdCashParticle();

  Ref<Label> dailyCoinTimerLbl, dailyCashTimerLbl;
  Ref<SceneObject> newIcon;  // The badge on the menu.
  Ref<Label> newIconLbl;
  Ref<UIMissionPrefab> timerRow;
  Ref<Grid> missionsGrid;
  std::vector<Ref<UIMissionPrefab>> generatedMissions;
};

}  // namespace lumen
