// The shot: the shooter describes it, and both phones play that description.

#include <algorithm>
#include <cmath>

#include "config/config.h"
#include "device/analytics.h"
#include "device/audio_manager.h"
#include "economy/cue_parameters.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/shape.h"
#include "platform/core/json.h"
#include "platform/widgets/slider.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "session/secure_store.h"
#include "table/table_context.h"
#include "table/ui_drag_target.h"

namespace lumen {

using namespace table_context;

namespace {

using Keelson::FP;
using Keelson::KSVector;
using Keelson::KSVector2;

// Power is 0.95 minus the slider's value, so a slider pulled down to 0 gives 0.95 and half of that
// is 0.475. IsValidShot builds its limit on the force from this number too, so it must keep step
// with kSliderDeadZone in SetPower.
constexpr FP kFullPower = 0.95f;
constexpr FP kHalfPower = 0.475f;
// Half a second in which nothing is recorded and the table cannot come to rest. Counted in physics steps, it
// ends at the same point of the shot on both phones.
constexpr int kStepsBeforeWatching = 25;
// The shooter's numbers reach the other phone as floats.
constexpr float kRoundingSlack = 1.001f;

KSVector2 InPlane(const KSVector& vector) { return {vector.x, vector.y}; }

std::string VectorText(const KSVector& vector) {
  return fmt::format("({}, {})", vector.x.AsFloat(), vector.y.AsFloat());
}

void LogShot(const ShotData& data, bool isRejoin) {
  Log::Info(
      "Shot parameters : is rejoin: {} power: {} spin: {} spin power: {} hit point: {} aim direction: {} "
      "normal: {}",
      isRejoin, VectorText(data.power), EnumName(data.spin), data.spinPower.AsFloat(),
      VectorText(data.hitPoint), VectorText(data.aimDirection), VectorText(data.normal));
}

}  // namespace

// Both flags are needed. Shot clears isReady before its first wait but isIdle only after the
// strike, so isReady alone holds the table in between. A cue ball that is being dragged also keeps
// the table taken.
bool PlayerController::IsTableFree() const { return isIdle && !isMovingBalls && isReady && !dragCueball; }

// Runs on the shooter's phone: works out the force, fixes the shot in a ShotData, sends that to
// the opponent and then plays the same data here. Each early return leaves the table as it was and
// sends nothing.
void PlayerController::Shot() {
  if (!IsTableFree()) return;
  // In practice the cue belongs to whoever has the turn. Online it is this phone's own player,
  // whose turn is tested below.
  const std::shared_ptr<Player> shooter =
      Game().IsPracticeMode() ? CurrentMatch().CurrentPlayer() : Game().Me();
  // The aim is brought to length 1 first, so the force is as long as power times the cue's force:
  // power 0.5 with a cue force of 100 gives 50. Power 0 gives the zero vector that the next test
  // catches.
  const KSVector force =
      ToKSVector(cue->transform().Right()).normalized() * power * shooter->profile->data.cue->Force();
  if (force == KSVector::zero || !Game().IsMyTrun()) {
    powerSlider->SetValue(1);
    // Pulling the slider froze the aim.
    if (Game().IsMyTrun()) AllowCueRotaion(true);
    return;
  }

  // A weak shot loses its kind of spin, while spinPower stays as it is. This must come before
  // DescribeShot, which copies the spin into the data that both phones play.
  if (power < minPowerToApplySpin) spin = BallSpin::center;
  const ShotData data = DescribeShot(force);
  // The opponent would refuse it, and the two tables would part.
  if (!IsValidShot(data)) {
    Log::Error("This shot is not one that the opponent can play");
    powerSlider->SetValue(1);
    return AllowCueRotaion(true);
  }
  // Reads power, which the routine started below sets back to 0.
  RecordShotPower();
  c_shot.Stop();
  TellShot(data);
  c_shot = Start(Shot(data, /*isRejoin=*/false));
}

// The opponent's phone finds ShotRpc by its name, and the arguments must stand in the order of its
// parameters. A change to either needs the same change in both.
void PlayerController::TellShot(const ShotData& data) const {
  TellOpponent(*view, "ShotRpc", ToVector(data.power), data.spin, data.spinPower.AsFloat(), data.cueballData,
               ToVector(data.hitPoint), ToVector(data.aimDirection), ToVector(data.normal), data.hitTag,
               data.ballName);
}

// The opponent gets floats, so the shooter plays the same rounded numbers.
ShotData PlayerController::DescribeShot(const KSVector& force) const {
  // An aim that meets nothing has no object to ask. The ball's name is read only when the tag is
  // that of a ball, and SetContactHints looks for a target under the same condition.
  const std::string hitTag = hit.object ? hit.object->tag : "";
  return {.power = ToKSVector(ToVector(force)),
          .spin = spin,
          .spinPower = spinPower.AsFloat(),
          .cueballData = CompactJson(cueBall->ToJson()),
          .hitPoint = ToKSVector(hit.point),
          .aimDirection = ToKSVector(aimDirection),
          .normal = ToKSVector(normal),
          .hitTag = hitTag,
          .ballName = hitTag == ballTag ? hit.object->name : ""};
}

// Each "applied" flag holds while every shot since the first of its kind has been of that kind.
void PlayerController::RecordShotPower() {
  // Practice shots clear both "applied" flags. Online, powers of 0.95, 0.6 and 0.95 set the
  // full-power flag, clear it and leave it cleared, because the "checked" flag lets it be set just
  // once. A power between the two constants clears both, and exactly 0.475 still counts as half.
  const bool counts = !Game().IsPracticeMode();
  if (!counts || power < kFullPower) {
    SetIsMaxPowerAppled(false);
  } else if (!IsMaxPowerChecked()) {
    SetIsMaxPowerChecked(true);
    SetIsMaxPowerAppled(true);
  }
  if (!counts || power > kHalfPower) {
    SetIsHalfPowerAppled(false);
  } else if (!IsHalfPowerChecked()) {
    SetIsHalfPowerChecked(true);
    SetIsHalfPowerAppled(true);
  }
}

// The receiving end of TellShot. It tests the numbers, waits until this phone has finished the
// previous shot and its turn change, and then plays the data through the same routine as the
// shooter.
void PlayerController::ShotRpc(Vector3 power, BallSpin spin, float spinPower, const std::string& cueballData,
                               Vector3 hitPoint, Vector3 aimDirection, Vector3 normal,
                               const std::string& hitTag, const std::string& ballName) {
  // IsValidShot looks at the power, the spin power and the cue ball, so a NaN or an infinity in
  // the hit point, the aim or the normal has to be caught here.
  const bool isFinite = IsFinite(power) && IsFinite(hitPoint) && IsFinite(aimDirection) && IsFinite(normal) &&
                        std::isfinite(spinPower);
  if (!isFinite) return Log::Warning("The opponent's shot holds numbers that are none");
  const ShotData data{
      ToKSVector(power),  spin,   spinPower, cueballData, ToKSVector(hitPoint), ToKSVector(aimDirection),
      ToKSVector(normal), hitTag, ballName};
  if (!IsValidShot(data)) return Log::Warning("The opponent's shot is unreadable, or no cue can play it");

  // It replaces a shot that waits, but not one that rolls: that must end for the table to become free.
  c_untiIdle.Stop();
  // isWaitingForShot stays set until StrikeCueBall clears it, or until the shot is dropped below.
  isWaitingForShot = isOpponentShot = true;
  c_untiIdle = MonoExtentions::Until(
      Shell(), [self = Ref(*this)] { return self && self->IsTableFree() && !self->awaitsTurn_; },
      [this, data] {
        // Only now, with the last shot judged and the next turn begun, can this phone tell whose it is.
        if (!IsOpponentsTurn()) {
          isWaitingForShot = false;
          return Log::Warning("Dropped the opponent's shot: it is not their turn");
        }
        c_shot = Start(Shot(data, /*isRejoin=*/false));
      });
}

// Asked by the shooter before sending and by the opponent on arrival, so both must judge alike.
// The slack of a thousandth allows for rounding: with a kMaxForce of 100 the limit is 0.95 * 100 *
// 1.001 = 95.095. An empty position fails first, before it is dereferenced.
bool PlayerController::IsValidShot(const ShotData& data) const {
  const std::optional<Vector2> cueBallAt = Ball::CueBallInPlay(data.cueballData);
  const float strongest = kFullPower.AsFloat() * CueParameters::kMaxForce * kRoundingSlack;
  const float spinLimit = GameManager::Config().maxSpin.AsFloat() * kRoundingSlack;
  return cueBallAt && IsOnCloth(*cueBallAt) && ToVector(data.power).Length() <= strongest &&
         data.spinPower >= 0 && data.spinPower.AsFloat() <= spinLimit;
}

// Plays a described shot, whoever made it. The data is taken by value because the routine lives on
// across its waits, after the caller's own copy may be gone.
Routine PlayerController::Shot(ShotData data, bool isRejoin) {
  LogShot(data, isRejoin);
  // Set before the first wait, so that IsTableFree already refuses another shot while this one has
  // not yet struck the ball.
  isReady = opponentIdle = false;
  shot = awaitsVerdict_ = awaitsTurn_ = true;
  lastShot = data;
  // The stored text lasts until ResetShotState removes it at the change of turn.
  if (!Game().IsPracticeMode()) SaveLastShot(data);

  // The shooter reloads its own cue ball too, so both phones start from the same rounded position.
  cueBall->LoadData(data.cueballData);
  AllowCueRotaion(false);
  Shell().ActiveHandIcon(false);
  AllowSpin(false);
  HideDragAreas();
  co_await EndOfFrame();

  PutControlsAway();
  // The exchange clears the flag, so later shots start no second check.
  if (std::exchange(CurrentMatch().isFirstShot, false)) Start(CheckFirstShotState());
  StrikeCueBall(data);
  // Reads the slider, so it must come before the slider goes back to 1. A slider at 0.25 passes
  // 0.75.
  AudioManager::instance->GameplayShot(1 - powerSlider->Value());
  powerSlider->SetValue(1);
  power = 0;
  if (spinUiControll) spinUiControll->ResetValues();
  OnShot(isRejoin);
  isIdle = false;

  for (int step = 0; step < kStepsBeforeWatching; ++step) co_await NextPhysicsStep();
  isReady = true;
}

void PlayerController::PutControlsAway() {
  ActivePowerSlider(false);
  ActiveCue(false);
  if (const Ref<Ball> lowest = GetBallByNumber(CurrentMatch().nineBallTarget))
    lowest->highlightNotice->SetActive(false);
}

// The force comes last, since ResetBodies clears the motion of the cue ball as well. With dontShot
// set, the bodies are reset and the hints stand, but no force is applied and updateKsEngine is not
// switched on.
void PlayerController::StrikeCueBall(const ShotData& data) {
  ResetBodies();
  Keelson::KeelsonManager::instance->InitEngine();
  isWaitingForShot = false;
  SetContactHints(data);
  if (dontShot) return;
  updateKsEngine = true;
  cueBall->Force2D(InPlane(data.power), data.spin, data.spinPower);
}

// Gives each active ball its default mass, bounce, friction and radius again, so that nothing left
// over from the previous shot affects this one.
void PlayerController::ResetBodies() {
  for (const Ref<Ball>& ball : balls) {
    if (!ball->object().IsActive()) continue;
    ball->ClearMotionState();
    ball->rb2D->SetIsKinematic(false);
    ball->rb2D->SetMass(ball->defaultMass);
    // A ball whose collider has no body gets just the settings above.
    if (!ball->coll->Body()) continue;
    Keelson::Physics2D::Body& body = *ball->coll->body;
    body.ResetDynamics();
    body.SetRestitution(ball->defaultRestitution);
    body.SetFriction(ball->defaultFraction);
    // Takes the first fixture for the ball's round shape, so a body must have at least one.
    body.FixtureList.front()->Shape->SetRadius(ball->defaultRadius);
  }
}

void PlayerController::SetContactHints(const ShotData& data) {
  // With another tag, or a name that no ball has, there is no target and the cue ball gets its aim
  // direction alone.
  if (const Ref<Ball> target = data.hitTag == ballTag ? GetBallByName(data.ballName) : nullptr) {
    // The normal is turned round to point into the target: (-1, 0) becomes (1, 0). The target and
    // the cue ball are given the same vector.
    const KSVector2 intoTarget = KSVector2::zero - InPlane(data.normal);
    target->modifiedDirection = intoTarget;
    cueBall->mustCollide = target;
    cueBall->hitPointNormal = intoTarget;
    cueBall->hitPoint = InPlane(data.hitPoint);
  }
  cueBall->modifiedDirection = InPlane(data.aimDirection);
}

void PlayerController::OnShot(bool isRejoin) {
  Game().OnPlayerShot(isRejoin);
  // Must come before TurnCueTo, which replaces the rotation to be remembered. The cue then turns
  // to the rotation kept for the player who does not have the turn.
  RememberCueRotation();
  TurnCueTo(CurrentMatch().turn == TurnType::player1 ? player2CueRotation : player1CueRotation);
  ActiveCue(false);
}

// Reports a rack that moves before the cue ball has touched it.
Routine PlayerController::CheckFirstShotState() {
  const auto isMovingObjectBall = [](const Ref<Ball>& ball) {
    return ball->ballData->type != BallType::cueball && !ball->ballData->isIdle;
  };
  // Looks once a frame and ends at the cue ball's first contact or after a single report.
  while (!cueBall->ballData->isCollideWithBall) {
    if (const auto moving = std::ranges::find_if(balls, isMovingObjectBall); moving != balls.end()) {
      const std::string report =
          fmt::format("Wrong Movement befor standard collide on: {}", (*moving)->ballData->ballNumber);
      Analytics::Instance()->SendEvent("bug", "gameplay", report);
      Log::Info(StringExtentions::Red(report));
      co_return;
    }
    co_await NextFrame();
  }
}

void PlayerController::SaveLastShot(const ShotData& data) {
  SecureStore::SetText(kLastShotKey, CompactJson(data.ToJson()));
}

// Takes the text through ShotData and back, so the caller gets either a complete shot or an empty
// string. Missing or broken text throws inside and ends in the catch.
std::string PlayerController::LoadLastShot() {
  try {
    return CompactJson(ShotData::FromJson(SecureStore::Text(kLastShotKey)).ToJson());
  } catch (const std::exception&) {
    Log::Info("No shot was found !");
    return "";
  }
}

}  // namespace lumen
