// Drawing a rack, and laying the balls out on it.

#include <algorithm>
#include <cmath>

#include "fixedpoint/components/ks_rigid_body2d.h"
#include "platform/core/random.h"
#include "table/table_context.h"
#include "table/ui_drag_target.h"

namespace lumen {

using namespace table_context;

namespace {

using Keelson::KSVector2;

constexpr int kHighestNumberInNineBall = 9;
// Physics steps that InitBalls waits after placing the balls, before it reports the table as laid
// out.
constexpr int kStepsToSettle = 3;
constexpr float kFloatSlack = 0.001f;
// Places in `balls`. The balls that are left out have spots of their own.
const std::vector<size_t> kRackedInEightBall{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};
const std::vector<size_t> kRackedInNineBall{1, 2, 3, 4, 5, 6, 7};

void PutOn(Ball& ball, KSVector2 position) {
  ball.rb2D->MovePosition(position);
  ball.tr2D->UpdateMe();
}

// Keeps the order of the spots, because callers match positions to balls by index.
std::vector<KSVector2> PositionsOf(const std::vector<Ref<Keelson::KSTransform2D>>& spots) {
  std::vector<KSVector2> positions;
  for (const auto& spot : spots) positions.push_back(spot->position());
  return positions;
}

}  // namespace

// Entry i of the result is the spot numbered indexes[i], slightly shifted; an index without a spot
// throws. With randomTriangleSet off, the indexes are ignored and the plain spots come back in
// order.
std::vector<KSVector2> PlayerController::GetRandomTriangleSet(const std::vector<int>& indexes,
                                                              bool isNineBall) const {
  const std::vector<KSVector2> spots = PositionsOf(isNineBall ? nineBallStartPositions : ballStartPositions);
  if (!randomTriangleSet) return spots;
  std::vector<KSVector2> rack;
  // One draw scales the whole vector, so x and y shift together: a draw of -1 with a scale of
  // (0.01, 0.02) moves the ball by (-0.01, -0.02).
  for (const int index : indexes)
    rack.push_back(spots.at(index) + randomStartPositionsScale * FP(Random::Range(-2, 2)));
  return rack;
}

// Checks a rack without regard to order: every ball must claim a free spot within reach. The
// larger scale serves both axes, so (0.01, 0.02) gives a reach of 0.041.
bool PlayerController::IsRackOfThisTable(const std::vector<Vector2>& rack, bool isNineBall) const {
  const std::vector<KSVector2> spots = PositionsOf(isNineBall ? nineBallStartPositions : ballStartPositions);
  if (rack.size() != spots.size()) return false;
  // The draw moves a ball by up to two steps of the scale each way; the rest is the rounding to floats.
  const float reach =
      2 * std::max(randomStartPositionsScale.x.AsFloat(), randomStartPositionsScale.y.AsFloat()) +
      kFloatSlack;
  std::vector<bool> taken(spots.size(), false);
  for (const Vector2& ball : rack) {
    // A NaN coordinate fails these comparisons, so its ball finds no spot and the rack is refused.
    const auto isNear = [&](size_t spot) {
      return !taken[spot] && std::abs(ball.x - spots[spot].x.AsFloat()) <= reach &&
             std::abs(ball.y - spots[spot].y.AsFloat()) <= reach;
    };
    size_t spot = 0;
    while (spot < spots.size() && !isNear(spot)) ++spot;
    if (spot == spots.size()) return false;
    // A spot serves one ball only, so two balls in the same place do not pass.
    taken[spot] = true;
  }
  return true;
}

void PlayerController::SetTriangleSet(const std::vector<KSVector2>& poses, bool isNineBall) {
  if (poses.empty() || !triangleSet) return;
  const std::vector<size_t>& racked = isNineBall ? kRackedInNineBall : kRackedInEightBall;
  // Pose i goes to the ball at place racked[i]: in 8-ball, pose 7 goes to place 8, as place 7 is
  // left out. Fewer poses than racked balls, 14 or 7, makes at() throw; extra ones are ignored.
  for (size_t i = 0; i < racked.size(); ++i) PutOn(*balls.at(racked[i]), poses.at(i));
}

// Restores the plain 8-ball layout by moving balls only; their records stay as they are. The cue
// ball and the eight are placed even when triangleSet is off.
void PlayerController::ResetTriSet() {
  SetTriangleSet(PositionsOf(ballStartPositions), /*isNineBall=*/false);
  PutOn(*cueBall, cueballStartPos->position());
  PutOn(*eightBall, eightballStartPos->position());
}

void PlayerController::ResetBallsData() {
  for (const Ref<Ball>& ball : balls) {
    if (!ball->object().IsActive()) continue;
    ball->Init();
    ball->holderStartPos = holderStartPos->transform().Position();
    ball->rb2D->MoveRotation(0);
    ball->tr2D->UpdateMe();
  }
}

// The poses are taken by value because the routine outlives the call that starts it, and a
// reference could dangle across the waits.
Routine PlayerController::InitBalls(std::vector<KSVector2> poses, bool isNineBall, Callback onInit) {
  // Only shown balls can be reset, and those that 9-ball hides must count as resting too.
  for (const Ref<Ball>& ball : balls) ball->object().SetActive(true);
  ResetBallsData();
  for (const Ref<Ball>& ball : balls) {
    if (isNineBall && ball->ballData->ballNumber > kHighestNumberInNineBall) ball->object().SetActive(false);
  }

  PutOn(*cueBall, cueballStartPos->position());
  // The same spot serves the nine in 9-ball and the eight in 8-ball.
  PutOn(isNineBall ? *nineBall : *eightBall, eightballStartPos->position());
  if (isNineBall) PutOn(*oneBall, oneballStartPos->position());
  SetTriangleSet(poses, isNineBall);

  PlaceCue(cuePositionModifier.AsFloat());
  // A new rack starts from the preset angle; after a rejoin the angle depends on whose turn it is.
  TurnCueTo(!isRejoin           ? cueStartRotation
            : Game().IsMyTrun() ? CueRotationOf(CurrentMatch().turn)
                                : FP(cueSyncRot));
  for (int step = 0; step < kStepsToSettle; ++step) co_await NextPhysicsStep();

  if (spinUiControll) spinUiControll->ResetValues();
  inBalls = balls;
  // After a rejoin the table is not yet ready and the idle round is not saved, since the rack just
  // laid is not the position being played.
  isReady = !isRejoin;
  if (!isRejoin) Game().SaveLastIdleRound(true);
  // Called last, so that the callback finds the finished state.
  if (onInit) onInit();
}

}  // namespace lumen
