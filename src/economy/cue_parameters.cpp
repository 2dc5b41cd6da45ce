/*
 * Works out what a cue gives a shot and moves its charge, lock and upgrade pieces. Granted pieces
 * first open the case, then fill the current level, and on a fully upgraded cue turn into coins.
 * `Upgrade` advances the level and feeds any surplus back through the same path. Changes to the
 * player's charge or level go through `CueManager::UpdateCue`, which keeps the owned record and
 * the opponent in step.
 */
#include "economy/cue_parameters.h"

#include <algorithm>

#include "config/config.h"
#include "economy/amounts.h"
#include "economy/cue_manager.h"
#include "economy/free_rewards.h"
#include "economy/shop.h"
#include "fixedpoint/math/ks_math.h"
#include "match/hud.h"
#include "platform/math/scalar.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using Keelson::FP;

constexpr int kMaxStat = 10;
constexpr float kAimPerPoint = 0.3f;

// Used-up charge removes the level's share only. With a level value of 7, a base of 5 and a
// maximum of 10 the result is 10, and 5 once the charge is gone.
FP Stat(const CueParameters& cue, FP ofLevel, FP base, int max) {
  return Keelson::KSMath::Clamp(cue.IsLowCharge() ? base : ofLevel + base, FP(0), FP(max));
}

// 0 where there is nothing to fill.
float Share(int part, int whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

void ShowChargeState(CueParameters& cue, bool isMine) {
  const Ref<HUD> hud = UIManager::instance->hud;
  const bool isMineAndLow = isMine && cue.IsLowCharge();
  Tell(hud, &HUD::ActiveLowChargeIcon, isMineAndLow, "reduct");

  // The offer appears once per record, and not for cues that recharge by themselves. The flag is
  // set only after the popup is shown, so a player who cannot pay yet may get it later.
  if (!isMineAndLow || cue.autoCharge || cue.isRechargePopupShown) return;
  if (!Shop::instance->CanBuy(cue.ChargePriceType(), cue.chargePrice())) return;
  Tell(hud, &HUD::ShowFastChargePopup, cue.chargePrice(), cue.ChargePriceType());
  cue.isRechargePopupShown = true;
}

}  // namespace

const CueLevel& CueParameters::NextUpgradeLevel() const {
  static const Level kNoLevel;
  const std::size_t next = static_cast<std::size_t>(currentUpgradeLevel) + 1;
  return next < upgradeLevels.size() ? upgradeLevels[next] : kNoLevel;
}

bool CueParameters::IsFullyUpgraded() const {
  // Levels count from 0, so five levels are complete at index 4. A cue without levels does not
  // count as complete.
  return !upgradeLevels.empty() && currentUpgradeLevel + 1 >= std::ssize(upgradeLevels);
}

float CueParameters::UpgradeProgress() const {
  return Clamp01(Share(CurrentUpgradeLevel().upgradeHave, CurrentUpgradeLevel().upgradeNeed));
}

// Comparing with 1 is exact because the progress is clamped: 12 of 10 pieces gives 1, 9 of 10
// stays below. A level that needs 0 pieces gives 0 and offers no upgrade.
bool CueParameters::IsUpgradeAvailable() const { return !IsFullyUpgraded() && UpgradeProgress() == 1; }

float CueParameters::LockProgress() const { return Share(lockRemoved, lockCount); }

float CueParameters::ChargeFactor() const { return Share(currentCharge, maxCharge); }

bool CueParameters::IsLowCharge() const {
  return !isFreeCharge && maxCharge > 0 && currentCharge <= 0 && !GameManager::instance->IsPracticeMode();
}

FP CueParameters::Force() const {
  return Stat(*this, FP(CurrentUpgradeLevel().force), GameManager::Config().baseForce, kMaxForce);
}

FP CueParameters::Aim() const {
  // Aim points are scaled before the base is added: 7 points add about 2.1.
  const float aim = static_cast<float>(CurrentUpgradeLevel().aim) * kAimPerPoint;
  return Stat(*this, FP(aim), GameManager::Config().baseAim, kMaxStat);
}

