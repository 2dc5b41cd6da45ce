/*
 * Plays matches through a phone: it reads the table from inside the game, turns table points into
 * screen points, and performs taps and drags with simulated waits between them. A shot calls its
 * pocket if one is due, aims, pulls the power control back and lets go. Arranged shots leave
 * little to chance by writing ball positions straight into the game, and into the opponent's too
 * when there is one, so that both go on from the same layout.
 */
#include "support/scripted_player.h"

#include <algorithm>
#include <stdexcept>

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "match/room.h"
#include "platform/render/camera.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/widget_root.h"
#include "scenes/table/table_plan.h"
#include "session/game_manager.h"
#include "support/shot_planning.h"
#include "support/world.h"
#include "table/drag_target.h"
#include "table/player_controller.h"
#include "table/ui_drag_target.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

using namespace shot_planning;

constexpr int kCueBall = 0;
constexpr int kEight = 8;
constexpr int kNine = 9;
constexpr int kPocketCount = table_plan::kPockets.size();
// Long enough for a physics step to have seen a gesture, at any frame rate.
constexpr Seconds kReactionTime = 0.06s;

// These are for code that runs inside a phone.
GameManager& Game() { return *GameManager::instance; }
PlayerController& Table() { return *Game().controller; }
Vector2 ScreenPoint(Vector2 tablePoint) { return Camera::Main()->WorldToScreenPoint(tablePoint).XY(); }

// Each ball lies over a pocket of its own, and drops as soon as the next shot starts.
Layout OverPockets(const std::vector<int>& balls, int exceptPocket) {
  // One pocket has to stay free, so at most one ball fewer than there are pockets is accepted.
  if (std::ssize(balls) >= kPocketCount) throw std::invalid_argument("There are too few pockets");
  Layout layout;
  int pocket = exceptPocket;
  // Counting starts after the spared pocket and wraps round. With six pockets and number 4 spared,
  // three balls go to 5, 0 and 1.
  for (const int ball : balls) layout[ball] = table_plan::kPockets[++pocket % kPocketCount].centre;
  return layout;
}

}  // namespace

// Positions are given as raw fixed-point numbers, so comparing the texts of two phones shows even
// the smallest difference, which rounded decimals could hide.
std::string ScriptedPlayer::RawTable() const {
  return phone_->Run([] {
    std::string lines;
    for (const Ref<Ball>& ball : Table().balls) {
      if (!ball->object().IsActive()) continue;
      const BallData& record = *ball->ballData;
      const Keelson::KSVector2 at = ball->tr2D->position();
      lines += record.isInPocket
                   ? fmt::format("{}: pot {} in {} by {}\n", record.ballNumber, record.OutIndex,
                                 record.pocketName.value_or(""), EnumName(record.owner))
                   : fmt::format("{}: {} {}\n", record.ballNumber, at.x.RawValue(), at.y.RawValue());
    }
    return lines;
  });
}

Layout ScriptedPlayer::BallsOnTable() const {
  return phone_->Run([] {
    Layout layout;
    for (const Ref<Ball>& ball : Table().balls) {
      if (ball->object().IsActive() && !ball->ballData->isInPocket)
        layout[ball->ballData->ballNumber] =
            Keelson::KeelsonExtensions::ToVector(ball->tr2D->position()).XY();
    }
    return layout;
  });
}

std::vector<int> ScriptedPlayer::PottedBalls() const {
  return phone_->Run([] {
    std::vector<int> numbers;
    for (const auto& record : Table().PocketBalls()) numbers.push_back(record->ballNumber);
    return numbers;
  });
}

std::vector<int> ScriptedPlayer::LegalTargets() const {
  return phone_->Run([] {
    const Match& match = *Game().room->Match;
    if (Game().IsNineBall()) return std::vector{match.nineBallTarget};
    const BallType group = match.CurrentPlayer()->targetBall;
    std::vector<int> numbers;
    for (const Ref<Ball>& ball : Table().balls) {
      const bool isOpenTarget = ball->type == BallType::solid || ball->type == BallType::strip;
      // While no group is assigned, solids and stripes all count, but neither the cue ball nor the
      // eight.
      if (!ball->ballData->isInPocket && (group == BallType::none ? isOpenTarget : ball->type == group))
        numbers.push_back(ball->ballData->ballNumber);
    }
    return numbers;
  });
}

bool ScriptedPlayer::IsMyTurn() const {
  return phone_->Run([] { return Game().IsMyTrun(); });
}

bool ScriptedPlayer::IsBetweenShots() const {
  return phone_->Run([] {
    // This test comes first because the lines below dereference the controller and the room
    // without checking them.
    if (!UIManager::instance || UIManager::instance->state != UIState::ingame) return false;
    const PlayerController& table = Table();
    return Game().state != GameState::endGame && Game().room->Match->allowPlaying && table.isReady &&
           table.isIdle && !table.shot && !table.isWaitingForShot && !table.isMovingBalls;
  });
}

