// What the shooter sets beside the aim: the power, the spin and the called pocket.

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "match/hud.h"
#include "platform/host/preferences.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/slider.h"
#include "servicelib/string_extentions.h"
#include "table/helpers/input_samplers.h"
#include "table/table_context.h"
#include "table/ui_drag_target.h"

namespace lumen {

using namespace table_context;

namespace {

using Keelson::FP;

// The slider's first twentieth gives no power.
constexpr float kSliderDeadZone = 0.95f;
// Distances from the middle of the spin pad, whose radius is 1.
constexpr float kSpinDeadZone = 0.1f;
// Applies below the middle of the pad: an offset between 0 and 0.2 downwards is stun, and anything
// lower is draw.
constexpr float kStunZone = 0.2f;

struct SpinChoice {
  BallSpin kind;
  FP power;
};

// Nothing where the pad keeps the previous spin.
std::optional<SpinChoice> ReadSpin(const UIDragTarget& pad, FP cueSpin) {
  // The larger of the two offsets picks the direction, and a tie goes sideways. Each strength
  // starts near 0 at the edge of its zone: 0.1 sideways gives -0.1 + 1.1 * 0.1 = 0.01 of the cue's
  // spin, and 0.5 gives 0.45.
  const float up = pad.disToTop;
  const float sideways = std::abs(pad.disToRight);
  const float distance = pad.distanceToCenter;

  if (std::abs(up) <= sideways) {
    if (sideways <= kSpinDeadZone) return std::nullopt;
    return SpinChoice{pad.disToRight > 0 ? BallSpin::right : BallSpin::left,
                      FP(Lerp(-kSpinDeadZone, 1, sideways)) * cueSpin};
  }
  if (up > kSpinDeadZone)
    return SpinChoice{BallSpin::follow, FP(Lerp(-kSpinDeadZone, 1, distance)) * cueSpin};
  if (up > 0) return std::nullopt;
  // Stun is measured over its own small zone and does not depend on the cue: a distance of 0.1 is
  // half of the zone and gives 0.45.
  if (up > -kStunZone) return SpinChoice{BallSpin::stun, FP(Lerp(-kSpinDeadZone, 1, distance / kStunZone))};
  return SpinChoice{BallSpin::draw, FP(Lerp(-kStunZone, 1, distance)) * cueSpin};
}

// The control needs a PlayTween whose forward run puts it away.
void SlideIn(SceneObject& control, bool shown) {
  PlayTween& tween = *Ref(control.Get<PlayTween>());
  if (shown) {
    tween.PlayReverse();
  } else {
    tween.PlayForward();
  }
}

}  // namespace

void PlayerController::SetPower() {
  if (!MayIPlay()) return;
  if (powerSlider->Value() > kSliderDeadZone) {
    power = 0;
    return;
  }
  AllowCueRotaion(false);
  // The slider rests at 1 and is pulled towards 0, so 0.45 gives a power of 0.5. At exactly 0.95
  // the aim is frozen with power 0, and Shot frees it again when it finds no force.
  power = kSliderDeadZone - powerSlider->Value();
}

void PlayerController::ActivePowerSlider(bool active) {
  // A pocket that still has to be called keeps the slider off even for the player whose turn it
  // is. SelectPocket asks again once there is one.
  active = active && !IsPocketCallMissing();
  powerSlider->SetEnabled(active);
  SlideIn(*cuePowerControll, active);

  const HUD& hud = *Shell().hud;
  hud.rulerDrag->object().Get<HitArea>()->SetEnabled(active);
  SlideIn(*hud.ruler, active);
}

void PlayerController::SetSpin(const Ref<UIDragTarget>& pad) {
  if (!MayIPlay()) return;
  // The first pad passed in is kept, and later calls read that one.
  if (!spinUiControll) spinUiControll = pad;
  if (!spinUiControll) return;

  if (const auto choice = ReadSpin(*spinUiControll, CurrentMatch().CurrentCue()->Spin())) {
    spin = choice->kind;
    spinPower = choice->power;
  }
  // Overrides ReadSpin near the middle: a dot 0.05 below it reads as stun but has to count as
  // center.
  if (spinUiControll->distanceToCenter < kSpinDeadZone) spin = BallSpin::center;
  // IsValidShot refuses a spin power outside this range.
  spinPower = Keelson::KSMath::Clamp(spinPower, 0, GameManager::Config().maxSpin);
}

// The rule for the eight comes first and decides alone where it applies. The rule for all balls
// asks for a call only once the target balls are set.
bool PlayerController::IsPocketCallMissing() const {
  if (selectedPocket) return false;
  if (CurrentMode().pocketCallOnEight) return CurrentMatch().CurrentPlayer()->targetBall == BallType::eight;
  return CurrentMode().pocketCallOnAll && CurrentMatch().isSetTargetball;
}

void PlayerController::SelectPocket(int index) {
  if (!MayIPlay()) return;
  // The pocket must be set before ActivePowerSlider, which stays off while the call is missing.
  // The opponent's phone runs SetPocket alone, by its name, and so leaves its slider as it is.
  SetPocket(index);
  TellOpponent(*view, "SetPocket", index);
  ActivePowerSlider(true);
}

void PlayerController::SetPocket(int index) {
  // The index may come from the other phone, so it is tested before it reaches the list. A bad one
  // leaves the earlier call standing.
  if (index < 0 || index >= std::ssize(pockets)) return Log::Warning("There is no pocket {} to call", index);
  CurrentMatch().selectedPocketIndex = index;
  selectedPocket = pockets[index];
  Shell().SetPocket(index);
  Preferences::SetInt(kSelectedPocketKey, index);
  ActiveCue(true);
  Log::Info(StringExtentions::Yellow(fmt::format("{} select pocket: {} with name: {}",
                                                 EnumName(Game().Me()->turn), index, selectedPocket->name)));
}

}  // namespace lumen
