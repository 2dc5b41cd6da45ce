/*
 * Runs the page of free rewards: a row for each held mission, and the daily and ad gifts. Show
 * resets the count of new rewards, has FreeRewards set the gifts, and then fills the rows. A row
 * hooks itself into its mission's callbacks, so progress reaches it without the page. Collecting
 * goes from the row to FreeRewards and comes back through RemoveMission, which drops the row and
 * lays out the rest.
 */
#include "ui/shop/ui_free_rewards.h"

#include <algorithm>

#include "config/config.h"
#include "economy/free_rewards.h"
#include "economy/timer_notice.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/utils.h"
#include "servicelib/widget_extensions.h"
#include "ui/optional_parts.h"
#include "ui/shop/box_view.h"
#include "ui/shop/card_pool.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

using Prize = Mission::Reward::Prize;

constexpr float kScrollDelay = 0.01f;

const std::vector<std::shared_ptr<Mission>>& HeldMissions() {
  return GameManager::instance->profile->data.missions;
}

// Only the first prize gives the text. With coins first and a box second it is the coin count,
// though ShowPrize shows the box icon as well.
std::string PrizeText(const Mission& mission) {
  if (mission.prizes.empty()) return "";
  const Prize& first = mission.prizes.front();
  return first.type == Itemtype::box ? BoxTitle(mission.target, first.boxType)
                                     : Velora::Utils::SimpleNumber(first.count);
}

void GoWhereItIsEarned(const Mission& mission) {
  using enum MissionCondition;
  UIManager& ui = *UIManager::instance;
  switch (mission.condition) {
    case playGame:
    case winCoin:
    case puttBallInRow:
    case putBall:
    case putBallOnBreak:
    case winGame:
    case winGameInRow:
      return ui.GoToLastPlayableEightMode();
    case playGameInTarget:
    case putBallInTarget:
    case winGameInTarget:
      return ui.GoToTargetMode(mission.target.value_or(""), UIState::mode_1v1);
    case playTournomentInTarget:
      return ui.GoToTargetMode(mission.target.value_or(""), UIState::mode_tournoment);
    case playGameInTournament:
    case winTournoment:
    case putBallInTournament:
      return ui.GoToLastPlayableTournamentMode();
    case putBallIn9Ball:
    case winGameIn9Ball:
      return ui.GoToLastPlayableNineMode();
    case UpgradeACue:
      return ui.GoTo(Shortcut::cues);
    default:
      // Other conditions lead nowhere, yet TakeShortcut still closes the page.
      return;
  }
}

// The amount goes with the ready button and the countdown with the waiting one, so exactly one
// pair is on. The countdown's text is set either way, but is hidden while the gift is ready.
void ShowGift(bool isReady, std::int64_t seconds, SceneObject& ready, SceneObject& waiting, Label& amount,
              Label& countdown) {
  ready.SetActive(isReady);
  amount.object().SetActive(isReady);
  waiting.SetActive(!isReady);
  countdown.object().SetActive(!isReady);
  countdown.SetText(Clock::TimeFromSeconds(static_cast<float>(seconds), true, true, true));
}

void Replay(SceneObject& effect) {
  // Turning on an effect that is already on would change nothing, so it goes off first to start
  // afresh.
  effect.SetActive(false);
  effect.SetActive(true);
}

}  // namespace

void UIMissionPrefab::Init(const std::shared_ptr<Mission>& shown) {
  object().SetActive(true);
  mission = shown;
  // A mission has one slot for each callback, so the row initialised last with it gets the calls.
  mission->onReady = WhileAlive(this, [this] { OnReady(); });
  mission->onUpdate = WhileAlive(this, [this] { OnUpdate(); });
  icon->SetSpriteName(mission->icon.value_or(""));
  titleLbl->SetText(mission->name.value_or(""));
  ShowPrize();
  OnUpdate();

  Activate(ShortcutBtn, true);
  ShortcutBtn->SetCaption(mission->condition == MissionCondition::UpgradeACue
                              ? InPlayersLanguage("Cues", "چوب‌ها")
                              : InPlayersLanguage("Play", "بازی"));
  ShortcutBtn->onClick.Set([this] { TakeShortcut(); });
  // A reused row may still have its collect button on from an earlier mission.
  Deactivate(collectBtn);
  // The mission may have become ready before this row hooked in, so readiness is asked for once
  // here; otherwise the shortcut would stay in place of the collect button.
  if (mission->CanCollect()) OnReady();
}

void UIMissionPrefab::ShowPrize() {
  const std::vector<Prize>& prizes = mission->prizes;
  rewardCountLbl->SetText(PrizeText(*mission));
  Activate(rewardIcon, std::ranges::any_of(prizes, [](const Prize& prize) {
             return prize.type == Itemtype::coin || prize.type == Itemtype::cash;
           }));
  rewardIcon->SetSpriteName(prizes.empty() ? ""
                                           : GameManager::Config().GetCurrencyIcon(EnumName(prizes[0].type)));

  const auto box = std::ranges::find(prizes, Itemtype::box, &Prize::type);
  Activate(boxIcon, box != prizes.end());
  boxIcon->SetSpriteName(box == prizes.end() ? "" : BoxDefinition(box->boxName, box->boxType).icon);
}

