// The daily missions: drawing them, counting their progress, collecting and skipping them.

#include <algorithm>

#include "config/config.h"
#include "device/audio_manager.h"
#include "economy/amounts.h"
#include "economy/boxes_manager.h"
#include "economy/free_rewards.h"
#include "economy/shop.h"
#include "economy/timer_notice.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/math/scalar.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "table/player_controller.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_free_rewards.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using MissionPtr = std::shared_ptr<Mission>;
using MissionList = std::vector<MissionPtr>;
using Prize = Mission::Reward::Prize;

// The profile's timer is started and looked up under this name, so both uses must keep the same
// text.
constexpr const char* kTimerName = "daily_mission";
constexpr std::string_view kSkipCountKey = "skipedCount";
// A winCoin goal of 2000 therefore pays 2000 / 20 = 100.
constexpr float kCoinsWonPerPrizeCoin = 20;
constexpr TimerNotice kRefillNotice{.titleEn = "Daily Missions is ready!",
                                    .messageEn = "Daily missions with free rewards is available now",
                                    .titleFa = "ماموریت های جدید داریم! ",
                                    .messageFa = "ماموریت های جدید با جوایز رایگان آماده است "};

// The page lays out the held missions and the countdown whenever it opens, so a page that was never built
// need not be told.
const Ref<UIFreeRewards>& Page() { return UIManager::instance->freeRewards.Built(); }
// This is the profile's own list, not a copy: a change here alters the profile at once but is
// stored only by the next save.
MissionList& Held() { return SignedInProfile().data.missions; }
bool HasFreePlace() { return std::ssize(Held()) < GameManager::Config().dailyMissionsLimit; }

// The condition serves as the key of a mission. If several entries share it, the first in the list
// is returned.
MissionPtr Find(const MissionList& missions, MissionCondition condition) {
  const auto found = std::ranges::find(missions, condition, &Mission::condition);
  return found == missions.end() ? nullptr : *found;
}

// Takes a copy, since a row may bind the mission anew.
void Notify(std::function<void()> listener) {
  // Calling an empty std::function throws, and a mission that no row has bound has empty
  // callbacks.
  if (listener) listener();
}

// Looks through every tier, not only the one this player would get, because the tier is chosen
// later in SetPrizes.
bool PaysBox(const Mission& mission) {
  return std::ranges::any_of(mission.rewardBases, [](const Mission::Reward& tier) {
    return std::ranges::count(tier.prizes, Itemtype::box, &Prize::type) > 0;
  });
}

// Copies of the catalogue's missions that can join `held`: one for each condition, and at most one that pays
// a box.
MissionList DrawPool(const MissionList& held) {
  MissionList open, withBox, pool;
  // Copies are taken because Prepare later rewrites the name, goal and prizes, which must stay
  // untouched in the catalogue.
  for (const MissionPtr& mission : GameManager::Config().missions) {
    if (mission->active && !Find(held, mission->condition)) open.push_back(mission->Copy());
  }
  // Keeps the first box-paying mission of each condition, in catalogue order.
  for (const MissionPtr& mission : open) {
    if (PaysBox(*mission) && !Find(withBox, mission->condition)) withBox.push_back(mission);
  }
  // A condition that has a box-paying mission is left out here altogether, even for its entries
  // without a box. With box missions for A and B and two plain ones for C, the pool becomes the
  // first C plus either A or B.
  for (const MissionPtr& mission : open) {
    if (!Find(withBox, mission->condition) && !Find(pool, mission->condition)) pool.push_back(mission);
  }
  if (!withBox.empty()) pool.push_back(withBox[Utils::RandomList(static_cast<int>(withBox.size())).front()]);
  return pool;
}

// A winCoin goal follows the balance instead of chance: twice the coins, held between min and max.
// With 3000 coins and a range of 1000 to 5000, 6000 is cut to 5000 before it is simplified.
int DrawGoal(const Mission& mission) {
  if (mission.condition != MissionCondition::winCoin) return Random::Range(mission.min, mission.max);
  const float coins = Clamp(2 * static_cast<float>(SignedInProfile().coin), static_cast<float>(mission.min),
                            static_cast<float>(mission.max));
  return Utils::Simplify(TruncateAmount(coins), 1);
}

