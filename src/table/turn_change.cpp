// Handing the table to the next shooter.

#include <algorithm>

#include "economy/cue_parameters.h"
#include "match/hud.h"
#include "platform/host/device_clients.h"
#include "platform/host/device_services.h"
#include "platform/host/preferences.h"
#include "platform/widgets/slider.h"
#include "servicelib/string_extentions.h"
#include "table/drag_target.h"
#include "table/table_context.h"
#include "table/ui_drag_target.h"

namespace lumen {

using namespace table_context;

// Everything is cleared before GiveControls hands anything out. ResetControls switches the spin
// pad off and GiveControls may switch it on, and ActivePowerSlider must see the pocket already
// cleared, so that a mode with called pockets keeps the slider off until a new call.
void PlayerController::OnChangeTurn(TurnType) {
  const bool isMyTurn = Game().IsMyTrun();
  const bool isMyOnlineTurn = isMyTurn && !Game().IsPracticeMode();
  ResetShotState();
  ResetControls();
  Shell().hud->ActiveLowChargeIcon(isMyOnlineTurn && Game().Me()->profile->data.cue->IsLowCharge(),
                                   "changeturn");
  ActiveCue(true);
  TurnCueTo(CueRotationOf(CurrentMatch().turn));
  SetTrajectoriesColor();
  GiveControls(isMyTurn);

  if (!isMyTurn) {
    SetPotBallInRowTemp(0);
    vibrated = false;
    return;
  }
  // The exchange stands last, so the flag is set only when the phone really vibrates. Further
  // turns in a row stay still, and the opponent's turn arms it again.
  if (isMyOnlineTurn && Game().options.vibration && !std::exchange(vibrated, true))
    DeviceServices::Get().vibrator->Vibrate();
  if (CurrentMatch().isSetTargetball) {
    IsSnooker = IsSnookered();
    Log::Info(StringExtentions::Red(fmt::format("snooker is: {}", IsSnooker)));
  }
}

void PlayerController::ResetShotState() {
  // Once the turn has changed, LoadLastShot must not find the finished shot.
  Preferences::Remove(kLastShotKey);
  Preferences::Remove(kSelectedPocketKey);
  cueBall->ballData->HardReset();
  for (const Ref<Ball>& ball : inBalls) ball->ballData->ResetCollisionData();
  Game().SaveLastIdleRound(true);

  selectedPocket = nullptr;
  CurrentMatch().selectedPocketIndex = -1;
  lastBallsInPocket.clear();
  // Clearing awaitsTurn_ lets an opponent's shot that waits in ShotRpc go ahead as soon as the
  // table is free.
  IsSnooker = awaitsVerdict_ = awaitsTurn_ = false;
}

void PlayerController::ResetControls() {
  cuballDragFull->SetDefaultPhysicalSetting();
  cuballDragQuarter->SetDefaultPhysicalSetting();
  dragCueball = doSyncBall = doSyncCue = false;
  lastAimTarget = {};
  dragCamera->SetActive(false);

  spinUiControllcolliderBtn->Get<HitArea>()->SendClick();
  if (spinUiControll) {
    spinUiControll->ResetValues();
    spinUiControll->SetEnabled(false);
  }
  // ResetValues has set the distance to 0, so this makes the spin center, whatever the pad's other
  // two offsets still hold. When this player may not play, SetSpin returns at once.
  SetSpin(spinUiControll);
  ReleasePowerSlider();

  // Until the next shooter's values arrive, the watcher would drift back to those of the last shot.
  netPower = 0;
  cueSyncRot = CueRotationOf(CurrentMatch().turn).AsFloat();
  spinSyncPos = spinUiControlldot->transform().LocalPosition();
}

// The power is 0 before the release is signalled, so a Shot set off by that signal finds no force
// and just resets the slider.
void PlayerController::ReleasePowerSlider() {
  powerSlider->SetValue(1);
  power = 0;
  powerSlider->SignalRelease();
}

void PlayerController::GiveControls(bool isMyTurn) {
  ActivePowerSlider(isMyTurn);
  if (isMyTurn) AllowCueRotaion(true);
  Shell().hud->SetActivateRuler(isMyTurn);
  AllowSpin(isMyTurn);
}

void PlayerController::AllowSpin(bool allow) {
  // The pad is unknown until SetSpin has been given one, while the button is there from the start.
  if (spinUiControll) spinUiControll->object().Get<HitArea>()->SetEnabled(allow);
  spinUiControllBtn->Get<HitArea>()->SetEnabled(allow);
}

// True when the player still has target balls on the table and none of them is open. Without any
// target ball left the answer is false.
bool PlayerController::IsSnookered() const {
  const Vector3 origin = cueBall->transform().Position();
  const auto isTarget = [group = Game().Me()->targetBall](const Ref<Ball>& ball) {
    return ball->type == group;
  };
  const auto isOpenTarget = [&](const Ref<Ball>& ball) {
    if (!isTarget(ball)) return false;
    // Casts a sphere as wide as the cue ball towards the target's centre, so a gap narrower than a
    // ball counts as closed. The target is open only if it is the first ball met; a cast that
    // meets nothing does not open it.
    const std::optional<CastHit> met = Physics::SphereCast(
        origin, ballRedius.AsFloat(), ball->transform().Position() - origin, rayDistance, ballMask);
    return met && met->object == &ball->object();
  };
  return std::ranges::any_of(inBalls, isTarget) && std::ranges::none_of(inBalls, isOpenTarget);
}

void PlayerController::OnTimeout() {
  ReleasePowerSlider();
  cuballDragFull->SetActive(false);
  cuballDragQuarter->SetActive(false);
  RememberCueRotation();
  // A drag left open would keep IsTableFree false.
  if (Game().IsMyTrun() && dragCueball) DragCueball(false);
}

}  // namespace lumen
