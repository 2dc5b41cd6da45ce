/*
 * Drives the real table's controller directly, stroke by stroke and physics step by physics step,
 * with a bare game manager behind it. `Lay` or `Rack` sets the balls, `Strike` starts a shot, and
 * `Play` repeats `Step` until the balls rest. `PlayAtRandom` builds on these to look for balls
 * that end up where they can't be. Force and spin are kept in the rig and go into the strokes that
 * follow, so a cue has to be chosen before striking. The configuration must be set before the rig
 * is made, as the constructor reads it.
 */
#include "support/table_rig.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "scenes/table/table_plan.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "table/shot_data.h"

namespace lumen::test {
namespace {

using Keelson::FP;
using Keelson::KSVector2;
using namespace Keelson::KeelsonExtensions;
using table_plan::kBallCount;
using table_plan::kBallRadius;

constexpr double kStepSeconds = 0.02;
constexpr float kFullPower = 0.95f;
// The solver leaves resting bodies a hair's breadth inside each other.
constexpr float kAllowedOverlap = 0.02f;

}  // namespace

// The manager stands outside the scene, so that it never goes online.
TableRig::TableRig()
    : game_(std::make_unique<GameManager>()),
      force_(GameManager::Config().baseForce),
      spin_(GameManager::Config().baseSpin) {
  // Set before the scene is built, so that code which looks for the manager through `instance`
  // finds this one.
  GameManager::instance = game_.get();
  Scene::Build([this] { scene = BuildTable(*game_); });
  FrameLoop::RunFrame(kStepSeconds);
}

// The scene goes first, while the manager that it was built with is still alive; the members are
// destroyed after this body.
TableRig::~TableRig() { Scene::Clear(); }

Ball& TableRig::ball(int number) const {
  // The controller keeps ball 1 at index 0 and the cue ball last: number 0 gives `kBallCount - 1`,
  // number 1 gives 0.
  return *controller().balls.at((number + kBallCount - 1) % kBallCount);
}

Vector2 TableRig::PositionOf(int number) const { return ToVector(ball(number).tr2D->position()).XY(); }

Vector2 TableRig::VelocityOf(int number) const { return ToVector(ball(number).rb2D->velocity()).XY(); }

void TableRig::Lay(const std::vector<std::pair<int, Vector2>>& places) {
  // Balls that earlier shots or layouts switched off are active again while the data is reset.
  // Then all go off, and only the listed ones come back.
  for (const Ref<Ball>& each : controller().balls) each->object().SetActive(true);
  controller().ResetBallsData();
  // Forgets the balls potted so far, both those still on their way out and those in the row.
  controller().ongoingoutBalls.clear();
  for (OutRow& slot : controller().outRow) slot.ball = nullptr;
  for (const Ref<Ball>& each : controller().balls) each->object().SetActive(false);
  for (const auto& [number, place] : places) {
    ball(number).object().SetActive(true);
    ball(number).tr2D->SetPosition(ToKSVector2(place));
    ball(number).tr2D->UpdateMe();
  }
}

void TableRig::Rack() {
  std::vector<std::pair<int, Vector2>> places{{0, table_plan::kBreakSpot}};
  // One shared point will do for now: this only makes the balls active, and `SetTriangleSet` then
  // spreads them out.
  for (int number = 1; number < kBallCount; ++number) places.emplace_back(number, table_plan::RackCentre());
  Lay(places);
  const auto spots = static_cast<int>(controller().ballStartPositions.size());
  controller().SetTriangleSet(controller().GetRandomTriangleSet(Velora::Utils::RandomList(spots), false),
                              false);
}

void TableRig::UseStrongestCue() {
  const Config& config = GameManager::Config();
  for (const auto& cue : config.cues) {
    for (const CueLevel& level : cue->upgradeLevels) {
      // Force and spin are raised separately, so they may come from different cues: with +5 force
      // and +1 spin on one, +2 and +4 on another, the rig gets +5 and +4. Values that are already
      // higher stay.
      force_ = std::max(force_, config.baseForce + level.force);
      spin_ = std::max(spin_, config.baseSpin + level.spin);
    }
  }
}

void TableRig::UseCue(const CueParameters& cue) {
  force_ = cue.Force();
  spin_ = cue.Spin();
}

std::optional<CastHit> TableRig::Guide(float degrees) {
  // The cast also leaves its result in the controller's `hit`, and `Strike` relies on that.
  if (!controller().CastGuide(PositionOf(0), DirectionAt(degrees))) return std::nullopt;
  return controller().hit;
}

// As the controller shoots: the guide line's cast, the shooter's description of the shot, the cue ball
// restored from it, and the stroke.
void TableRig::Strike(const Stroke& stroke) {
  PlayerController& table = controller();
  // As at a change of turn.
  for (const Ref<Ball>& each : table.balls) {
    // Potted balls are inactive and keep their data.
    if (each->object().IsActive()) each->ballData->HardReset();
  }
  table.cueBall = Ref<Ball>(ball(0));
  // Cleared first, so that a cast which meets nothing can't leave the last stroke's hit in the
  // description of this one.
  table.hit = {};
  Guide(stroke.degrees);
  // A stroke's power of 1 is a slider pull of 0.95.
  const FP power = stroke.power * kFullPower;
  // Too soft a stroke gets no spin, whatever was asked for.
  table.spin = power < table.minPowerToApplySpin ? BallSpin::center : stroke.spin;
  // Stun takes the share as it is, the other spins a part of the cue's: a share of 0.5 means 0.5
  // for stun, but half of `spin_` for draw.
  table.spinPower = stroke.spin == BallSpin::stun ? FP(stroke.spinShare) : spin_ * stroke.spinShare;
  const ShotData data =
      table.DescribeShot(ToKSVector(Vector3(DirectionAt(stroke.degrees))).normalized() * power * force_);
  table.cueBall->LoadData(data.cueballData);
  table.StrikeCueBall(data);
}

void TableRig::Step() {
  // The engine moves the bodies first; the balls then catch up with it, and the frame runs last,
  // on the new positions.
  controller().UpdateEngine(/*force=*/true);
  for (const Ref<Ball>& each : controller().balls) {
    if (!each->object().IsActive()) continue;
    each->FixedUpdateMe();
    each->tr2D->UpdateMe();
    each->UpdateVisuals();
  }
  FrameLoop::RunFrame(kStepSeconds);
}

bool TableRig::IsAtRest() const {
  return std::ranges::all_of(controller().balls,
                             [](const Ref<Ball>& each) { return each->ballData->isIdle; });
}

float TableRig::Play(const Stroke& stroke, const std::function<void()>& afterStep) {
  constexpr float kLimitSeconds = 60;
  Strike(stroke);
  float seconds = 0;
  // Steps once before asking, so that flags still idle from before the stroke can't end the shot
  // at once.
  do {
    Step();
    seconds += Time::kPhysicsStep;
    // On reaching the limit the shot simply ends with balls still moving, so a caller that cares
    // has to check the time or `IsAtRest`.
    if (afterStep) afterStep();
  } while (!IsAtRest() && seconds < kLimitSeconds);
  longestShot = std::max(longestShot, seconds);
  return seconds;
}

std::optional<std::string> TableRig::FindMisplacedBall() const {
  // Reports only the first fault, going up from the cue ball.
  for (int number = 0; number < kBallCount; ++number) {
    if (IsPotted(number)) continue;
    const Vector2 place = PositionOf(number);
    if (!table_plan::kCloth.Contains(place)) return fmt::format("ball {} left the table", number);
    const LayerMask obstacles = controller().rayMask | MaskOf(table_plan::kCueBallLayer);
    // The probe is a little smaller than the ball, so the slight overlap that the solver leaves at
    // rest doesn't count.
    for (const Collider* other : Physics::OverlapSphere(place, kBallRadius - kAllowedOverlap, obstacles)) {
      const Ball* otherBall = other->object().Get<Ball>();
      // The probe also meets the ball itself, and perhaps potted ones, and neither is a fault. A
      // collider without a `Ball`, such as a cushion, is.
      if (otherBall && (otherBall == &ball(number) || otherBall->pocket)) continue;
      return fmt::format("ball {} rests inside {}", number, other->object().name);
    }
  }
  return std::nullopt;
}

std::vector<std::string> TableRig::PlayAtRandom(int shots, unsigned seed) {
  constexpr int kShotsPerRack = 25;
  constexpr float kLongestSeconds = 12;
  constexpr BallSpin kSpins[] = {BallSpin::center, BallSpin::stun, BallSpin::follow,
                                 BallSpin::draw,   BallSpin::left, BallSpin::right};
  // The standard fixes this generator's output but not that of its distributions, so plain
  // remainders keep the draws the same for a seed everywhere. The shuffle in `Rack` isn't given
  // the seed.
  std::mt19937 random(seed);
  const auto share = [&] { return static_cast<float>(random() % 10001) / 10000; };

  std::vector<std::string> faults;
  for (int shot = 0; shot < shots; ++shot) {
    // Racks at shots 0, 25, 50 and so on, and also after a scratch, since a stroke needs its cue
    // ball.
    const bool isBreak = shot % kShotsPerRack == 0 || IsPotted(0);
    if (isBreak) Rack();
    // Half of the strokes are as hard as can be, and half are aimed at or near a ball.
    Stroke stroke{360 * share(), std::min(0.02f + 2 * share(), 1.0f), kSpins[random() % std::size(kSpins)],
                  share()};
    if (const int target = 1 + static_cast<int>(random() % (kBallCount - 1));
        (isBreak || random() % 2 == 0) && !IsPotted(target)) {
      // Aims at a point one unit from the target's centre, on a side given by the random angle, so
      // the hit may be full, thin or a near miss.
      stroke.degrees = AngleOf(PositionOf(target) + DirectionAt(stroke.degrees) - PositionOf(0));
    }
    const float seconds = Play(stroke);
    // One shot can add two entries, for its time and for a ball. Play goes on with the table as it
    // is, so a ball that stays misplaced is reported again until the next rack.
    if (seconds > kLongestSeconds) faults.push_back(fmt::format("shot {}: rolled for {} s", shot, seconds));
    if (const auto fault = FindMisplacedBall()) faults.push_back(fmt::format("shot {}: {}", shot, *fault));
  }
  return faults;
}

}  // namespace lumen::test
