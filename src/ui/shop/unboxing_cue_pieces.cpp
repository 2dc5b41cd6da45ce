// The unboxing page's panel for cue pieces.

#include <algorithm>

#include "config/config.h"
#include "economy/owned_cues.h"
#include "platform/core/log.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_unboxing_page.h"
#include "ui/text/in_language.h"
#include "ui/widgets/ui_label_counter.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

// The panel shows the state before the pieces for this long, so the player sees where the bar
// starts from.
constexpr float kProgressDelay = 2;
constexpr float kProgressSeconds = 1;
constexpr float kPieceInterval = 0.2f;
constexpr float kExtraCoinSeconds = 0.3f;

// A bar's two numbers.
struct Tally {
  // The factories below return braced ints, which a plain aggregate of floats would reject as
  // narrowing.
  Tally(int have, int need) : have(static_cast<float>(have)), need(static_cast<float>(need)) {}
  static Tally OfLevel(const CueParameters& cue) {
    return {cue.CurrentUpgradeLevel().upgradeHave, cue.CurrentUpgradeLevel().upgradeNeed};
  }
  static Tally OfLock(const CueParameters& cue) { return {cue.lockRemoved, cue.lockCount}; }

  void ShowOn(UITweenProgress& bar) const { bar.SetDefaultValue(have, need); }
  // Unlike ShowOn, this takes kProgressSeconds, and onArrived is handed to the bar along with the
  // new numbers.
  void Move(UITweenProgress& bar, std::function<void()> onArrived) const {
    bar.UpdateValue(have, need, kProgressSeconds, std::move(onArrived));
  }

  float have, need;
};

// With every level reached, extra pieces are paid out in coins and leave the cue's own numbers
// alone.
bool WasPaidCoins(const CueParameters& cue) { return cue.IsFullyUpgraded() && cue.extraUpgradeCount > 0; }

// A cue without a lock has no case to go back to and stays as it is. The count stops at 0: with 5
// removed, 3 pieces leave 2 and 8 leave 0.
void PutBackInCase(CueParameters& cue, int pieces) {
  if (cue.lockCount <= 0) return;
  cue.isOpen = false;
  cue.lockRemoved = std::max(0, cue.lockRemoved - pieces);
}

// A cue without a lock, or of a type with no set in the config, gets an empty CueCase, so its
// sprites become blank.
CueCase CaseOf(const CueParameters& cue) {
  const std::vector<CueCase>& sets = GameManager::Config().cueCases;
  const auto set = std::ranges::find(sets, cue.type, &CueCase::type);
  return cue.lockCount > 0 && set != sets.end() ? *set : CueCase{};
}

// Levels are stored from 0 and shown from 1.
std::string LevelText(const CueParameters& cue) {
  return InPlayersLanguage("Level ", "سطح ") + std::to_string(cue.currentUpgradeLevel + 1);
}

PlayTween& TweenOf(const Sprite& sprite) { return *sprite.object().Get<PlayTween>(); }

}  // namespace

// Works the grant backwards on a copy, so the player's cue is not touched. Say an open cue at
// level 0 has 2 pieces towards its upgrade and a lock of 10, all removed, and 5 pieces came: 2 are
// taken from the level and the other 3 go back into the case, which leaves the cue shut with 7
// removed.
std::shared_ptr<CueParameters> CueBeforePieces(const CueParameters& cue, int pieces) {
  const auto old = cue.Copy();
  if (WasPaidCoins(cue)) return old;
  // On a cue that is still shut, or has no levels, the pieces can only have gone to the lock.
  if (!cue.isOpen || cue.upgradeLevels.empty()) {
    PutBackInCase(*old, pieces);
    return old;
  }
  int& have = old->upgradeLevels.at(cue.currentUpgradeLevel).upgradeHave;
  // Must come before the next statement, since have is a reference and the remainder is counted
  // from its old value. Above level 0 a shortfall does not touch the lock, and have just stops at
  // 0.
  if (cue.currentUpgradeLevel == 0 && have < pieces) PutBackInCase(*old, pieces - have);
  have = std::max(0, have - pieces);
  return old;
}

void UIUnboxingPage::ShowPieces() {
  const std::string name = item.cue.value_or("");
  // The lookup finds the cue with the pieces already added, which is why the earlier state has to
  // be worked out. If it is missing, the panel stays shut and only a log line is written.
  const auto owned = FindOwnedCue(GameManager::instance->profile->data, name);
  if (!owned) return Log::Info("Unboxing: cue not found: {}", name);
  cueCaseRewardNotice->PlayForward();
  cueNamelbl->SetText(name);
  cueTypelbl->SetText(KindName(owned->type));
  ShowUnlocCase(owned->Copy(), CueBeforePieces(*owned, item.count));
}

// Draws the old state at once and moves to the new one after kProgressDelay.
void UIUnboxingPage::ShowUnlocCase(const CuePtr& newData, const CuePtr& oldData) {
  cueUpgradeLbl->SetText("");
  extraCoinTween->Restart();
  extraCoinLbl->SetValue(0);
  if (WasPaidCoins(*newData)) Start(CountExtraCoins(newData->extraUpgradeCount));
  ShowCase(*oldData);
  ShowLevel(*oldData);

  // A move still pending from an earlier call would otherwise drive the bar with the wrong cue.
  c_wait2.Stop();
  c_wait2 = MonoExtentions::Wait(this, kProgressDelay, [this, newData, oldData] {
    // The old state decides: a cue that these pieces have just opened still goes through its case
    // first.
    oldData->isOpen ? MoveLevelBar(newData, *oldData) : MoveLockBar(newData, oldData);
  });
}