bool ScriptedPlayer::HasBallInHand() const {
  return phone_->Run([] {
    return Table().cuballDragFull->object().IsActive() || Table().cuballDragQuarter->object().IsActive();
  });
}

bool ScriptedPlayer::IsGameOver() const {
  return phone_->Run(
      [] { return Game().state == GameState::endGame || Game().room->Match->winner != TurnType::none; });
}

int ScriptedPlayer::Round() const {
  return phone_->Run([] { return Game().room->Match->round; });
}

Pitok ScriptedPlayer::LastFoul() const {
  return phone_->Run([] { return Game().room->Match->lastRoundPitok; });
}

Vector2 ScriptedPlayer::OnScreen(Vector2 tablePoint) const {
  return phone_->Run([](Vector2 point) { return ScreenPoint(point); }, tablePoint);
}

// The turn alone is not enough, as balls may still be moving. The limit of 90 seconds has to cover
// whatever the opponent still does.
void ScriptedPlayer::WaitForTurn() {
  world_->RunUntil([this] { return IsBetweenShots() && IsMyTurn(); }, 90s);
}

void ScriptedPlayer::AimAt(Vector2 point) {
  WaitForTurn();
  // Any point of the line will do that is too far off to pick the cue ball up and has no widget over it.
  const auto freePointOfLine = [](Vector2 target) -> std::optional<Vector2> {
    const Vector2 ball = Table().cueBall->transform().Position().XY();
    for (const float distance : {2.2f, 3.f, 4.f, 6.f, 9.f}) {
      // Only the direction to the target counts, not its distance. With the ball at (0, 0) and the
      // target at (3, 4), the first point tried is (1.32, 1.76).
      const Vector2 onScreen = ScreenPoint(ball + (target - ball).Normalized() * distance);
      if (!Widgets::HitTest(onScreen)) return onScreen;
    }
    return std::nullopt;
  };
  std::optional<Vector2> tap;
  // Tried again for up to 10 seconds, since a widget over the line may go away.
  world_->RunUntil([&] { return (tap = phone_->Run(freePointOfLine, point)).has_value(); }, 10s);
  phone_->TapAt(*tap);
  world_->RunFor(kReactionTime);
}

void ScriptedPlayer::SetSpin(Vector2 offset) {
  WaitForTurn();
  phone_->Tap("SpinButton");
  const Vector2 centre = phone_->Locate("SpinPad");
  const float reach = phone_->Run([] { return Widgets::PixelsPerUnit() / Table().spinUiControll->maxBound; });
  // The offset is measured in reaches, so (0.5, 0) moves the finger half a reach to the side. The
  // tap that follows lands two reaches from the centre, and the pad must be gone before the next
  // gesture.
  phone_->DragAt(centre, centre + offset * reach, 0.1s);
  phone_->TapAt(centre + Vector2{2 * reach, 0});
  phone_->WaitUntilGone("SpinPad");
}

void ScriptedPlayer::CallPocket(int pocket) {
  WaitForTurn();
  phone_->Tap("PocketCall" + std::to_string(pocket));
}

void ScriptedPlayer::CallPocketIfDue(int pocket) {
  WaitForTurn();
  if (phone_->Run([] { return Table().IsPocketCallMissing(); })) CallPocket(pocket);
}

void ScriptedPlayer::PlaceCueBall(Vector2 point) {
  WaitForTurn();
  if (!HasBallInHand()) throw std::logic_error(phone_->Name() + " does not have the ball in hand");
  phone_->Press(OnScreen(BallsOnTable().at(kCueBall)));
  // The pauses let a physics step see the press, the new place and the release as separate events.
  world_->RunFor(kReactionTime);
  phone_->MoveTo(OnScreen(point), 0.3s);
  world_->RunFor(0.3s);
  phone_->Release();
  world_->RunFor(kReactionTime);
}

// Leaves the finger down at the end of the pull, so the caller must release it to shoot.
void ScriptedPlayer::PullBack(float power) {
  WaitForTurn();
  const float length =
      phone_->Run([] { return Table().powerSlider->object().Get<Widget>()->ScreenRect().Size().y; });
  const Vector2 grip = phone_->Locate("PowerControl") + Vector2{0, length / 2};
  // Full power is the slider's very end.
  const float share = power >= kFullPower ? 1.05f : 1 - kFullPower + power;
  phone_->Press(grip);
  phone_->MoveTo(grip - Vector2{0, length * share}, 0.1s);
}

void ScriptedPlayer::Shoot(float power, int pocket) {
  // The pocket is called before the pull, while no finger is held on the power control.
  CallPocketIfDue(pocket);
  PullBack(power);
  phone_->Release();
  // Waits until the shot has really begun. Otherwise the next WaitForTurn could take the moment
  // before it for a new turn.
  world_->RunUntil([this] { return !IsBetweenShots(); }, 1s);
}

void ScriptedPlayer::Break(float power) {
  WaitForTurn();
  AimAt(table_plan::RackCentre());
  Shoot(power);
}