void UIMissionPrefab::OnReady() {
  Activate(collectBtn, true);
  Deactivate(ShortcutBtn);
}

void UIMissionPrefab::OnUpdate() {
  // Keeps the bar within its range: 12 earned of 10 shows as 10, and a negative amount as 0.
  const std::int64_t earned = std::max<std::int64_t>(0, std::min(mission->earned, mission->count));
  progress->SetDefaultValue(static_cast<float>(earned), static_cast<float>(mission->count));
}

void UIMissionPrefab::TakeShortcut() {
  GoWhereItIsEarned(*mission);
  UIManager::instance->freeRewards->Close();
}

void UIMissionPrefab::Collect() {
  // The callback holds the mission and not the row, since the row may show another mission by the
  // time the reward is granted.
  FreeRewards::instance->CollectReward(
      mission, [collected = mission] { UIManager::instance->freeRewards->RemoveMission(collected); });
}

void UIMissionPrefab::Skip() { FreeRewards::instance->SkipMission(this); }

void UIFreeRewards::Show() {
  FreeRewards::instance->SetNewCount(0);
  FreeRewards::instance->ShowGifts(*this);
  // The effects go off before the page goes on, so one left active from the last visit does not
  // play again.
  Deactivate(adCoinParticle, adCashParticle, dailyCoinParticle);
  const Config& config = GameManager::Config();
  adCoinCountLbl->SetText(std::to_string(config.coinAdBaseReward) + " coins!");
  dailyCoinCountLbl->SetText(std::to_string(config.dailyCoin) + " coins!");
  dailyCashCountLbl->SetText(std::to_string(config.dailyCash) + " cash!");
  object().SetActive(true);
  InitialMissions(HeldMissions());
}

void UIFreeRewards::Close() { object().SetActive(false); }

void UIFreeRewards::InitialMissions(const std::vector<std::shared_ptr<Mission>>& missions) {
  FillCards(generatedMissions, missionPrefab, *missionsGrid, missions,
            [](UIMissionPrefab& row, const std::shared_ptr<Mission>& mission) { row.Init(mission); });
  LayOutRows();
  CheckSkipCount();
  timerRow->timerLbl->SetText(CountdownText(*FreeRewards::instance->dailyMissionTimer));
}

// The held missions decide whether a place is free, not the rows: a skipped row is about to return.
void UIFreeRewards::LayOutRows() {
  // With a limit of 3, two held missions show the timer row and three hide it.
  Activate(timerRow, std::ssize(HeldMissions()) < GameManager::Config().dailyMissionsLimit);
  // The number of children lies past the last index, which asks for the place below the missions.
  // This has to precede Reposition, which lays the rows out.
  timerRow->object().SetSiblingIndex(static_cast<int>(missionsGrid->object().Children().size()));
  missionsGrid->Reposition();
  ResetScrollAfter(kScrollDelay, missionsScroll);
}

// LayOutRows counts the held missions, so the mission must have left the profile before this call
// for its place to show as free.
void UIFreeRewards::RemoveMission(const std::shared_ptr<Mission>& mission) {
  const auto row = std::ranges::find_if(generatedMissions, [&](const Ref<UIMissionPrefab>& shown) {
    // Spare rows of the pool keep their old mission, so inactive ones are passed over. Missions
    // are compared by value, not by pointer.
    return shown->object().IsActive() && *shown->mission == *mission;
  });
  if (row == generatedMissions.end()) return;
  // Erasing drops only the page's reference, so the row must be hidden first or it would stay on
  // screen.
  Deactivate(*row);
  generatedMissions.erase(row);
  LayOutRows();
}

// Hides the skip buttons once the limit is reached and never turns them back on. It runs after the
// rows are filled, so that new rows are covered too.
void UIFreeRewards::CheckSkipCount() {
  if (FreeRewards::SkipedCount() < GameManager::Config().missionsSkipLimit) return;
  for (const auto& row : generatedMissions) WidgetExtensions::SetActive(row->skipBtn, false);
}

void UIFreeRewards::SetDailyCoinState(bool active, std::int64_t seconds) {
  ShowGift(active, seconds, *dailyCoinActiveBtn, *dailyCoinInactiveBtn, *dailyCoinCountLbl,
           *dailyCoinTimerLbl);
}

void UIFreeRewards::SetDailyCashState(bool active, std::int64_t seconds) {
  ShowGift(active, seconds, *dailyCashActiveBtn, *dailyCashInactiveBtn, *dailyCashCountLbl,
           *dailyCashTimerLbl);
}

void UIFreeRewards::ShowAdCoinParticle() { Replay(*adCoinParticle); }

void UIFreeRewards::ShowDailyCoinParticle() { Replay(*dailyCoinParticle); }

void UIFreeRewards::ShowAdCashParticle() { Replay(*adCashParticle); }

}  // namespace lumen