// Turns a copy of a catalogue entry into a mission for this player.
void Prepare(Mission& mission) {
  // The order matters. The goal must be set before SetPrizes, which derives the prize counts from
  // it, and before the title, which prints it. Without a playable mode the catalogue's target and
  // level stay, and {1} becomes empty text.
  const auto mode = GameManager::Config().GetLastPlayableMode(mission.rule, mission.mode);
  if (mode) {
    mission.target = mode->name;
    mission.minTargetlevel = mode->availableAtLevel;
  }
  mission.count = DrawGoal(mission);
  mission.SetPrizes();
  const std::string title = ReplaceAll(mission.name.value_or(""), "{0}", Utils::SimpleNumber(mission.count));
  mission.name = ReplaceAll(title, "{1}", mode ? mode->name.value_or("") : "");
}

// Null when the pool is empty.
MissionPtr DrawFrom(MissionList& pool) {
  if (pool.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound. Holding the pointer by value keeps the
  // mission alive once it is erased from the pool.
  const MissionPtr mission = pool[Random::Range(0, static_cast<int>(pool.size()))];
  std::erase(pool, mission);
  Prepare(*mission);
  return mission;
}

// A mission with a target counts on its own mode's level and on higher ones: with minTargetlevel
// 5, a report from level 7 counts and one from level 4 does not.
bool CountsAtLevel(const Mission& mission, int level) {
  switch (mission.condition) {
    case MissionCondition::playGameInTarget:
    case MissionCondition::playTournomentInTarget:
    case MissionCondition::putBallInTarget:
    case MissionCondition::winGameInTarget:
      return level >= mission.minTargetlevel;
    case MissionCondition::playGame:
      return std::ranges::any_of(GameManager::Config().modes, [level](const auto& mode) {
        return mode->mode == GameMode::normal && mode->rule == GameRules::eight &&
               mode->availableAtLevel > level;
      });
    default:
      return true;
  }
}

// Balls in a row must reach the goal in a single report: with a goal of 4, a report of 3 is
// dropped and one of 4 completes the mission. For games won in a row a report of 0 means the
// streak broke and clears the progress. Other reports add up.
void Advance(Mission& mission, int earned) {
  if (mission.condition == MissionCondition::puttBallInRow && earned < mission.count) return;
  const bool isStreakBroken = mission.condition == MissionCondition::winGameInRow && earned == 0;
  mission.earned = isStreakBroken ? 0 : mission.earned + earned;
}

// Runs when a mission is completed. The running counters live outside the mission, so without this
// the amount that completed it would still stand in them for a later mission with the same
// condition.
void ClearMatchCounter(MissionCondition condition) {
  switch (condition) {
    case MissionCondition::winGameInRow:
      return GameManager::SetWinGameInRow(0);
    case MissionCondition::puttBallInRow:
      GameManager::instance->controller->PotBallInRow = 0;
      return PlayerController::SetPotBallInRowTemp(0);
    case MissionCondition::putBallInTarget:
    case MissionCondition::putBall:
    case MissionCondition::putBallInTournament:
    case MissionCondition::putBallOnBreak:
    case MissionCondition::putBallIn9Ball:
      return PlayerController::SetPotedBall(0);
    default:
      return;
  }
}

// The box name has priority and the box type is the fallback. Gives nothing when the mode is
// unknown or has no box that matches either.
std::optional<BoxBase> PrizeBoxOf(const std::string& modeName, const Prize& prize) {
  const auto mode = GameManager::Config().GetModeByName(modeName);
  if (!mode) return std::nullopt;
  const std::vector<BoxBase>& bases = mode->boxPrizes;
  auto found = std::ranges::find_if(bases, [&](const BoxBase& base) { return base.name == prize.boxName; });
  if (found == bases.end()) found = std::ranges::find(bases, prize.boxType, &BoxBase::type);
  return found == bases.end() ? std::nullopt : std::optional(*found);
}

// The page closes only when a box was really created, so it stays open if CreateBox gives none.
void OpenPrizeBox(const std::string& modeName, const Prize& prize) {
  BoxesManager& boxes = *Shop::instance->BoxesManager;
  const auto box = boxes.CreateBox(PrizeBoxOf(modeName, prize), modeName, ReceiveType::missions, false);
  if (!box) return;
  boxes.Open(box);
  Tell(Page(), &UIFreeRewards::Close);
}

// Boxes are looked up in the mission's target mode; other prizes go to the shop in the count that
// SetPrizes worked out.
void GrantPrizes(const Mission& mission) {
  for (const Prize& prize : mission.prizes) {
    if (prize.type == Itemtype::box) {
      OpenPrizeBox(mission.target.value_or(""), prize);
    } else {
      Shop::instance->Give(prize.type, "mission_reward" + EnumName(prize.type), prize.count);
    }
    if (prize.type == Itemtype::coin) AudioManager::instance->CollectingCoin();
    if (prize.type == Itemtype::cash) AudioManager::instance->CollectingCash();
  }
}

}  // namespace

