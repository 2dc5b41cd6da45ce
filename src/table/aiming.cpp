// Turning the cue by touch.

#include "match/hud.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/debug_gui.h"
#include "platform/scene/time.h"
#include "platform/widgets/widget_root.h"
#include "table/drag_target.h"
#include "table/table_context.h"
#include "ui/lobby/ui_settings.h"

namespace lumen {

using namespace table_context;

namespace {

// A finger that is slower, or nearer to the cue ball, turns the cue by proportionally less.
constexpr float kFullSpeedPixelsPerStep = 50;
// In world units from the cue ball's centre, unlike the pixels above.
constexpr float kFullLeverDistance = 5;

bool IsHudPanelOpen() {
  const HUD& hud = *Shell().hud;
  // One never built was never opened.
  return (hud.cueList.Built() && hud.cueList->IsActive()) ||
         (hud.ingameSettings.Built() && hud.ingameSettings->object().IsActive());
}

}  // namespace

void PlayerController::RotateCue() {
  if (!allowCueRotate || !Game().IsMyTrun()) return;
  // This comes before the widget test, so a finger lifted over a widget still ends its touch.
  if (!Input::PointerHeld()) return EndTouch();
  if (!Widgets::HasPointer() && !DebugGui::HasPointer()) FollowTouch();
}

void PlayerController::FollowTouch() {
  const Vector2 pointer = Input::PointerPosition();
  // A new touch has no last position, so it counts as not moved: the sensitivity is 0 and the cue
  // does not jump towards the finger.
  const float moved = Distance(pointer, touchLastPos.value_or(pointer));
  touchLastPos = pointer;
  touch = Camera::Main()->ScreenToWorldPoint(pointer);
  touchDown = true;
  touchTimer += Time::kPhysicsStep;
  // Held this long, the touch is no longer a tap, and EndTouch will not aim at it.
  if (touchTimer >= minTouchTimeToTab) drag = true;

  const float sensitivity = Game().options._cueSensitivity() * Clamp01(moved / kFullSpeedPixelsPerStep);
  TurnCueTo(cue->rotation() + CalculateCueSmoothRotation(touch, sensitivity));
  SetSpin(spinUiControll);
}

void PlayerController::EndTouch() {
  // RotateCue comes here on every call without a finger down; touchDown lets one tap turn the cue
  // only once.
  if (touchDown && !drag && Game().options.tapToAim) {
    lastAimTarget = {};
    SetCueRotation(touch);
  }
  touchTimer = 0;
  touchDown = drag = false;
  touchDirection = {};
  touchLastPos.reset();
}

// The turn follows the angle that the finger has swept around the cue ball since the last call,
// not where it points. A finger 2.5 units away that sweeps 4 degrees at a sensitivity of 0.5 turns
// the cue by 0.5 * 0.5 * 4 = 1 degree.
float PlayerController::CalculateCueSmoothRotation(Vector3 to, float sens) {
  lastAimTarget = {};
  const Vector3 direction = (to - cueBall->transform().Position()).XY();
  const Vector3 before = std::exchange(touchDirection, direction);
  const float side = Sign(Cross(before.XY(), direction.XY()));
  return Clamp01(direction.Length() / kFullLeverDistance) * side * sens * Angle(before, direction);
}

void PlayerController::RotateCue(float value) {
  if (!Game().IsMyTrun()) return;
  lastAimTarget = {};
  TurnCueTo(cue->rotation() + value);
  CalculateAim(true);
}

void PlayerController::SetCueRotation(Vector3 to) { TurnCueTo(GetCueDragingRotation(to)); }

void PlayerController::SetCueRotation2(Vector3 direction) {
  TurnCueTo(cue->rotation() + TurnTowards(direction));
}

// Only works the angle out; the cue stays put, which lets SendAim use it for a message.
Keelson::FP PlayerController::GetCueDragingRotation(Vector3 to) const {
  return cue->rotation() + TurnTowards((to - cueBall->transform().Position()).XY());
}

// The cue aims along its right axis, and its up axis gives the sign: a target 30 degrees off on
// the up side gives 30, on the other side -30.
float PlayerController::TurnTowards(Vector3 direction) const {
  return Sign(Dot(direction, cue->transform().Up())) * Angle(cue->transform().Right(), direction);
}

// The guide line and the shot read the scene transform, so it must not lag behind.
void PlayerController::TurnCueTo(FP degrees) {
  cue->SetRotation(degrees);
  cue->UpdateMe();
}

// Any seat but player1, none included, yields player2's angle, so RememberCueRotation rules out
// none first.
Keelson::FP& PlayerController::CueRotationOf(TurnType seat) {
  return seat == TurnType::player1 ? player1CueRotation : player2CueRotation;
}

void PlayerController::RememberCueRotation() {
  if (CurrentMatch().turn != TurnType::none) CueRotationOf(CurrentMatch().turn) = cue->rotation();
}

void PlayerController::AllowCueRotaion(bool flag) {
  AllowDragCueball(flag);
  AllowCueRotaion(flag, /*force=*/false);
}

// Clearing touchDown drops a tap in progress, so lifting the finger later does not turn the cue.
// Without force, an open HUD panel leaves allowCueRotate as it was, whichever way the flag points.
void PlayerController::AllowCueRotaion(bool flag, bool force) {
  touchDown = false;
  if (force) AllowDragCueball(flag);
  if (force || !IsHudPanelOpen()) allowCueRotate = flag;
}

void PlayerController::AllowDragCueball(bool flag) {
  cuballDragFull->SetEnabled(flag);
  cuballDragQuarter->SetEnabled(flag);
}

}  // namespace lumen