// The coins appear after 2 seconds and start counting at 2.3. At a rate of 50, say, 4 pieces give
// 200.
Routine UIUnboxingPage::CountExtraCoins(int pieces) {
  co_await WaitRealSeconds(kProgressDelay);
  extraCoinTween->PlayForward();
  co_await WaitRealSeconds(kExtraCoinSeconds);
  extraCoinLbl->SetValue(std::int64_t{pieces} * GameManager::Config().coinRewardForExtraPices,
                         kExtraCoinSeconds, "+");
}

void UIUnboxingPage::ShowCase(const CueParameters& cue) {
  cueIcon->SetSpriteName(cue.icon);
  Activate(cueIcon, !cue.isOpen);
  TweenOf(*cueIcon).Restart();

  const CueCase set = CaseOf(cue);
  cueCaseBg->SetSpriteName(set.caseBg);
  Activate(cueCaseBg, !cue.isOpen);
  for (int i = 0; i < std::ssize(caseTextures); ++i) {
    // There may be more widgets than sprites in the set, and the rest get a blank name.
    caseTextures[i]->SetSpriteName(i < std::ssize(set.cases) ? set.cases[i] : "");
    TweenOf(*caseTextures[i]).Restart();
    // Pieces leave from the front: with 3 removed, indexes 0 to 2 are hidden and the case starts
    // at 3.
    Activate(caseTextures[i], !cue.isOpen && i >= cue.lockRemoved);
  }
}

void UIUnboxingPage::ShowLevel(const CueParameters& cue) {
  cueLevelLbl->SetText(cue.IsFullyUpgraded() ? InPlayersLanguage("Level MAX", "سطح آخر") : LevelText(cue));
  stats.Show(cue.CurrentUpgradeLevel());
  ShowLevelState(!cue.IsLock(), !cue.IsLock() && cue.UpgradeProgress() >= 1);
  lockIcon->SetActive(!cue.isOpen);
  // At the last level the bar is pinned to 1 of 1. The style is set again because ShowLevelState
  // chose it by the progress, which need not be full here.
  if (cue.IsFullyUpgraded()) {
    Tally(1, 1).ShowOn(*levelProgress);
    levelProgressStyle->SetSpriteName(levelProgressFull);
  } else {
    (cue.isOpen ? Tally::OfLevel(cue) : Tally::OfLock(cue)).ShowOn(*levelProgress);
  }
}

void UIUnboxingPage::ShowLevelState(bool isOpen, bool isFull) {
  levelProgressStyle->SetSpriteName(isFull ? levelProgressFull : levelProgressNormal);
  levelupIconNormal->SetActive(isOpen && !isFull);
  levelupIconFull->SetActive(isOpen && isFull);
}

void UIUnboxingPage::MoveLevelBar(const CuePtr& newData, const CueParameters& oldData) {
  // ShowLevel has already drawn a full bar, so nothing is left to move.
  if (oldData.IsFullyUpgraded()) return;
  Tally::OfLevel(*newData).Move(*levelProgress,
                                WhileAlive(this, [this, newData] { AnnounceUpgrade(*newData); }));
}

void UIUnboxingPage::MoveLockBar(const CuePtr& newData, const CuePtr& oldData) {
  // The pieces come off while the bar moves, as two separate animations started together.
  Start(OpenCase(newData, oldData, [this] { TweenOf(*cueIcon).PlayForward(); }));
  Tally::OfLock(*oldData).ShowOn(*levelProgress);
  const auto onArrived = [this, newData, oldData] {
    // The lock still holds, so the bar rests on the lock's numbers.
    if (newData->LockProgress() < 1) return;
    unlockProgreesTween->PlayForward();
    Tally::OfLevel(*oldData).ShowOn(*levelProgress);
    ShowLevelState(true, false);
    AnnounceUpgrade(*newData);
  };
  Tally::OfLock(*newData).Move(*levelProgress, WhileAlive(this, onArrived));
}

void UIUnboxingPage::AnnounceUpgrade(const CueParameters& cue) {
  if (cue.UpgradeProgress() < 1) return;
  ShowLevelState(true, true);
  cueLevelLbl->SetText(LevelText(cue));
  cueUpgradeLbl->SetText("Upgrade Available");
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle across the waits.
Routine UIUnboxingPage::OpenCase(CuePtr newData, CuePtr oldData, std::function<void()> onOpen) {
  // Bounded by the widgets that exist: going from 2 removed to 5 with four widgets plays only
  // indexes 2 and 3.
  const int end = std::min(newData->lockRemoved, static_cast<int>(caseTextures.size()));
  for (int i = std::max(0, oldData->lockRemoved); i < end; ++i) {
    TweenOf(*caseTextures[i]).PlayForward();
    co_await WaitRealSeconds(kPieceInterval);
  }
  // Reached even if no piece had to move, but a cue that is still locked does not trigger the
  // callback.
  if (!newData->IsLock()) onOpen();
}

}  // namespace lumen
