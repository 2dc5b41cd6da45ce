// A potted ball's way from the pocket to its slot in the return tray.

#include <algorithm>
#include <utility>

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/physics2d/body.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/time.h"
#include "servicelib/mono_extentions.h"
#include "table/ball.h"
#include "table/helpers/view_helpers.h"
#include "table/player_controller.h"

namespace lumen {

using Keelson::KeelsonExtensions::ToVector;

// Only marks the pot. FixedUpdateMe carries it out, and needs `isReadyToOut` cleared to do so.
void Ball::OnSyncedTriggerEnter(const Keelson::KSCollision2D& col) {
  if (Table().dragCueball || col.gameObject->tag != pocketTag) return;
  pocket = nullptr;
  isReadyToOut = false;
  pocketTemp = col.gameObject;
}

// A ball that leaves the pocket before the step has taken it is not potted. After that
// `isReadyToOut` holds, and parking the body can't undo the pot.
void Ball::OnSyncedTriggerExit(const Keelson::KSCollision2D& col) {
  if (Table().dragCueball || col.gameObject->tag != pocketTag || isReadyToOut) return;
  pocket = nullptr;
  pocketTemp = nullptr;
}

// These two concern only a potted ball. That keeps a dragged cue ball out, and lets the others finish their
// way while it is dragged.
void Ball::OnOverlapBegin(Collider& other) {
  if (isReadyToOut && other.object().tag == holeTag && !ballData->isOut) QueueToPocket();
}

void Ball::OnOverlapEnd(Collider& other) {
  if (!isReadyToOut || other.object().tag != holeOutTag) return;
  // Leaving the queue lets the next ball start. `isOut` keeps this one from queueing a second
  // time.
  std::erase(Table().ongoingoutBalls, this);
  ballData->isOut = true;
}

// Hands the ball from the fixed-point world to the float one, where it drops under gravity.
void Ball::ApplyPocketPhysics() {
  EndSpin();
  isReadyToOut = true;
  // Velocity and position are read before Park, which resets the body and moves it away.
  const Vector3 velocity = ToVector(rb2D->velocity());
  transform().SetPosition(ToVector(rb2D->position()));
  ambient->SetActive(false);
  Park();

  collider->isTrigger = false;
  rb->isKinematic = false;
  rb->useGravity = true;
  rb->velocity = velocity * holeVelocityMultipier;
  PlaySound(potSound, 1);
}

// Each body has a place of its own far from everything, where it touches nothing however often the world is
// rebuilt. Both phones put it there in the same step.
void Ball::Park() {
  tr2D->SetEnabled(false);
  // The collider may have no body, in which case there is nothing to reset.
  if (coll->Body()) coll->body->ResetDynamics();
  tr2D->SetPosition(Table().outKsPoses.at(ballData->ballNumber)->position());
}

void Ball::ReadyForGoingInPocket() {
  outStep = 0;
  HoldFloatBody();
  transform().SetPosition(holderStartPos);
  transform().SetRotation({});
  EndSpin();
}

// Joins the end of the queue and starts down the tray on reaching its front, so balls set off one
// at a time.
void Ball::QueueToPocket() {
  ReadyForGoingInPocket();
  Table().ongoingoutBalls.emplace_back(this);
  const auto isFirstInQueue = [this] {
    // front() on an empty queue is undefined, hence the first test.
    return !Table().ongoingoutBalls.empty() && Table().ongoingoutBalls.front() == this;
  };
  queueWait_.Stop();
  queueWait_ = MonoExtentions::Until(this, isFirstInQueue, [this] {
    transform().SetPosition(holderStartPos);
    StartRollingOut();
  });
}

// Stops an earlier roll first, so that two routines never move the same ball.
void Ball::StartRollingOut() {
  trayRoll_.Stop();
  trayRoll_ = Start(RollingOut());
}

void Ball::LeaveSimulation() {
  rb2D->SetEnabled(false);
  tr2D->SetEnabled(false);
  coll->SetEnabled(false);
  HoldFloatBody();
}

// Takes the first free slot from the front. It is claimed when the roll starts, not on arrival, so
// two balls on the way can't head for the same one.
bool Ball::TakeFreeSlot() {
  std::vector<OutRow>& slots = Table().outRow;
  const auto free = std::ranges::find_if(slots, [](const OutRow& slot) { return !slot.ball; });
  if (free == slots.end()) {
    Log::Error("The return tray has no slot for {}", object().name);
    return false;
  }
  free->ball = this;
  return true;
}

// The pointer leads into `outRow` and holds as long as that vector is not resized. Null means that
// the ball has no slot.
OutRow* Ball::Slot() const {
  std::vector<OutRow>& slots = Table().outRow;
  const auto own = std::ranges::find_if(slots, [this](const OutRow& slot) { return slot.ball == this; });
  return own != slots.end() ? &*own : nullptr;
}

Routine Ball::RollingOut() {
  LeaveSimulation();
  if (!TakeFreeSlot()) co_return;
  const Vector3 slot = Slot()->pos->transform().Position();
  ambient->SetActive(true);
  // Makes the first step's distance zero instead of a leap from an old position.
  outLastPos = transform().Position();

  for (RollAlongTray(); !HasReached(slot); RollAlongTray()) co_await EndOfFrame();
  // HasReached accepts a ball that is merely near or already below, so it is set exactly on its
  // slot here.
  transform().SetPosition(slot);
  rollingOutSound->Stop();
}

void Ball::RollAlongTray() {
  const Vector3 position = transform().Position();
  // The movement since the previous call, so the model's rotation trails the position by one call.
  const Vector3 delta = position - std::exchange(outLastPos, position);
  const auto pathPoint = [this] { return outPoints.at(outStep)->transform().Position(); };
  // Heads for the next path point when the current one is near. The last is kept: with three
  // points `outStep` stops at 2.
  if (Distance(position, pathPoint()) < outMinDist && outStep + 1 < outPoints.size()) ++outStep;

  transform().SetPosition(MoveTowards(position, pathPoint(), (outSpeed * FP(Time::RealDelta())).AsFloat()));
  RollAlong(model->transform(), delta, delta.Length() * outRotationSpeed);
  if (!rollingOutSound->IsPlaying()) rollingOutSound->Play();
}

bool Ball::HasReached(Vector3 slot) const {
  const Vector3 position = transform().Position();
  // The height test catches a ball that a long frame carried past the slot.
  return position.y < slot.y || Distance(position, slot) <= outMinDist;
}

// With balls in slots 0, 1 and 2, removing the first frees slot 0, wakes the second, which frees
// slot 1, and so on up to an empty slot or the end. The woken balls then claim free slots again.
// Without a slot it only leaves the queue.
void Ball::ClearPocket() {
  std::erase(Table().ongoingoutBalls, this);
  OutRow* slot = Slot();
  if (!slot) return;
  slot->ball = nullptr;
  // The last slot has none behind it; std::next would point past the end.
  if (slot == &Table().outRow.back()) return;
  if (const Ref<Ball> behind = std::next(slot)->ball) behind->WakeupForNewPocket();
}

void Ball::WakeupForNewPocket() {
  ClearPocket();
  // A ball that is itself on its way back to the table only gives its slot up.
  if (isReadyToOut) StartRollingOut();
}

// Puts a ball straight into the tray, without the fall or the roll. `outStep` is set to the last
// path point, so a later move up continues from there; this needs at least one point.
void Ball::InitialToOut(Vector3 pos) {
  Park();
  LeaveSimulation();
  isReadyToOut = true;
  ballData->isOut = true;
  transform().SetPosition(pos);
  outStep = outPoints.size() - 1;
  if (!Slot()) TakeFreeSlot();
}

}  // namespace lumen
