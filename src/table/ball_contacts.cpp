// What a ball does when it touches another ball or a cushion.

#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "match/room.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "session/game_manager.h"
#include "table/ball.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using Keelson::FP;
using Keelson::KSCollision2D;
using Keelson::KSVector2;

constexpr int kEightBallNumber = 8;
constexpr FP kSideSpinRate = 30;
constexpr FP kThinCutAngle = 15;
// Below this roll factor a ball still slides.
constexpr FP kSliding = 0.1f;
constexpr FP kHeadOnKick = 0.9f;
constexpr FP kKickSpinForce = 0.05f;

// 1 for a full hit and 0 for a graze, whichever way the normal points.
FP Fullness(KSVector2 velocity, KSVector2 normal) {
  return FP::Abs(KSVector2::Angle(velocity, normal) - 90) / 90;
}

}  // namespace

void Ball::OnSyncedCollisionEnter(const KSCollision2D& col) {
  if (Table().dragCueball) return;
  const bool isBound = col.gameObject->tag == boundTag;
  const Ball* other = col.gameObject->tag == ballTag ? col.gameObject->Get<Ball>() : nullptr;
  if (type == Type::cueball && mustCollide && other != mustCollide.get()) KeepOrDropTheAim();
  if (isBound) isCollideWithBound = true;
  if (other) {
    isCollideWithBall = true;
    ballCollideNormal = col.contacts[0].normal.normalized();
  }
  currentRotationSpeed = FP::Abs(defaultRotationSpeed);
  if (!ballData->isInPocket) RecordContact(col, other, isBound);

  if (other) {
    OnBallContact(col, *other);
  } else {
    OnCushionContact(col);
  }
  modifiedDirection = KSVector2::zero;
}

// The cue ball meets something other than the ball that the guide line promised. Past the ghost ball, it has
// gone by that ball within the step, and the aim assist still owes it its push; before it, the promise no
// longer holds, and the aimed ball is left to the physics.
void Ball::KeepOrDropTheAim() {
  if (HasPassedTheGhost()) {
    passedAimedBall_ = true;
  } else {
    mustCollide = nullptr;
  }
}

bool Ball::HasPassedTheGhost() const {
  const KSVector2 ghost = hitPoint - hitPointNormal.normalized() * coll->radius();
  return KSVector2::Dot(rb2D->position() - ghost, ghost - startPoint) > 0;
}

void Ball::RecordContact(const KSCollision2D& col, const Ball* other, bool isBound) {
  if (isBound) ballData->isCollideWithBound = true;
  const KSVector2 own = rb2D->velocity();
  ballCollideRelativeVelocity =
      own.magnitude() > col.relativeVelocity.magnitude() ? own : col.relativeVelocity;
  if (other && !ballData->isCollideWithBall) RecordFirstContact(*other);
}

void Ball::RecordFirstContact(const Ball& other) {
  ballData->firstBallCollisionNumber = other.ballData->ballNumber;
  const std::shared_ptr<Match>& match = GameManager::instance->room->Match;
  if (match && match->isSetTargetball) {
    ballData->firstBallCollisionType = other.type;
  } else if (other.type == Type::eight) {
    ballData->firstBallCollisionType = Type::eight;
    ballData->firstBallCollisionNumber = kEightBallNumber;
  }
  ballData->isCollideWithBall = true;
}

void Ball::OnBallContact(const KSCollision2D& col, const Ball& other) {
  if (mustCollide == &other) mustCollide = nullptr;
  const KSVector2 velocity = rb2D->velocity();
  const KSVector2 normal = col.contacts[0].normal;
  if (!isOnSpin && spin != BallSpin::none) ForceSpin(spin, spinForcePower, Fullness(velocity, normal));
  PlaySound(collideWithBallSound, (velocity.magnitude() / maxSpeed).AsFloat());

  fa_angular_timer = 0;
  applyForwardAngular = false;
  if (!isOnSpin && velocity.magnitude() > other.rb2D->velocity().magnitude())
    ApplyForwardAngular(velocity, normal);
}

