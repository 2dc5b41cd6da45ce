// The start and the end of a game on the table, and what happens in each physics step.

#include "table/player_controller.h"

#include "economy/cue.h"
#include "economy/cue_manager.h"
#include "fixedpoint/components/physics_manager.h"
#include "match/view_ids.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "servicelib/mono_extentions.h"
#include "table/drag_target.h"
#include "table/helpers/ratio.h"
#include "table/table_context.h"
#include "table/ui_drag_target.h"

namespace lumen {

using namespace table_context;

namespace {

constexpr float kEffectSizeAtRest = 0.15f;
// What the opponent may send between its verdict and this phone's: a pocket call and a few drags of the ball
// in hand, each drag being a start and an end with its place.
constexpr int kMostActionsAhead = 64;

Cue& CueModel() { return *CueManager::instance->currentCue; }

// Compares actor numbers, not player objects. A seat that has no roomPlayer yet matches nobody.
bool IsSeated(const rooms::Player& member) {
  const auto holdsSeat = [&member](const std::shared_ptr<Player>& seat) {
    return seat->roomPlayer && seat->roomPlayer->actorNumber == member.actorNumber;
  };
  return holdsSeat(CurrentMatch().player1) || holdsSeat(CurrentMatch().player2);
}

}  // namespace

void PlayerController::OnCreate() {
  // The controller stays disabled until Initial, yet its remote calls are registered already, so
  // their sender checks have to cope with a table that is not set up.
  SetEnabled(false);
  if (setTargetFps) Time::SetTargetFrameRate(targetFps);
  view = rooms::View::Add(*this, kPlayerControllerView);
  RegisterRemoteCalls();
  rooms::Client::Main().AddListener(*this);
}

void PlayerController::RegisterRemoteCalls() {
  // A rejoining phone has opponents before its table is set up.
  const rooms::View::SenderCheck fromOpponent = [this](const rooms::Player& sender) {
    // Initial sets cueBall, so until then these calls are refused.
    return cueBall && Game().IsOpponent(sender);
  };
  // A shot waits for the table, so it is taken even then.
  view->Register("ShotRpc", this, &PlayerController::ShotRpc,
                 [](const rooms::Player& sender) { return Game().IsOpponent(sender); });
  view->Register("SetPocket", this, &PlayerController::ReceivePocket, fromOpponent);
  view->Register("OpponentIdle", this, &PlayerController::OpponentIdle, fromOpponent);
  view->Register("SendBackIdle", this, &PlayerController::SendBackIdle, fromOpponent);
  view->Register("OnPlayerMovePocketBalls", this, &PlayerController::OnPlayerMovePocketBalls, fromOpponent);
  view->Register("DragCueball", this, &PlayerController::ReceiveDrag, fromOpponent);
  view->Register("OnDragEnd", this, &PlayerController::ReceiveDragEnd, fromOpponent);
  view->Register("ReceiveRealtimeData", this, &PlayerController::ReceiveRealtimeData, fromOpponent);
}

bool PlayerController::IsOpponentsTurn() const { return !Game().IsMyTrun(); }

// Gate for what the opponent does to the table. With no verdict pending it is known whose turn it
// is, so the action runs or is dropped at once. While the verdict is awaited the action is queued,
// and RunOpponentsActions later puts it through this same test.
void PlayerController::OnOpponentsTurn(const char* call, std::function<void()> action) {
  if (!awaitsVerdict_) {
    if (!IsOpponentsTurn())
      return Log::Warning("Dropped \"{}\" from the opponent: it is not their turn", call);
    return action();
  }
  // It can be ahead only once this table has come to rest and said so.
  if (shot) return Log::Warning("Dropped \"{}\" from the opponent: the balls still roll here", call);
  // The opponent is at most one verdict ahead, in which it has a few things to do.
  if (std::ssize(opponentActions_) >= kMostActionsAhead)
    return Log::Warning("Dropped \"{}\" from the opponent: too many before the verdict", call);
  opponentActions_.push_back({call, std::move(action)});
}

void PlayerController::RunOpponentsActions() {
  // The exchange empties the queue before the loop. An action that has to wait again then goes
  // into the new list, not into the one being walked, and the order of arrival is kept.
  for (OpponentAction& waiting : std::exchange(opponentActions_, {}))
    OnOpponentsTurn(waiting.call, waiting.action);
}

void PlayerController::ReceivePocket(int index) {
  // The index is captured by value because the action may run long after this call has returned.
  OnOpponentsTurn("SetPocket", [this, index] { SetPocket(index); });
}

void PlayerController::ReceiveDrag(bool drag) {
  OnOpponentsTurn("DragCueball", [this, drag] { DragCueball(drag); });
}

void PlayerController::ReceiveDragEnd(Vector3 lastCueballPos) {
  OnOpponentsTurn("OnDragEnd", [this, lastCueballPos] { OnDragEnd(lastCueballPos); });
}

void PlayerController::OnOwnershipRequest(rooms::View& requested, const rooms::PlayerPtr& requester) {
  // Only a holder of one of the match's two seats is given the view; a null requester and requests
  // for other views are ignored.
  if (view == &requested && requester && IsSeated(*requester)) requested.TransferOwnership(*requester);
}

void PlayerController::OnOwnershipTransferred(rooms::View& transferred) {
  if (view == &transferred && view->Owner())
    Log::Info("controller owner is : {}", view->Owner()->actorNumber);
}

void PlayerController::SetListeners() {
  Game().onTurnChanged.Add(this, &PlayerController::OnChangeTurn);
  Game().onPitok.Add(this, &PlayerController::OnPitok);
  Game().onTimeout.Add(this, &PlayerController::OnTimeout);
}

// Sets the table up in an order that matters: the balls are looked up before anything is bound to
// the cue ball, and isRejoin is stored before ResetForNewGame reads it.
void PlayerController::Initial(const std::vector<KSVector2>& poses, bool isRejoin, bool isNineBall,
                               Callback onInit) {
  Log::Info("Initial controller");
  SetListeners();
  cueModelTr = CueModel().meshRenderer->object();
  SetEnabled(true);

  // The list is ordered by ball number with the cue ball last, so index 7 is the eight ball and 15
  // the cue ball. `at` throws if there are fewer than 16 entries.
  oneBall = balls.at(0);
  eightBall = balls.at(7);
  nineBall = balls.at(8);
  cueBall = balls.at(15);
  BindCueBall();
  if (Particles* effect = CueEffect()) effect->transform().SetLocalScale({});

  this->isRejoin = isRejoin;
  // A rejoining phone keeps its counters and isOpponentShot.
  if (!isRejoin) {
    ResetCounters();
    isOpponentShot = false;
  }
  ResetForNewGame();
  if (!Game().IsPracticeMode()) SendRealtimeData();

  ActiveCue(true);
  SetTrajectoriesColor();
  Shell().PocketCall(false, TurnType::none);
  // Forced, so that the guide line is worked out even while allowCueRotate is off.
  CalculateAim(true);

  // Stops an earlier set-up that may still be running, so that two of them never place the balls
  // at once.
  c_init.Stop();
  c_init = Start(InitBalls(poses, isNineBall, std::move(onInit)));
}

// Needs cueBall to be set. Both drag areas get the same three handles: the object, its rigid body
// and its fixed-point transform.
void PlayerController::BindCueBall() {
  for (const Ref<DragTarget>& area : {cuballDragFull, cuballDragQuarter}) {
    area->target = cueBall->object();
    area->ksBody = cueBall->rb2D;
    area->ks2d = cueBall->tr2D;
  }
  handIconIndicator->target = cueBall->object();
}

// Stops the shot's routines as well as clearing its flags, since a routine left running could
// carry on with a shot that the flags no longer show.
void PlayerController::ForgetShotInProgress() {
  for (const RoutineHandle& routine : {c_untiIdle, c_unti2, c_shot, c_Update2}) routine.Stop();
  isMovingBalls = shot = isWaitingForShot = updateKsEngine = false;
  opponentActions_.clear();
  expectedPlacements_.clear();
}

void PlayerController::ResetForNewGame() {
  isIdle = true;
  // In a fresh game the opponent counts as idle from the start; after a rejoin it does not.
  opponentIdle = !isRejoin;
  isReady = false;
  awaitsVerdict_ = awaitsTurn_ = false;
  CurrentMatch().isFirstShot = true;

  dragCueball = doSyncBall = doSyncCue = touchDown = drag = false;
  vibrated = IsSnooker = false;
  player1CueRotation = player2CueRotation = cueStartRotation;
  power = netPower = spinPower = 0;
  spin = BallSpin::center;
  lastShot = {};
  PotBallInRow = 0;

  lastBallsInPocket.clear();
  opponentActions_.clear();
  expectedPlacements_.clear();
  inBalls.clear();
  ongoingoutBalls.clear();
  // The slots of the row stay and only lose their balls.
  for (OutRow& slot : outRow) slot.ball = nullptr;

  dragCamera->SetActive(false);
  HideDragAreas();
  if (spinUiControll) spinUiControll->SetEnabled(false);
}

void PlayerController::ResetData() {
  StopAllRoutines();
  ForgetShotInProgress();
  SetEnabled(false);
  isReady = false;
  selectedPocket = nullptr;
  ResetBallsData();
  ClearSavedBallsData();
  HideDragAreas();
}

// One step of the table. The engine moves first, then the balls are brought up to date, and then
// the cue is placed by the cue ball. These run even outside a game; the rest needs a table that is
// ready and in play. The aim comes after the cue and the balls have been handled, so that it
// starts from this step's positions.
void PlayerController::stepPhysics() {
  UpdateEngine(false);
  StepBalls();
  // The cue is drawn back against its own Right: a power of 0.5 with a modifier of 2 puts it 1
  // unit behind the cue ball.
  PlaceCue(-(power * cuePositionModifier).AsFloat());
  if (Shell().state != UIState::ingame || !isReady) return;

  if (Game().IsAllowPlaying()) RotateCue();
  ReplayOpponentDrag();
  FollowOpponentAim();
  MirrorCueModel();
  aimRoot->transform().SetPosition(cueBall->transform().Position());
  CalculateBallsBehaviour();
  // In a match, the guide is forced in the opponent's turn, when allowCueRotate might otherwise
  // stop it, except while the cue ball is being dragged.
  CalculateAim(Game().IsInMatch() && !Game().IsMyTrun() && !dragCueball);
  CheckIdle();
}

// `force` steps the engine once even while updateKsEngine is off.
void PlayerController::UpdateEngine(bool force) {
  if (updateKsEngine || force) Keelson::PhysicsManager::instance->UpdateStep();
}

void PlayerController::StepBalls() {
  for (const Ref<Ball>& ball : balls) {
    if (!ball->object().IsActive()) continue;
    // Only this call depends on the engine running. The two below go on without it, so a ball that
    // is moved by hand is still drawn in its place.
    if (updateKsEngine) ball->FixedUpdateMe();
    ball->tr2D->UpdateMe();
    ball->UpdateVisuals();
  }
}

void PlayerController::PlaceCue(float offset) {
  cue->SetPosition(ToKSVector2(cueBall->transform().Position() + cue->transform().Right() * offset));
  cue->UpdateMe();
}

// Keeps the same side of the cue lit whichever way it points, and swells its effect with the power.
void PlayerController::MirrorCueModel() {
  const float side = Sign(-Dot(Vector3::kUp, CueModel().transform().Up()));
  const Vector3 scale = cueModelTr->transform().LocalScale();
  // Taking the absolute value first makes the result depend on `side` alone; otherwise a negative
  // z would flip back and forth from step to step.
  cueModelTr->transform().SetLocalScale({scale.x, scale.y, side * std::abs(scale.z)});

  Particles* effect = CueEffect();
  if (!effect) return;
  // At power 0 the effect is 0.15 wide with no depth, and from a power of 0.85 it has its full
  // width.
  const float size = Clamp01(power.AsFloat() + kEffectSizeAtRest);
  effect->transform().SetLocalScale({size, size, -side * Clamp01(power.AsFloat())});
}

// Null when the cue has no effect, the player has turned visual effects off or the current cue
// does not enable them, so callers have to test the result.
Particles* PlayerController::CueEffect() const {
  Particles* effect = CueModel().ParticleEffect.get();
  return effect && Game().options.visualEffects && CurrentMatch().CurrentCue()->enableEffects ? effect
                                                                                              : nullptr;
}

// Takes effect only once the balls have stopped. A newer request replaces one still waiting, so
// the last call wins. Whether a pocket call is missing is checked at that later moment, not when
// this is called.
void PlayerController::ActiveCue(bool active) {
  c_until4.Stop();
  c_until4 = MonoExtentions::Until(
      this, [this] { return !isMovingBalls; },
      [this, active] {
        cue->object().SetActive(active && !IsPocketCallMissing());
        if (Particles* effect = CueEffect()) effect->Emit(1);
      });
}

}  // namespace lumen