void Mission::SetPrizes() {
  // The first fitting tier wins, so the list order matters: thresholds should rise, with 0 last.
  // For thresholds 1000, 5000 and 0, a balance of 3000 gets the second tier and 9000 the third. If
  // none fits, the prizes stay as they were.
  const auto tier = std::ranges::find_if(rewardBases, [](const Reward& base) {
    return base.threshold == 0 || base.threshold >= SignedInProfile().coin;
  });
  if (tier == rewardBases.end()) return;

  // The counts are changed in a copy, so the tier keeps its base values and a second call does not
  // multiply them again.
  prizes = tier->prizes;
  for (Prize& prize : prizes) {
    if (condition == MissionCondition::winCoin) {
      prize.count = TruncateAmount(static_cast<float>(count) / kCoinsWonPerPrizeCoin);
    } else {
      // The tier's count is the pay for one unit of the goal: 50 coins with a goal of 3 give 150.
      // A box stays a single box whatever the goal.
      prize.count = prize.type == Itemtype::box ? 1 : WrappingProduct(prize.count, count);
    }
  }
}

// A missing or unreadable number counts as no skips.
int FreeRewards::SkipedCount() { return ParseNumber<int>(SecureStore::Text(kSkipCountKey)).value_or(0); }

void FreeRewards::SetSkipedCount(int count) { SecureStore::SetText(kSkipCountKey, std::to_string(count)); }

// The timer is set up first because the check below reads it. An empty list is filled here only
// when no countdown is in progress; otherwise it waits for OnMissionTimerDone. The new missions
// are not saved at this point.
void FreeRewards::InitialMissions() {
  InitMissionDailyTimer();
  if (Held().empty() && !dailyMissionTimer->inProgress) {
    SetSkipedCount(0);
    CreateAndFillMission(false);
  }
  Tell(Page(), &UIFreeRewards::InitialMissions, Held());
  // Comes after the page has laid out the missions, so that listeners bound there get the current
  // progress.
  for (const MissionPtr& mission : Held()) {
    Notify(mission->onUpdate);
    if (mission->CanCollect()) Notify(mission->onReady);
  }
}

void FreeRewards::InitMissionDailyTimer() {
  // With every place taken there is nothing to refill, so no countdown is started or resumed.
  if (!HasFreePlace()) return;

  if (const auto stored = SignedInProfile().data.FindTimer(kTimerName)) {
    dailyMissionTimer = stored;
    // The handlers are attached before Resume, so they are in place for whatever it reports. A new
    // timer gets them through the callback given to Start.
    BindMissionTimer();
    return stored->Resume();
  }
  ResetTimer(dailyMissionTimer);
  kRefillNotice.CopyTo(*dailyMissionTimer);
  dailyMissionTimer->Start(kTimerName, GameManager::Config().dailyMissionPeriod, true, {},
                           WhileAlive(this, [this] { BindMissionTimer(); }));
}

void FreeRewards::BindMissionTimer() {
  dailyMissionTimer->onTick = WhileAlive(this, [this] { OnMissionTimerTick(); });
  dailyMissionTimer->onDone = WhileAlive(this, [this] { OnMissionTimerDone(); });
}

void FreeRewards::OnMissionTimerTick() {
  if (Page()) Page()->timerRow->timerLbl->SetText(CountdownText(*dailyMissionTimer));
}

// A new period clears the skip count and fills the free places, keeping the missions already held.
// The timer is not started again here; InitMissionDailyTimer does that once a collected mission
// frees a place.
void FreeRewards::OnMissionTimerDone() {
  SetSkipedCount(0);
  CreateAndFillMission(true);
  Tell(Page(), &UIFreeRewards::InitialMissions, Held());
}

// The pool is drawn once for the whole fill, so the added missions differ in condition and at most
// one of them pays a box. With a limit of 3 and one held, two are added, or fewer if the pool runs
// out.
void FreeRewards::CreateAndFillMission(bool save) {
  MissionList pool = DrawPool(Held());
  while (HasFreePlace() && !pool.empty()) {
    Held().push_back(DrawFrom(pool));
    SetNewCount(NewCount() + 1);
  }
  if (save) GameManager::instance->Save("CreateAndFillMission");
}

// Only draws: the caller puts the mission into the held list and must handle null.
MissionPtr FreeRewards::CreateNewMission() {
  MissionList pool = DrawPool(Held());
  return DrawFrom(pool);
}

