#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/mission.h"
#include "economy/reward.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "profile/timer.h"

namespace lumen {

class UIFreeRewards;
class UIMissionPrefab;

// Everything that the player gets without paying: daily coins and cash, coins for videos, the backend's
// rewards and the daily missions. Its object stays active.
class FreeRewards : public Component {
 public:
  using Callback = std::function<void()>;

  static inline Ref<FreeRewards> instance;

  // After each login.
  void Initial();
  void CollectOnlineRewards();

  // The number on the badge of the menu's gift button.
  int NewCount() const { return newCount_; }
  void SetNewCount(int count);
  // Shows each daily gift as ready or counting down, for a page that opens.
  void ShowGifts(UIFreeRewards& page) const;

  // ---- Daily gifts and videos. A daily gift whose countdown runs is not paid. ----

  void InitialDailyCoinTimer();
  void InitialDailyCashTimer();
  void CollectDailyFreeCoin();
  void CollectDailyCash();
  // A video for coins, and one for the daily cash.
  void ShowAd();
  void ShowExpensiveAd();

  // ---- Missions ----

  // Resumes or starts the countdown to the refill, while a place is free.
  void InitMissionDailyTimer();
  void CreateAndFillMission(bool save);
  // Draws one without adding it. Null when the catalogue has none left.
  std::shared_ptr<Mission> CreateNewMission();
  void AddMission(MissionCondition condition);
  // `target` is only logged.
  void UpdateMission(MissionCondition type, int earned, int targetlevel = 0, const std::string& target = "");
  // These two wait for a save. Unless it succeeds, the mission stays and the callback does not run.
  void CollectReward(std::shared_ptr<Mission> mission, Callback onCollect);
  void SkipMission(Ref<UIMissionPrefab> row, Callback onRemoved = {});

  // The missions skipped since the last refill; stored on the device.
  static int SkipedCount();
  static void SetSkipedCount(int count);

  std::vector<Reward> rewards;  // Of the last collection.
  std::shared_ptr<Timer> dailyMissionTimer = std::make_shared<Timer>();
  std::shared_ptr<Timer> dailyCoinTimer = std::make_shared<Timer>();
  std::shared_ptr<Timer> dailyCashTimer = std::make_shared<Timer>();
  bool collectInProgress = false;

 protected:
  void OnCreate() override { instance = this; }
  void OnStart() override;

 private:
  // What tells the daily coin from the daily cash.
  struct DailyGift;
  static const DailyGift kDailyCoin, kDailyCash;

  // `confirmed`: the ids that the claim confirmed.
  void GrantOnlineRewards(const std::string& reply, const std::vector<std::int64_t>& confirmed);
  void FinishClaim();
  void RestoreGift(const DailyGift& gift);
  // False while the gift's countdown runs.
  bool ClaimGift(const DailyGift& gift);
  void BindGiftTimer(const DailyGift& gift);
  void StartGiftTimer(const DailyGift& gift);
  void ShowGift(const DailyGift& gift, bool isReady, std::int64_t seconds);
  void OnGiftReady(const DailyGift& gift);

  void InitialMissions();
  void BindMissionTimer();
  void OnMissionTimerTick();
  void OnMissionTimerDone();
  void OnMissionProgressSaved(const Mission& mission);
  void ReplaceMission(UIMissionPrefab& row, const Callback& onRemoved);

  int newCount_ = 0;
  bool dailyCoinReady_ = false, dailyCashReady_ = false;
  bool skipInProgress_ = false;
  bool isClaiming_ = false, claimAgain_ = false;
  RoutineHandle claimRequest_, claimGrant_;
  // The online rewards credited since the login whose save the backend has not acknowledged yet.
  std::vector<std::int64_t> unsavedCredits_;
};

}  // namespace lumen