FP CueParameters::Spin() const {
  return Stat(*this, FP(CurrentUpgradeLevel().spin), GameManager::Config().baseSpin, kMaxStat);
}

FP CueParameters::Time() const {
  return Stat(*this, FP(CurrentUpgradeLevel().time), GameManager::Config().baseTime, kMaxStat);
}

void CueParameters::Update(const CueParameters& source) {
  // Saved first because the assignment overwrites every field. It leaves the shared ownership
  // alone, so existing pointers to this record stay valid and see the new values.
  const std::string keptVersion = version;
  const bool keptEffects = enableEffects;
  *this = source;
  version = keptVersion;
  enableEffects = keptEffects;
}

void CueParameters::ReductCharge(int count, bool isMine) {
  if (maxCharge == 0) return;

  // The shot that empties the charge does not recharge it: 2 left minus 3 becomes 0, and the next
  // call finds 0 and takes the recharge branch.
  if (currentCharge > 0) {
    currentCharge = std::max(0, std::min(currentCharge - count, maxCharge));
    if (isMine) CueManager::instance->UpdateCue(shared_from_this());
  } else if (autoCharge && isMine) {
    Shop::instance->Take(
        CurrencyType::coin, "cue_autoCharge", chargePrice(), [this] { Recharge(); }, false);
  }
  ShowChargeState(*this, isMine);
  if (isMine) GameManager::instance->Save("cue ReductCharge: " + name);
}

void CueParameters::Recharge() {
  currentCharge = maxCharge;
  Tell(UIManager::instance->hud, &HUD::ActiveLowChargeIcon, false, "recharge");
  // Follows the refill so that the owned record and the opponent receive the full charge.
  CueManager::instance->UpdateCue(shared_from_this());
  GameManager::instance->Save("cue recharge: " + name);
}

void CueParameters::AddUpgradePices(int count, const std::string& from) {
  if (isOpen) {
    IncreaseUpgradePices(count);
  } else if (lockCount > 0) {
    Unlock(count);
  }
  GameManager::instance->Save("cue upgrade: " + name);
  Profile::ReportHistory("add_upgrade", count, from + ":" + name);
}

void CueParameters::Unlock(int count) {
  // Takes only what the lock still needs. With 8 of 10 removed, a grant of 5 uses 2, opens the cue
  // and passes 3 on to its level.
  const int used = std::max(0, std::min(count, lockCount - lockRemoved));
  lockRemoved += used;
  if (IsLock()) return;
  isOpen = true;
  if (count > used) IncreaseUpgradePices(count - used);
}

void CueParameters::IncreaseUpgradePices(int count) {
  if (IsFullyUpgraded()) {
    // Holds the latest surplus grant, not a running total.
    extraUpgradeCount = count;
    Shop::instance->Give(Itemtype::coin, "cue_extraCoin_" + name,
                         WrappingProduct(count, GameManager::Config().coinRewardForExtraPices));
  } else if (!upgradeLevels.empty()) {
    upgradeLevels.at(currentUpgradeLevel).upgradeHave += count;
  }
}

void CueParameters::Upgrade() {
  if (upgradeLevels.empty() || IsFullyUpgraded()) return;

  // Must be read before the level advances, as both values belong to the finished level. With 12
  // of 10 pieces, 2 carry over, or become coins if the new level is the last.
  const int surplus = CurrentUpgradeLevel().upgradeHave - CurrentUpgradeLevel().upgradeNeed;
  ++currentUpgradeLevel;
  FreeRewards::instance->UpdateMission(MissionCondition::UpgradeACue, 1);
  SignedInProfile().IncreaseXp(CurrentUpgradeLevel().Xp());
  if (surplus > 0) AddUpgradePices(surplus, "extra");
  // Comes last so that the new level and the carried pieces are sent together.
  CueManager::instance->UpdateCue(shared_from_this());
}

}  // namespace lumen