// Takes the catalogue's first entry for the condition, whether or not it is active. It goes to the
// front, and when that exceeds the limit the last held mission is dropped with its progress.
// Nothing is saved here.
void FreeRewards::AddMission(MissionCondition condition) {
  const MissionPtr listed = Find(GameManager::Config().missions, condition);
  if (!listed) return;

  const MissionPtr mission = listed->Copy();
  Prepare(*mission);
  Held().insert(Held().begin(), mission);
  if (std::ssize(Held()) > GameManager::Config().dailyMissionsLimit) Held().pop_back();
  Tell(Page(), &UIFreeRewards::InitialMissions, Held());
}

void FreeRewards::UpdateMission(MissionCondition type, int earned, int targetlevel,
                                const std::string& target) {
  const MissionPtr mission = Find(Held(), type);
  if (!mission) return;
  Log::Info(StringExtentions::Yellow(fmt::format(
      "Try Update Mission: {} earned: {} level: {} target: {} can collect: {} lowest level: {}",
      EnumName(type), earned, targetlevel, target, mission->CanCollect(), mission->minTargetlevel)));
  // A completed mission takes no more progress while it waits to be collected.
  if (mission->CanCollect() || !CountsAtLevel(*mission, targetlevel)) return;

  Advance(*mission, earned);
  // The progress is already changed in memory, but listeners hear of it only after the save. The
  // callback holds the pointer, so the mission outlives its removal from the list in the meantime.
  GameManager::instance->Save("UpdateMission", nullptr,
                              WhileAlive(this, [this, mission] { OnMissionProgressSaved(*mission); }));
}

void FreeRewards::OnMissionProgressSaved(const Mission& mission) {
  Notify(mission.onUpdate);
  if (mission.CanCollect()) {
    Notify(mission.onReady);
    SetNewCount(NewCount() + 1);
    ClearMatchCounter(mission.condition);
  }
  AudioManager::instance->MissionProgress();
}

// Collecting and skipping change the held missions only once their first save has succeeded, and then in one
// step. So no stored profile ever lacks a mission without having what the player got for it.

void FreeRewards::CollectReward(MissionPtr mission, Callback onCollect) {
  if (Shop::instance->BoxesManager->unboxingInProgress || collectInProgress) return;
  // Blocks a second collection while the save is under way. Each outcome has to clear the flag, or
  // no reward could be collected again; hence onFailed is passed for both failure callbacks.
  collectInProgress = true;

  const auto onSaved = [this, condition = mission->condition, onCollect] {
    collectInProgress = false;
    // Looked up again by condition, since the list may have changed during the save. If the
    // mission is gone or not complete, nothing is granted and onCollect is not called.
    const MissionPtr held = Find(Held(), condition);
    if (!held || !held->CanCollect()) return;
    std::erase(Held(), held);
    GrantPrizes(*held);
    GameManager::instance->Save("CollectReward");
    if (onCollect) onCollect();
    // Must follow the erase: only now is there a free place, without which the countdown would not
    // start.
    InitMissionDailyTimer();
  };
  const Callback onFailed = WhileAlive(this, [this] { collectInProgress = false; });
  GameManager::instance->Save("CollectReward", nullptr, WhileAlive(this, onSaved), onFailed, onFailed);
}

void FreeRewards::SkipMission(Ref<UIMissionPrefab> row, Callback onRemoved) {
  if (skipInProgress_) return;
  skipInProgress_ = true;

  const auto onSaved = [this, row, onRemoved] {
    skipInProgress_ = false;
    // The row may have gone while the save ran; then the mission stays and no skip is counted.
    if (row) ReplaceMission(*row, onRemoved);
  };
  const Callback onFailed = WhileAlive(this, [this] { skipInProgress_ = false; });
  GameManager::instance->Save("SkipMission", nullptr, WhileAlive(this, onSaved), onFailed, onFailed);
}

void FreeRewards::ReplaceMission(UIMissionPrefab& row, const Callback& onRemoved) {
  const MissionPtr skipped = Find(Held(), row.mission->condition);
  if (!skipped) return;
  // Removed before the draw, so its condition is open again and the replacement may have the same
  // one.
  std::erase(Held(), skipped);
  const MissionPtr next = CreateNewMission();
  // With no replacement the skipped mission returns, now at the end of the list, and the skip is
  // neither counted nor saved.
  Held().push_back(next ? next : skipped);
  if (!next) return;

  SetSkipedCount(SkipedCount() + 1);
  // The page drops the old mission before Init binds the same row to the new one, after which the
  // row is listed again.
  Page()->RemoveMission(skipped);
  row.Init(next);
  Page()->generatedMissions.push_back(row);
  Page()->CheckSkipCount();
  Page()->missionsGrid->Reposition();
  GameManager::instance->Save("SkipMission");
  if (onRemoved) onRemoved();
}

}  // namespace lumen
