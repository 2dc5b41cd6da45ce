// Watching a shot run out, and agreeing with the other phone that it is over.

#include <algorithm>

#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/physics2d/body.h"
#include "servicelib/mono_extentions.h"
#include "table/table_context.h"

namespace lumen {

using namespace table_context;

// Files each newly potted ball exactly once: the record's isInPocket flag, set here, makes later
// calls skip it.
void PlayerController::CalculateBallsBehaviour() {
  for (const Ref<Ball>& ball : balls) {
    const std::shared_ptr<BallData>& record = ball->ballData;
    if (!ball->pocket || record->isInPocket) continue;
    record->isInPocket = true;
    // The flag set above makes PocketBalls count this ball as well, so the first one potted gets 1
    // and the third gets 3.
    record->OutIndex = static_cast<int>(PocketBalls().size());
    if (record->owner == TurnType::none) record->owner = CurrentMatch().turn;
    ball->isIdle = true;

    const auto isSame = [&record](const std::shared_ptr<BallData>& listed) { return *listed == *record; };
    // Records are compared by content, so an equal record held in another object is not listed
    // twice.
    if (std::ranges::none_of(lastBallsInPocket, isSame)) lastBallsInPocket.push_back(record);
    // The loop runs over balls, so erasing from inBalls does not disturb it.
    std::erase(inBalls, ball);
  }
}

PlayerController::BallRecords PlayerController::PocketBalls() const {
  BallRecords potted;
  for (const Ref<Ball>& ball : balls) {
    if (ball->ballData->isInPocket) potted.push_back(ball->ballData);
  }
  std::ranges::stable_sort(potted, {}, &BallData::OutIndex);
  return potted;
}

// Reports the end of a shot once. While a new shot has moved nothing, isIdle is still true and
// nothing happens; the first movement clears it, and when every ball rests again OnIdle runs and
// shot is cleared.
void PlayerController::CheckIdle() {
  if (!std::ranges::all_of(balls, [](const Ref<Ball>& ball) { return ball->ballData->isIdle; })) {
    isIdle = false;
  } else if (!isIdle && shot) {
    isIdle = true;
    shot = false;
    OnIdle();
  }
}

void PlayerController::OnIdle() {
  for (const Ref<Ball>& ball : balls) {
    if (!ball->object().IsActive()) continue;
    if (ball->coll->Body()) ball->coll->body->ResetDynamics();
    ball->rb2D->SetIsKinematic(true);
  }
  // The exchange stands first, so the flag is cleared in practice mode too.
  if (std::exchange(forceOppIdle, false) || Game().IsPracticeMode()) opponentIdle = true;

  // Drops a message still waiting from an earlier rest, so that only one goes out.
  c_unti2.Stop();
  if (!Game().IsPracticeMode()) {
    c_unti2 = MonoExtentions::Until(
        Shell(), [] { return !CurrentMatch().playerDisconnected; }, WhileAlive(this, [this] {
          Log::Info("Say im idle");
          // Asks for an answer only if the other phone has not yet reported its own rest.
          TellOpponent(*view, "OpponentIdle", !opponentIdle);
        }));
  }

  updateKsEngine = false;
  if (std::exchange(isRejoin, false)) Log::Info("NoticeOpponentThatPlayerRejoined after shot");
  onIdle();
}

void PlayerController::OpponentIdle(bool requestAnswer) {
  opponentIdle = true;
  Log::Info("opponent seid its Idle and do i idle?: {} and requested for my answer?: {}", isIdle,
            requestAnswer);
  // A shot that has arrived but not yet moved a ball is still to be played here.
  if (requestAnswer)
    idleAnswer_.Ask(this,
                    [this] { TellOpponent(*view, "SendBackIdle", isIdle && !shot && !isWaitingForShot); });
}

// The parameter hides the field of the same name: the other phone's state is stored and this
// phone's isIdle stays untouched.
void PlayerController::SendBackIdle(bool isIdle) { opponentIdle = isIdle; }

void PlayerController::SyncBallsData(const std::string& ballsData) {
  c_until5.Stop();
  // Data may arrive before its handler is set, so a copy waits for it; newer data replaces a
  // waiting copy. The handler is removed before it runs, so it acts once and may set a successor.
  c_until5 = MonoExtentions::Until(
      this, [this] { return onSyncedData != nullptr; },
      [this, ballsData] { std::exchange(onSyncedData, nullptr)(ballsData); });
}

}  // namespace lumen
