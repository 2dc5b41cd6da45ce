// The watcher sees the shooter's cue, power, spin and ball in hand. None of this decides a shot.

#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/keelson_manager.h"
#include "servicelib/mono_extentions.h"
#include "table/drag_target.h"
#include "table/table_context.h"

namespace lumen {

using namespace table_context;

namespace {

// How many times its distance from the received angle the cue turns in a second.
constexpr float kCueCatchUpRate = 5;

// The counterpart of the checks in SendAim: in a given turn a client either sends its aim or
// follows the other's, never both.
bool IsWatching() {
  return !Game().IsPracticeMode() && !Game().IsMyTrun() && !CurrentMatch().playerDisconnected;
}

}  // namespace

void PlayerController::SendRealtimeData() {
  // Stopping the earlier timer first keeps a repeated call from leaving two of them sending.
  StopRealtimeData();
  c_Update = MonoExtentions::Update(this, syncUpdateRate, [this] { SendAim(); });
}

void PlayerController::StopRealtimeData() { c_Update.Stop(); }

void PlayerController::SendAim() {
  // Checked on each tick, so the timer can keep running through the opponent's turn and send
  // nothing.
  if (!isReady || !opponentIdle || !Game().IsMyTrun() || CurrentMatch().playerDisconnected) return;
  Vector3 dragPoint;
  if (dragCueball)
    dragPoint =
        cuballDragFull->object().IsActive() ? cuballDragFull->touch : ToVector(cueBall->tr2D->position());
  // While the ball is being placed, the angle sent is the one that would point from its present
  // place at the last target.
  const FP angle = dragCueball ? GetCueDragingRotation(lastAimTarget) : cue->rotation();
  TellOpponent(*view, "ReceiveRealtimeData", power.AsFloat(), angle.AsFloat(),
               spinUiControlldot->transform().LocalPosition(), dragPoint);
}

void PlayerController::ReceiveRealtimeData(float power, float cueRotaion, Vector3 spinPos,
                                           Vector3 cueballPos) {
  // One NaN blended into the power or the cue angle would stay there, so the whole message is
  // dropped and the last good targets stand.
  if (!std::isfinite(power) || !std::isfinite(cueRotaion) || !IsFinite(spinPos) || !IsFinite(cueballPos))
    return Log::Warning("The opponent's aim is unreadable");
  netPower = power;
  cueSyncRot = cueRotaion;
  spinSyncPos = spinPos;
  cueballDragSyncPos = cueballPos;
}

void PlayerController::ReplayOpponentDrag() {
  // The exchange stores the new state and hands back the old one, so the physical setting is
  // applied only on the first pass of a drag.
  const bool wasReplaying = std::exchange(doSyncBall, dragCueball && !shot && IsWatching());
  if (!doSyncBall) return;
  if (!wasReplaying) cuballDragFull->SetDefaultPhysicalSetting();
  cuballDragFull->Calculate(cueballDragSyncPos, /*simulate=*/true);
}

void PlayerController::FollowOpponentAim() {
  if (!opponentIdle || !IsWatching()) return;
  const FP seconds = Keelson::KeelsonManager::DeltaTime();
  const FP share = syncSpeed * seconds;
  power = Keelson::EngineUtils::Lerp(power, netPower, share);
  Transform& dot = spinUiControlldot->transform();
  dot.SetLocalPosition(Lerp(dot.LocalPosition(), spinSyncPos, share.AsFloat()));
  FollowOpponentCue(seconds.AsFloat());
}

void PlayerController::FollowOpponentCue(float seconds) {
  const float angle = cue->rotation().AsFloat();
  // doSyncCue stays set through a drag and is cleared at the first difference after it, when the
  // cue jumps once instead of easing.
  const bool dragHasEnded = !dragCueball && doSyncCue && angle != cueSyncRot;
  if (dragCueball || dragHasEnded) doSyncCue = dragCueball;
  if (dragCueball || dragHasEnded || angle == 0 || cueSyncRot == 0) return TurnCueTo(cueSyncRot);
  // The step shrinks with the gap: 10 degrees apart at 0.02 seconds turns the cue by 10 * 5 * 0.02
  // = 1 degree.
  TurnCueTo(MoveTowards(angle, cueSyncRot, std::abs(cueSyncRot - angle) * kCueCatchUpRate * seconds));
}

}  // namespace lumen
