// The shot, and what a ball does in every physics step while it lasts.

#include <utility>

#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "session/game_manager.h"
#include "table/ball.h"
#include "table/helpers/view_helpers.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using Keelson::FP;
using Keelson::KSVector2;

// A shot that leaves at a wider angle than this from the line to `hitPoint` loses its assisted
// target.
constexpr FP kWidestAssistedAngle = 30;
constexpr FP kStunBackspin = 0.25f;
constexpr FP kTimedSpinShare = 0.2f;

}  // namespace

PlayerController& Ball::Table() { return *GameManager::instance->controller; }

// Does nothing while the ball is disabled or `getForce` is off. `startPoint` is stored before the
// angle test because the test measures from it.
void Ball::Force2D(KSVector2 force, BallSpin shotSpin, FP spinPower) {
  if (!IsEnabled() || !getForce) return;
  spin = shotSpin;
  spinForcePower = spinPower;
  startPoint = rb2D->position();
  if (mustCollide && KSVector2::Angle(modifiedDirection, hitPoint - startPoint) > kWidestAssistedAngle) {
    mustCollide = nullptr;
    hitPoint = hitPointNormal = KSVector2::zero;
  }
  Log::Info("cueball add forec: {}", force.ToString());
  rb2D->AddForce(force, ForceMode::Force);

  // The sign says which way the model turns. From a speed of 8, stun gives -2, draw gives -8 and
  // the rest give 8. Abs is needed because an earlier draw may have left the speed negative.
  currentRotationSpeed = spin == BallSpin::stun   ? -currentRotationSpeed * kStunBackspin
                         : spin == BallSpin::draw ? -currentRotationSpeed
                                                  : FP::Abs(currentRotationSpeed);
}

// One physics step. The order matters: a pot is taken first and ends the step for this ball, the
// spin and roll steps change the velocity, and rest is judged last, on the final velocity.
void Ball::FixedUpdateMe() {
  if (Table().dragCueball) return;
  // `pocketTemp` is set by the trigger callback. ApplyPocketPhysics sets `isReadyToOut`, so this
  // block runs once for a pot, and the test below already sees the ball as potted in the same
  // step.
  if (pocketTemp && !isReadyToOut) {
    pocket = pocketTemp;
    ballData->pocketName = pocket->name;
    ApplyPocketPhysics();
  }
  // From the step of the pot on, so that the shot's end does not wait for the fall.
  if (isReadyToOut || ballData->isOut) {
    ballData->isIdle = true;
    return;
  }
  // Read once: without a timed spin the call moves `lastPos` on, so a second call in the same step
  // would return zero.
  const KSVector2 direction = Direction();
  AssistAim();
  RunTimedSpin();
  GainRoll();
  FollowThrough();
  KickAfterCushion();
  RollModel(direction);
  // Before DetectRest, so that a ball stopped dead by a stun counts as idle in this very step.
  ApplyStun();
  DetectRest();
}

void Ball::SetSpinforce(KSVector2 force, FP power, FP factor, ForceMode forceMode) {
  SetAngularSpin(force * power * maxSpinForcePower * kTimedSpinShare, factor, spin);
  // Must follow SetAngularSpin, which resets the mode to Force.
  spinForce = forceMode;
}

void Ball::SetAngularSpin(KSVector2 fullForce, FP factor, BallSpin kind) {
  spin = kind;
  // `spinTime` keeps the full length while `spinTimer` counts down, which gives RunTimedSpin its
  // fraction.
  spinTimer = spinTime = spinKineticTime;
  spinVelocity = fullForce;
  spinForce = ForceMode::Force;
  spinPowerFactor = factor;
  isOnSpin = true;
}

// The push grows from nothing, as the cloth gets a grip on the spinning ball.
void Ball::RunTimedSpin() {
  if (!isOnSpin) return;
  // Tested before the division below, so a spin of zero length ends here instead of dividing by
  // zero.
  if (spinTimer <= 0) return EndSpin();
  // With a `spinTime` of 2, a timer of 2 gives 0, 1.5 gives 0.25 and 1 gives 0.5.
  const FP grip = 1 - spinTimer / spinTime;
  currentRotationSpeed = maxRotationSpin * spinPowerFactor;
  if (spinVelocity.magnitude() > 0) rb2D->AddForce(spinVelocity * grip, spinForce);
  spinTimer -= spinDamp;
}