void ScriptedPlayer::PlayBestShot() {
  WaitForTurn();
  if (!phone_->Run([] { return Game().room->Match->isShooted; })) return Break();
  Plan plan = BestShot(BallsOnTable(), LegalTargets(), HasBallInHand());
  if (plan.cueBall != BallsOnTable().at(kCueBall)) {
    PlaceCueBall(plan.cueBall);
    // The drag goes through screen pixels, so the ball may not lie exactly where it was planned.
    // The shot is planned anew from its real place, this time without moving it.
    plan = BestShot(BallsOnTable(), LegalTargets(), /*inHand=*/false);
  }
  CallPocketIfDue(plan.pocket);
  AimAt(plan.aim);
  Shoot(PowerFor(plan.run));
}

void ScriptedPlayer::MissEverything() {
  WaitForTurn();
  AimAt(OpenDirection(BallsOnTable()));
  Shoot(PowerFor(0.2f));
}

void ScriptedPlayer::Arrange(const Layout& layout) {
  WaitForTurn();
  if (opponent_) {
    const ScriptedPlayer watcher(*world_, *opponent_);
    // Both games must be at rest in the same round before balls are moved, or the opponent could
    // still be playing out the previous shot over the new layout.
    world_->RunUntil([&] { return watcher.IsBetweenShots() && watcher.Round() == Round(); });
  }
  for (Phone* phone : {phone_, opponent_}) {
    if (!phone) continue;
    // The layout is passed as an argument because code that runs in a phone cannot capture. Balls
    // that it does not name stay where they are.
    phone->Run(
        [](Layout places) {
          for (const auto& [number, position] : places) {
            Keelson::KSTransform2D& ball = *Table().GetBallByNumber(number)->tr2D;
            ball.SetPosition({position.x, position.y});
            ball.UpdateMe();
          }
          Table().SaveLastBallsData();
        },
        layout);
  }
}

void ScriptedPlayer::PlayArranged(Layout layout, Vector2 target, float run, int pocket) {
  WaitForTurn();
  // The table is read only after the wait above, when the balls have come to rest.
  Arrange(WithLaneCleared(BallsOnTable(), std::move(layout), target));
  CallPocketIfDue(pocket);
  AimAt(target);
  Shoot(PowerFor(run));
}

void ScriptedPlayer::Pot(int ball, int pocket, const std::vector<int>& others) {
  // The other balls start from the next pocket on, which keeps this one free for the ball to be
  // potted.
  Layout layout = OverPockets(others, pocket);
  layout[ball] = InFrontOf(pocket, 2.5f);
  layout[kCueBall] = InFrontOf(pocket, 4.5f);
  PlayArranged(layout, PocketMouth(pocket), 8, pocket);
}

void ScriptedPlayer::PlaySafe(std::optional<int> ball) {
  WaitForTurn();
  const int target = ball ? *ball : LegalTargets().at(0);
  // Cue ball, target and aim lie on one diagonal: 1.5 across and 1.5 up to the ball, then 3.5 and
  // 3.5 on to the aim, so the ball is hit full.
  PlayArranged({{kCueBall, {-9, 5}}, {target, {-7.5f, 6.5f}}}, {-4, 10}, 7, kTopSidePocket);
}

void ScriptedPlayer::Scratch(const std::vector<int>& others) {
  Layout layout = OverPockets(others, kTopSidePocket);
  layout[kCueBall] = InFrontOf(kTopSidePocket, 2.5f);
  PlayArranged(layout, PocketMouth(kTopSidePocket), 8, kTopSidePocket);
}

// Each round of the loop is one arranged shot that drops several balls at once, repeated until the
// game ends. Losing the turn in between is an error and throws.
void ScriptedPlayer::Win() {
  WaitForTurn();
  while (!IsGameOver()) {
    if (!IsMyTurn()) throw std::runtime_error(phone_->Name() + " lost the table while running out");
    std::vector<int> balls = LegalTargets();
    // On an open table keep to one group, and leave some of it for after the break, which assigns none.
    const bool takesSolids = balls.at(0) < kEight;
    std::erase_if(balls, [takesSolids](int ball) { return (ball < kEight) != takesSolids; });
    const bool isBroken = phone_->Run([] { return Game().room->Match->isBreak; });
    // With six pockets, seven solids are cut to six: one to be shot and five over the other
    // pockets, the most that OverPockets takes.
    balls.resize(std::min<size_t>(balls.size(), isBroken ? kPocketCount : 3));
    // In nine-ball the list holds just the current target here, so adding the nine makes two, and
    // both can drop in the same shot.
    if (phone_->Run([] { return Game().IsNineBall(); }) && balls[0] != kNine) balls.push_back(kNine);

    Pot(balls[0], kTopSidePocket, {balls.begin() + 1, balls.end()});
    world_->RunUntil([this] { return IsGameOver() || IsBetweenShots(); });
  }
  // The opponent's game may learn of the end later, so it is waited for as well.
  if (opponent_) world_->RunUntil([this] { return ScriptedPlayer(*world_, *opponent_).IsGameOver(); });
}

}  // namespace lumen::test
