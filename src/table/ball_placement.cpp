// Putting potted balls back after a foul, and the cue ball in hand.

#include <algorithm>

#include "economy/achievements.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "platform/physics/navigation_plane.h"
#include "platform/render/camera.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "table/drag_target.h"
#include "table/table_context.h"

namespace lumen {

using namespace table_context;

namespace {

// Used before the first ball, before each search for a point, and before the hand icon appears.
constexpr float kSettleSeconds = 0.15f;
constexpr float kSecondsBetweenBalls = 0.1f;
constexpr size_t kMostBallsPutBack = 3;

// The inset changes sides when the ball is this far from the middle of the table.
constexpr float kInsetSwitchDistance = 3;
constexpr float kInsetOnTheRight = 0.83f;

}  // namespace

// Applies the verdict on a shot. The shooter's phone starts placing balls; the other one only
// notes which numbers to expect and waits for the message that CopyPlacements checks.
void PlayerController::OnPitok(Pitok pitok) {
  const bool isFoul = pitok != Pitok::none;
  const std::string line = "Pitok : " + EnumName(pitok);
  Log::Info(isFoul ? StringExtentions::Red(line) : StringExtentions::Green(line));
  if (!isFoul) {
    Shell().ActiveHandIcon(false);
    HideDragAreas();
  }

  std::vector<Placement> placements = PlacementsFor(pitok);
  // Outside nine-ball a potted 8 goes back whatever the verdict is. With `cueballPoclet` that
  // makes two placements: the cue ball to the centre, then the 8 to `eightPos`.
  if (!Game().IsNineBall() && eightBall->ballData->isInPocket) {
    placements.push_back({eightBall, eightPos});
    if (eightBall->ballData->owner == Game().Me()->turn && !Game().IsPracticeMode())
      Achievements::instance->CheckAchievement(AchievementCondition::put8BallOnBreak, 1, /*incremental=*/true,
                                               /*save=*/true);
  }
  isMovingBalls = !placements.empty();
  // CopyPlacements may already be waiting for this flag. Nothing here suspends, so by the time it
  // resumes the list of expected numbers is complete.
  awaitsVerdict_ = false;
  expectedPlacements_.clear();
  for (const Placement& placement : placements) {
    placement.ball->Init();
    if (!Game().IsMyTrun()) expectedPlacements_.push_back(placement.ball->ballData->ballNumber);
  }

  if (isFoul) SetPotBallInRowTemp(0);
  // With balls to place, the drag area has to wait: PlaceBalls opens it when the last one lies
  // still.
  if (isFoul && !isMovingBalls) SetActiveDragArea();
  if (isMovingBalls && Game().IsMyTrun()) {
    // PlaceBalls and CopyPlacements share this handle, so that the two never move balls at the
    // same time.
    c_Update2.Stop();
    c_Update2 = Start(PlaceBalls(std::move(placements), isFoul));
  }
  RunOpponentsActions();
}

// Gives the balls in the order in which they are placed. The 9 goes before the cue ball, so the
// cue ball's search comes when the 9 already has its place.
std::vector<PlayerController::Placement> PlayerController::PlacementsFor(Pitok pitok) const {
  const Placement cueBallToCentre{cueBall, KSVector2::zero};
  const Placement nineToItsSpot{nineBall, eightPos};
  switch (pitok) {
    case Pitok::cueballPoclet:
      return {cueBallToCentre};
    case Pitok::cueballAndNinePocket:
      return {nineToItsSpot, cueBallToCentre};
    case Pitok::ninePocket:
      return {nineToItsSpot};
    case Pitok::timeout:
      // After a shot the cue ball stays where it lies. Before one it returns to its exact starting
      // point, without a search, and its `isInPocket` flag is left alone because it was not
      // potted.
      if (CurrentMatch().isShooted) return {};
      return {{cueBall, cueballStartPos->position(), /*removePocket=*/false, /*dontCalculate=*/true}};
    default:
      return {};
  }
}

// Only the new shooter's phone searches for free points. It works in floats, so the other is told the
// results.
Routine PlayerController::PlaceBalls(std::vector<Placement> placements, bool isFoul) {
  co_await WaitRealSeconds(kSettleSeconds);
  for (Placement& placement : placements) {
    co_await PutBallInPosition(placement.ball, placement.position, placement.removePocket,
                               placement.dontCalculate);
    // Takes the place where the ball really ended up, which may differ from the one asked for.
    // This is what the opponent is told.
    placement.position = placement.ball->tr2D->position();
    co_await WaitRealSeconds(kSecondsBetweenBalls);
  }
  // Cleared before the message and the drag area, as the balls now lie in place.
  isMovingBalls = false;
  SendPlacements(placements);
  if (isFoul) SetActiveDragArea();
}

// Sends four parallel lists, in which the same index describes the same ball. The receiver relies
// on their equal lengths.
void PlayerController::SendPlacements(const std::vector<Placement>& placements) {
  std::vector<int> numbers;
  std::vector<Vector3> poses;
  std::vector<bool> removePockets, dontCalculates;
  for (const Placement& placement : placements) {
    numbers.push_back(placement.ball->ballData->ballNumber);
    poses.push_back(ToVector(placement.position));
    removePockets.push_back(placement.removePocket);
    dontCalculates.push_back(placement.dontCalculate);
  }
  TellOpponent(*view, "OnPlayerMovePocketBalls", numbers, poses, removePockets, dontCalculates);
}

void PlayerController::OnPlayerMovePocketBalls(const std::vector<int>& numbers,
                                               const std::vector<Vector3>& poses,
                                               const std::vector<bool>& removePockets,
                                               const std::vector<bool>& dontCalculates) {
  const size_t count = numbers.size();
  // Must come before the loop, which indexes all four lists by the length of the first.
  if (poses.size() != count || removePockets.size() != count || dontCalculates.size() != count ||
      !std::ranges::all_of(poses, IsFinite))
    return Log::Warning("The opponent's placement of the balls is unreadable");
  // No verdict puts back more than the cue ball, the 9 and the 8.
  if (count > kMostBallsPutBack) return Log::Warning("The opponent puts back {} balls", count);

  std::vector<Placement> placements;
  for (size_t i = 0; i < count; ++i) {
    // A number without a ball is left out, and the count then shows it: if 99 names no ball, 8 and
    // 99 leave one placement, which fails against two expected ones.
    if (const Ref<Ball> ball = GetBallByNumber(numbers[i]))
      placements.push_back({ball, ToKSVector2(poses[i]), removePockets[i], dontCalculates[i]});
  }
  c_Update2.Stop();
  c_Update2 = Start(CopyPlacements(std::move(placements)));
}

Routine PlayerController::CopyPlacements(std::vector<Placement> placements) {
  while (awaitsVerdict_) co_await NextFrame();
  // Checked only after the wait, because the message can arrive before this phone has reached its
  // own verdict.
  if (!IsExpectedPlacement(placements)) {
    Log::Warning("Dropped the opponent's placement of the balls: this table puts back others, or none");
    co_return;
  }
  // Emptied before the first ball moves, so a repeat of the same message no longer matches.
  expectedPlacements_.clear();
  for (const Placement& placement : placements) placement.ball->Init();
  for (const Placement& placement : placements) {
    Log::Info("puting ball: {}  in: ({}, {})", placement.ball->ballData->ballNumber,
              placement.position.x.AsFloat(), placement.position.y.AsFloat());
    // Uses the sent point as it is. A search of its own could find another one, and the tables
    // would differ.
    co_await PutBallInPosition(placement.ball, placement.position, placement.removePocket,
                               /*dontCalculate=*/true);
    co_await WaitRealSeconds(kSecondsBetweenBalls);
  }
  isMovingBalls = false;
  SetPotBallInRowTemp(0);
  // On the waiting phone this hides the drag areas and the hand icon.
  SetActiveDragArea();
}

// Accepts a placement during the opponent's turn when every point is on the bed and the numbers
// match as sorted lists. Order is free, but duplicates count: 8, 0 matches 0, 8, while 8, 8 does
// not.
bool PlayerController::IsExpectedPlacement(const std::vector<Placement>& placements) const {
  if (!IsOpponentsTurn() || placements.size() != expectedPlacements_.size()) return false;
  std::vector<int> numbers;
  for (const Placement& placement : placements) {
    if (!IsOnBed(ToVector(placement.position))) return false;
    numbers.push_back(placement.ball->ballData->ballNumber);
  }
  std::vector<int> expected = expectedPlacements_;
  std::ranges::sort(numbers);
  std::ranges::sort(expected);
  return numbers == expected;
}

bool PlayerController::IsOnBed(Vector3 point) const {
  const DragTarget& bed = *cuballDragFull;
  // A ball that rests against a cushion may stand a little past the area in which it can be dragged.
  const float slack = ballRedius.AsFloat();
  // With limits of -8 and 8 and a radius of 0.5, 8.5 passes and 8.6 fails. A NaN fails as well,
  // since its comparisons are false; z is not looked at.
  return point.x >= bed.xlimit.x.AsFloat() - slack && point.x <= bed.xlimit.y.AsFloat() + slack &&
         point.y >= bed.ylimit.x.AsFloat() - slack && point.y <= bed.ylimit.y.AsFloat() + slack;
}

bool PlayerController::IsOnCloth(Vector2 point) const { return cloth.Contains(point); }

// Brings one ball back into the simulation at `pos`, or at the closest free point to it unless
// `dontCalculate` is set.
Routine PlayerController::PutBallInPosition(Ref<Ball> ball, KSVector2 pos, bool removePocket,
                                            bool dontCalculate) {
  // Makes the search for another ball keep clear of the cue ball. For the cue ball itself it stays
  // off, or the ball would block its own spot. The wait below comes before the search.
  if (ball != cueBall) cueBall->navMeshObstacle->SetEnabled(true);
  co_await WaitRealSeconds(kSettleSeconds);

  isMovingBalls = true;
  const KSVector2 target = dontCalculate ? pos : ToKSVector2(Utils::FindClosestPointOnNavMesh(ToVector(pos)));
  // Parking and the return tray switch these off, so they come back on before the body is moved.
  ball->tr2D->SetEnabled(true);
  ball->rb2D->SetEnabled(true);
  ball->rb2D->MovePosition(target);
  // A `pocketTemp` left here would let FixedUpdateMe pot the ball again at once.
  ball->pocket = ball->pocketTemp = nullptr;
  // Gives up the slot in the return tray and lets the balls behind it move up.
  ball->ClearPocket();
  ball->tr2D->UpdateMe();
  // Guards against a second entry, since a ball that was not potted may still be listed.
  if (std::ranges::find(inBalls, ball) == inBalls.end()) inBalls.push_back(ball);
  if (removePocket) ball->ballData->isInPocket = false;
  co_await NextFrame();

  ball->Init();
  cueBall->navMeshObstacle->SetEnabled(false);
}

void PlayerController::SetActiveDragArea() {
  if (!Game().IsMyTrun()) {
    Shell().ActiveHandIcon(false);
    return HideDragAreas();
  }
  // One area or the other: the full one once a shot has been played in the match, the quarter
  // before that.
  cuballDragFull->object().SetActive(CurrentMatch().isShooted);
  cuballDragQuarter->object().SetActive(!CurrentMatch().isShooted);
  c_wait1.Stop();
  c_wait1 = MonoExtentions::Wait(this, kSettleSeconds, [this] {
    // Asked again after the delay, because the turn may have passed or a shot or drag may have
    // begun meanwhile.
    if (Game().IsMyTrun() && !shot && !dragCueball) Shell().ActiveHandIcon(true);
  });
}

void PlayerController::HideDragAreas() {
  cuballDragFull->object().SetActive(false);
  cuballDragQuarter->object().SetActive(false);
}

// Runs on both phones. Only the shooter's sends messages, so the call that reaches the opponent is
// not sent back.
void PlayerController::DragCueball(bool drag) {
  const bool isMine = Game().IsMyTrun();
  dragCueball = drag;
  ActiveCue(!drag);
  AllowCueRotaion(!drag, /*force=*/false);
  dragCamera->SetActive(isMine && drag && Game().options.draggingCamera);
  // Makes the next push of a drag apply the dragging settings anew.
  if (!drag) cuballDragFull->isDataSet = false;

  if (isMine) TellOpponent(*view, "DragCueball", drag);
  if (isMine && drag) {
    // Remembers an aim before the ball moves, so that the cue can be turned back to it at the end.
    // A zero vector means that there is none yet.
    if (lastAimTarget == Vector3{}) lastAimTarget = hit.point;
    Shell().ActiveHandIcon(false);
  } else if (isMine) {
    // Brings the transform up to date before the cue is aimed from it and the position is sent.
    cueBall->tr2D->UpdateMe();
    SetCueRotation(lastAimTarget);
    cuballDragFull->touch = {};
    TellOpponent(*view, "OnDragEnd", ToVector(cueBall->tr2D->position()));
  }
  cueBall->SaveData();
}

// Sets the ball to the shooter's final point, which settles whatever the replayed drag left
// different. A point off the bed is dropped and the ball stays put.
void PlayerController::OnDragEnd(Vector3 lastCueballPos) {
  if (!IsFinite(lastCueballPos) || !IsOnBed(lastCueballPos))
    return Log::Warning("The opponent's place for the cue ball is off the table");
  cueBall->tr2D->SetPosition(ToKSVector2(lastCueballPos));
  cueBall->tr2D->UpdateMe();
  cuballDragFull->touch = {};
  cuballDragFull->SetDefaultPhysicalSetting();
}

void PlayerController::OnDragCueball() {
  const float x = cueBall->transform().Position().x;
  // Between -3 and 3 the inset stays where it is, so it doesn't flicker at the middle. At x = 4 it
  // moves to the left edge, at x = -4 to 0.83.
  if (!Game().options.draggingCamera || std::abs(x) <= kInsetSwitchDistance) return;
  Ref(dragCamera->Get<Camera>())->viewport.x = x > 0 ? 0 : kInsetOnTheRight;
}

}  // namespace lumen