// Also replaces the negative speed that a draw or stun shot set, so the model rolls forwards
// again.
void Ball::EndSpin() {
  spin = BallSpin::none;
  isOnSpin = false;
  currentRotationSpeed = defaultRotationSpeed;
}

// Builds `angularVelocity` up as the share of full roll, over `fa_angular_time`. While
// FollowThrough is active only the timer restarts; the share itself stays, because FollowThrough
// spends it.
void Ball::GainRoll() {
  if (ballData->isIdle || isOnSpin || applyForwardAngular) {
    fa_angular_timer = 0;
    return;
  }
  if (fa_angular_timer < fa_angular_time) fa_angular_timer += FP(Time::kPhysicsStep);
  angularVelocity = fa_angular_timer / fa_angular_time;
}

// Spends the gathered roll as extra forward speed, less in each step. From 1 with a damping of
// 0.25 the factors are 0.75, 0.5, 0.25 and 0; the step after that switches it off.
void Ball::FollowThrough() {
  if (!applyForwardAngular || isOnSpin) return;
  if (angularVelocity <= 0) {
    applyForwardAngular = false;
    return;
  }
  angularVelocity -= angularVelocityDamping;
  rb2D->SetVelocity(rb2D->velocity() + forwardAngularVelocity * forwardAngularFraction * angularVelocity);
}

// Stuns gathered since the last step compound rather than add up: two shares of 0.5 leave a
// quarter of the speed, not zero.
void Ball::ApplyStun() {
  for (const FP share : pendingStuns_)
    rb2D->SetVelocity(KSVector2::Lerp(rb2D->velocity(), KSVector2::zero, share));
  pendingStuns_.clear();
}

void Ball::RollModel(KSVector2 direction) {
  RollAlong(model->transform(), Keelson::KeelsonExtensions::ToVector(direction),
            (Velocity() * currentRotationSpeed).AsFloat());
}

// Compares with exactly zero, so a ball that still creeps or turns is not idle. Clearing
// `angularVelocity` keeps roll from one shot out of the next.
void Ball::DetectRest() {
  ballData->isIdle = rb2D->velocity().magnitude() == 0 && rb2D->angularVelocity() == 0;
  if (ballData->isIdle) angularVelocity = 0;
}

KSVector2 Ball::Direction() {
  // `lastPos` stays untouched during a timed spin.
  if (isOnSpin) return spinVelocity;
  const KSVector2 position = rb2D->position();
  return position - std::exchange(lastPos, position);
}

// During a timed draw or follow the result is a fixed -1 or 1, so the model spins at
// `currentRotationSpeed` even when the ball hardly moves. Otherwise it is the real speed.
FP Ball::Velocity() const {
  if (isOnSpin && spin == BallSpin::draw) return -1;
  if (isOnSpin && spin == BallSpin::follow) return 1;
  return rb2D->velocity().magnitude();
}

// Works once for each `modifiedDirection`, which is cleared after use. A zero velocity returns
// early and keeps the direction for a later call.
void Ball::Modify(KSVector2 velocity) {
  if (modifiedDirection == KSVector2::zero || velocity == KSVector2::zero) return;
  rb2D->SetVelocity(Keelson::EngineUtils::Project(velocity, modifiedDirection));
  modifiedDirection = KSVector2::zero;
}

void Ball::UpdateVisuals() {
  if (Table().dragCueball) return;
  static const Quaternion facingRight = Quaternion::LookRotation(Vector3::kRight);
  const Vector3 position = transform().Position();
  // Set again each time, so the effects don't turn with the ball.
  effectsRoot->transform().SetRotation(facingRight);
  shade->transform().SetRotation(Quaternion::LookRotation(position - lightPos->transform().Position()));
  if (ballData->isOut) {
    shadow->SetActive(false);
  } else {
    // The shadow's offset grows with the distance from the world's origin: at x = 2 and a
    // `shadowDistance` of 0.1 it lies 0.2 further out.
    shadow->transform().SetPosition(position + effectsRoot->transform().Position() * shadowDistance);
  }
}

}  // namespace lumen
