/*
 * Simulates a prototype pool ball on the fixed-point physics body and rolls its visible model to
 * match. A shot pushes the body and stores the spin, which waits until the cue ball meets another
 * ball; a routine then pushes the ball along over several physics steps. A cushion instead uses up
 * side spin by bending the rebound. The step function brakes the body, turns the model and notes
 * whether the ball is at rest. A manager passes the spin chosen on one phone to the cue ball on
 * each.
 */
#include "table/prototypes/ball_physics.h"

#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/core/log.h"
#include "platform/rooms/view.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/widgets/popup_list.h"

namespace lumen {
namespace {

using Keelson::ForceMode;
using Keelson::FP;
using Keelson::KSVector2;
namespace EngineUtils = Keelson::EngineUtils;
using Keelson::KeelsonExtensions::ToVector;

constexpr FP kStunRoll = -0.25f;
constexpr FP kSideSpinTurn = 1000;

}  // namespace

void TPhysicsHandler::OnStart() {
  tr2D = object().Get<Keelson::KSTransform2D>();
  currentRotationSpeed = defaultRotationSpeed;
  lastPos = rb2D->position();
}

// Outside a spin each call moves lastPos on, so a second call in the same step would answer zero.
KSVector2 TPhysicsHandler::Direction() {
  if (isOnSpin) return spinVelocity;
  const KSVector2 position = rb2D->position();
  return position - std::exchange(lastPos, position);
}

FP TPhysicsHandler::Velocity() const {
  if (isOnSpin && spin == BallSpin::follow) return maxRotationSpin;
  if (isOnSpin && spin == BallSpin::draw) return -maxRotationSpin;
  return rb2D->velocity().magnitude();
}

void TPhysicsHandler::Force2D(KSVector2 force, BallSpin shotSpin, FP spinPower) {
  if (!IsEnabled() || !getForce) return;
  spin = shotSpin;
  spinForcePower = spinPower;
  rb2D->AddForce(force, ForceMode::Force);
  // The sign of the roll speed lasts until the next contact resets it. From 3, draw gives -3 and
  // stun -0.75, so the model turns backwards while the ball slides forwards; other spins give 3.
  if (spin == BallSpin::draw) {
    currentRotationSpeed = -currentRotationSpeed;
  } else if (spin == BallSpin::stun) {
    currentRotationSpeed = kStunRoll * currentRotationSpeed;
  } else {
    currentRotationSpeed = FP::Abs(currentRotationSpeed);
  }
}

void TPhysicsHandler::FixedUpdateMe() {
  const Vector3 way = ToVector(Direction());
  if (useFraction) Brake();
  // The axis lies in the table's plane at right angles to the move: a move along (1, 0) turns
  // about (0, -1, 0). Without a move there is no axis.
  if (way != Vector3{})
    model->transform().RotateAbout({way.y, -way.x, 0}, (Velocity() * currentRotationSpeed).AsFloat());
  isIdle = rb2D->velocity().magnitude() == 0;
}

void TPhysicsHandler::Brake() {
  const FP seconds = Time::Delta();
  const FP span = fTime * fraction;
  // The timer sets how much speed a step may take. With a span of 10 seconds, a step takes 0.2
  // after 2 seconds and 0.5 after 5. At rest, or when the span is used up, the timer starts again
  // from 0.
  if (rb2D->velocity().magnitude() > 0 && fTimer < span) {
    fTimer += seconds;
    rb2D->SetVelocity(EngineUtils::MoveTowards(rb2D->velocity(), KSVector2::zero, fTimer / span));
  } else {
    fTimer = 0;
  }
  rb2D->SetAngularVelocity(EngineUtils::MoveTowards(rb2D->angularVelocity(), 0, seconds * angularFraction));
}

void TPhysicsHandler::OnSyncedCollisionEnter(const Keelson::KSCollision2D& collision) {
  const SceneObject& other = *collision.gameObject;
  if (type == Type::cueball) Log::Info("{}  {}", other.name, Time::FrameCount());
  currentRotationSpeed = FP::Abs(defaultRotationSpeed);
  if (other.tag == boundTag) ForgetAim();
  if (other.tag == ballTag) return HitBall(collision);
  HitCushion(collision.contacts[0]);
}

void TPhysicsHandler::HitBall(const Keelson::KSCollision2D& collision) {
  if (type != Type::cueball) return Modify(-collision.relativeVelocity);
  // This comes before Modify because follow and draw push along the velocity that Modify may
  // change. The running check keeps a second contact from starting another push.
  if (spin != BallSpin::none && !c_spin.IsRunning()) ForceSpin(spin, spinForcePower * maxSpinForcePower);
  Modify(rb2D->velocity());
}

void TPhysicsHandler::HitCushion(const Keelson::KSContactPoint2D& contact) {
  const KSVector2 velocity = rb2D->velocity();
  KSVector2 rebound = KSVector2::Reflect(velocity, contact.normal).normalized();
  if (spin == BallSpin::right) rebound = EngineUtils::Vector2Rotate(rebound, -maxReflectAngleBySpin);
  if (spin == BallSpin::left) rebound = EngineUtils::Vector2Rotate(rebound, maxReflectAngleBySpin);
  spin = BallSpin::none;
  // The old speed survives in the local copy, and the push below replaces it: a speed of 10 with a
  // boundForce of 0.028 gives 0.28.
  rb2D->SetVelocity(KSVector2::zero);
  rb2D->AddForce(rebound * velocity.magnitude() * boundForce, contact.point, extraForceMode);
}

void TPhysicsHandler::ForceSpin(BallSpin kind, FP power) {
  const auto push = [&](KSVector2 along) {
    c_spin = Start(ApplySpinforce(along, power, ForceMode::Force, maxRotationSpin));
  };
  const KSVector2 right = EngineUtils::Vector2FromAngle(tr2D->rotation());
  isOnSpin = kind != BallSpin::center;
  switch (kind) {
    case BallSpin::stun:
      // Stun adds no force. The routine holds the roll speed at its default, then clears the spin;
      // with isOnSpin false, the model follows the real move.
      Start(ApplySpinforce(KSVector2::zero, 0, ForceMode::Impulse, defaultRotationSpeed));
      isOnSpin = false;
      return;
    case BallSpin::follow:
      return push(rb2D->velocity());
    case BallSpin::draw:
      return push(-rb2D->velocity());
    case BallSpin::right:
      rb2D->SetAngularVelocity(-kSideSpinTurn);
      return push(right);
    case BallSpin::left:
      rb2D->SetAngularVelocity(kSideSpinTurn);
      return push(-right);
    case BallSpin::none:
    case BallSpin::center:
      return;
  }
}

Routine TPhysicsHandler::ApplySpinforce(KSVector2 force, FP power, ForceMode forceMode, FP maxRotateSpeed) {
  spinVelocity = force * power;
  FP timer;
  // The push grows from nothing to nearly full strength, then stops: with the defaults it lasts 3
  // seconds and is at half after 1.5. A spinForcePower of 0 skips the loop, and with it the
  // division.
  while (timer < spinKineticTime * spinForcePower) {
    currentRotationSpeed = maxRotateSpeed;
    rb2D->AddForce(spinVelocity * (timer / (spinKineticTime * spinForcePower)), forceMode);
    timer += Time::Delta();
    co_await NextPhysicsStep();
  }
  currentRotationSpeed = defaultRotationSpeed;
  spin = BallSpin::none;
  isOnSpin = false;
  c_spin = nullptr;
}

void TPhysicsHandler::Modify(KSVector2 velocity) {
  if (direction == KSVector2::zero || velocity == KSVector2::zero) return;
  rb2D->SetVelocity(EngineUtils::Project(velocity, direction));
  ForgetAim();
}

void TPhysicsHandler::ForgetAim() { direction = point = KSVector2::zero; }

void TPhysicsManager::OnStart() {
  view_ = object().Get<rooms::View>();
  view_->Register<TPhysicsManager, BallSpin>("SetSpin", this, &TPhysicsManager::SetSpin);
  Start(FindBalls());
}

Routine TPhysicsManager::FindBalls() {
  co_await WaitSeconds(1);
  for (TPhysicsHandler* ball : Scene::FindAll<TPhysicsHandler>()) {
    balls.emplace_back(ball);
    if (ball->type == TPhysicsHandler::Type::cueball) cueball = ball;
  }
}

void TPhysicsManager::SetSpin() {
  SetSpin(static_cast<BallSpin>(spinList->Index()));
  // The others run the overload that takes an index, which sends nothing on, so the choice does
  // not echo.
  view_->Call("SetSpin", rooms::Target::others, spin);
}

void TPhysicsManager::SetSpin(BallSpin index) {
  spin = index;
  if (cueball) cueball->spin = index;
}

}  // namespace lumen