void Ball::OnCushionContact(const KSCollision2D& col) {
  applyForwardAngular = false;
  const KSVector2 velocity = rb2D->velocity();
  const FP speed = velocity.magnitude();
  PlaySound(collideWithBoundSound, (speed / maxSpeed).AsFloat());

  const bool hasSideSpin = spin == BallSpin::right || spin == BallSpin::left;
  if (!hasSideSpin && !useFakeBoundReflect) return;
  KSVector2 rebound = KSVector2::Reflect(velocity, col.contacts[0].normal.normalized()).normalized();
  if (hasSideSpin) {
    const FP bend = spin == BallSpin::left ? maxReflectAngleBySpin : -maxReflectAngleBySpin;
    rebound = Keelson::EngineUtils::Vector2Rotate(rebound, bend).normalized();
    spin = BallSpin::none;
  }
  const KSVector2 extra = rebound * speed * boundForce;
  if (extra == KSVector2::zero) return;
  rb2D->SetVelocity(KSVector2::zero);
  rb2D->AddForce(extra, col.contacts[0].point, extraForceMode);
}

void Ball::ForceSpin(BallSpin kind, FP power, FP angle) {
  switch (kind) {
    case BallSpin::none:
      return;
    case BallSpin::follow:
      return SetSpinforce(rb2D->velocity(), power, 1, ForceMode::Force);
    case BallSpin::draw:
      return SetSpinforce(-rb2D->velocity(), power, 1, ForceMode::Force);
    case BallSpin::stun:
      // The contact has not been solved yet, so the speed that it leaves is cut at the end of this step.
      pendingStuns_.push_back(power * angle);
      break;
    case BallSpin::right:
      rb2D->SetAngularVelocity(power * -kSideSpinRate * maxSpinForcePower);
      break;
    case BallSpin::left:
      rb2D->SetAngularVelocity(power * kSideSpinRate * maxSpinForcePower);
      break;
    case BallSpin::center:
      break;
  }
  isOnSpin = false;
}

void Ball::ApplyForwardAngular(KSVector2 velocity, KSVector2 normal) {
  const FP speed = velocity.magnitude();
  if (speed == 0 || speed / maxSpeed >= minVelocityToApplyAngular) return;
  forwardAngularVelocity = velocity * Fullness(velocity, normal);
  fa_angular_timer = 0;
  applyForwardAngular = true;
}

// The world's steps can carry the cue ball past a thin contact that the guide line promised; the aimed ball
// then gets a push all the same, once the cue ball's centre has gone past the ghost ball on its way from
// where it was struck. Not before: from a few hundredths away, the contact point of a thin cut already lies
// almost square to the cue ball's way after it. The first physics step of a shot counts too, while the ball
// still reads as idle from before it.
void Ball::AssistAim() {
  if (type != Type::cueball || !mustCollide || rb2D->velocity() == KSVector2::zero) return;
  if (!passedAimedBall_ && !HasPassedTheGhost()) return;

  Ball& aimed = *mustCollide;
  const FP speed = rb2D->velocity().magnitude();
  Log::Info("Miss collision applied to ball : {}", aimed.object().name);
  if (KSVector2::Angle(modifiedDirection, hitPoint - startPoint) < kThinCutAngle)
    aimed.rb2D->SetAngularVelocity(speed * missCollisionAngular);
  aimed.rb2D->AddForce(hitPointNormal.normalized() * speed * missCollisionVelocity, ForceMode::Force);
  Log::Info("cuball collide witth : {}  {}  frame: {}", EnumName(aimed.type), aimed.object().name,
            Time::FrameCount());
  RecordFirstContact(aimed);
  mustCollide = nullptr;
}

// A ball that is still sliding when it meets a cushion and a ball gets a kick along the balls' line of
// centres.
void Ball::KickAfterCushion() {
  if (angularVelocity >= kSliding) {
    allowBoundAngular = isCollideWithBound = false;
    return;
  }
  if (isCollideWithBound) allowBoundAngular = true;
  isCollideWithBound = false;
  if (!allowBoundAngular || !isCollideWithBall) return;

  allowBoundAngular = isCollideWithBall = false;
  const KSVector2 relativeVelocity = ballCollideRelativeVelocity;
  const FP speed = relativeVelocity.magnitude();
  const FP boundAngleFactor = FP::Abs(KSVector2::Angle(relativeVelocity, -ballCollideNormal)) / 180;
  if (boundAngleFactor > kHeadOnKick)
    SetAngularSpin(relativeVelocity.normalized() * kKickSpinForce, speed / maxSpeed, BallSpin::follow);
  rb2D->AddForce(-ballCollideNormal * speed * boundAngleFactor * boundAngularFraction, ForceMode::Force);
}

void Ball::PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) const {
  Table().audio->PlayOneShot(clip, volume);
}

}  // namespace lumen
