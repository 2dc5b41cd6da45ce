#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/physics/physics.h"
#include "platform/rooms/listener.h"
#include "servicelib/paced_answer.h"
#include "table/ball.h"
#include "table/shot_data.h"

namespace lumen {

class DragTarget;
class Material;
class Particles;
class Slider;
class UIDragTarget;
class UIIndicator;
namespace Keelson {
class KSTransform2D;
}

// The table: its sixteen balls, the cue and the shot controls. Both phones of a match run it on the same
// rack. The shooter's reads the touches and sends each shot's inputs; both then simulate the shot and tell
// each other when their balls have stopped. It is disabled outside a game.
class PlayerController : public Keelson::KeelsonBehaviour, public rooms::Listener {
 public:
  using FP = Keelson::FP;
  using KSVector2 = Keelson::KSVector2;
  using KSTransform2D = Keelson::KSTransform2D;
  using Callback = std::function<void()>;
  using BallRecords = std::vector<std::shared_ptr<BallData>>;

  // ---- The start of a game and the physics step (player_controller.cpp) ----

  void SetListeners();
  // Racks the balls on `poses`; `onInit` runs a few physics steps later, when they stand.
  void Initial(const std::vector<KSVector2>& poses, bool isRejoin, bool isNineBall, Callback onInit);
  // For leaving a room: stops everything and forgets the stored balls.
  void ResetData();
  // Drops a shot that is rolling or waiting to be played.
  void ForgetShotInProgress();
  void UpdateEngine(bool force);
  // Takes effect once no ball is being put back. The cue stays hidden while a pocket call is missing.
  void ActiveCue(bool active);

  void OnOwnershipRequest(rooms::View& requested, const rooms::PlayerPtr& requester) override;
  void OnOwnershipTransferred(rooms::View& transferred) override;

  // The balls 1 to 15, then the cue ball.
  std::vector<Ref<Ball>> balls;
  Ref<Ball> cueBall, eightBall, nineBall, oneBall;  // Set by `Initial`.
  std::vector<Ref<Ball>> inBalls;                   // Not potted.
  std::vector<Ref<Ball>> ongoingoutBalls;           // Queued for the return tray.
  BallRecords lastBallsInPocket;                    // Potted since the last turn change, in that order.

  Ref<KSTransform2D> cue;  // Its rotation is the aim, and its right axis points along the shot.
  std::vector<Ref<SceneObject>> pockets;
  Ref<SceneObject> holderStartPos;             // Where the return tray begins.
  std::vector<OutRow> outRow;                  // The tray's slots.
  std::vector<Ref<KSTransform2D>> outKsPoses;  // By ball number: where a potted ball's body waits.
  Ref<AudioSource> audio;                      // Shared by the balls.
  Ref<rooms::View> view;                       // Made at creation.

  bool isReady = false;  // False while the balls are racked and for the first half second of a shot.
  bool isRejoin = false;
  bool updateKsEngine = false;  // The world is being stepped.
  bool setTargetFps = false;
  int targetFps = 60;
  FP cueStartRotation = 90;
  FP cuePositionModifier = 1;  // How far full power draws the cue back.

  // ---- Aiming (aiming.cpp) ----

  // Follows the touch, once per physics step.
  void RotateCue();
  void RotateCue(float value);
  // The degrees by which a touch that has moved to `to` turns the cue.
  float CalculateCueSmoothRotation(Vector3 to, float sens);
  // Aim at a point, or along a direction.
  void SetCueRotation(Vector3 to);
  void SetCueRotation2(Vector3 direction);
  // The rotation that `SetCueRotation` would set.
  FP GetCueDragingRotation(Vector3 to) const;
  // Also switches the drag areas. Leaves aiming as it is while the cue list or the settings are open.
  void AllowCueRotaion(bool flag);
  // Only `force` switches the drag areas, and it overrides those panels.
  void AllowCueRotaion(bool flag, bool force);
  void AllowDragCueball(bool flag);

  bool allowCueRotate = false;
  float minTouchTimeToTab = 0.5f;  // A shorter touch is a tap.
  FP player1CueRotation, player2CueRotation;

  // ---- The guide line (guide_line.cpp) ----

  // Without `force`, only while the cue may be turned.
  void CalculateAim(bool force);
  // The guide line's geometry: sets `hit`, `normal`, `tanget`, `reflect` and `aimDirection` for a cue ball at
  // `origin` struck along `direction`, and answers whether the cast met anything. The object ball is promised
  // to leave along -`normal`.
  bool CastGuide(Vector3 origin, Vector3 direction);
  // In the colour of whoever's turn it is.
  void SetTrajectoriesColor();
  void SetTrajectoriesColor(Color color, Color notAllowColor);

  FP ballRedius = 0.5;
  LayerMask rayMask = 0;   // What the guide line stops at.
  LayerMask ballMask = 0;  // What can snooker the cue ball.
  float rayDistance = 0;
  std::string ballTag = "ball", boundTag = "bound", bumperTag = "bumper";
  float minAimLength = 1;

  // `aimRoot` is at the cue ball and `aimHead` is the ghost ball. The cue ball goes on from `aimReflectRoot`
  // to `aimReflectHead`, the object ball from `aimTargetReflectRoot` to `aimTargetReflectHead`.
  Ref<SceneObject> aimRoot, aimHead, aimHeadModel, aimAllowObject, aimNotAllowObject;
  Ref<SceneObject> aimReflectModel, aimReflectRoot, aimReflectHead;
  Ref<SceneObject> aimTargetReflectModel, aimTargetReflectRoot, aimTargetReflectHead;
  std::vector<std::shared_ptr<Material>> trajectoriesMat, blackMats;
  std::shared_ptr<Material> aimHeadAllowMat, aimHeadNotAllowMat, cueMat;
  Color turnColor{1, 1, 1, 1};
  Color noTurnColor{1, 1, 1, 0.7f};
  Color noAllowColor{1, 0, 0, 1};
  Color outlineColor{0, 0, 0, 1};

  // The last cast, which the shot takes its contact from.
  CastHit hit;
  Vector3 aimDirection, normal, tanget, reflect;
  BallType targetBall = BallType::none;
  bool allowAim = false;  // That contact is legal.

  // ---- Power, spin and the pocket call (shot_settings.cpp) ----

  void SetPower();
  void ActivePowerSlider(bool active);
  void SetSpin(const Ref<UIDragTarget>& pad);
  // The player's own call, which the opponent is told of.
  void SelectPocket(int index);
  // An index that is no pocket's is logged and ignored.
  void SetPocket(int index);
  // The shooter has to call a pocket and has not done so yet.
  bool IsPocketCallMissing() const;

  FP power;  // 0 to 0.95; on the watching phone it follows the shooter's.
  BallSpin spin = BallSpin::none;
  FP spinPower;
  Ref<SceneObject> selectedPocket;

  Ref<Slider> powerSlider;            // 1 at rest, 0 fully pulled.
  Ref<SceneObject> cuePowerControll;  // Its play-tween hides the slider when played forward.
  Ref<UIDragTarget> spinUiControll;
  // The button that opens the spin pad and the backdrop that closes it, each with a hit area; the pad's dot.
  Ref<SceneObject> spinUiControllBtn, spinUiControllcolliderBtn, spinUiControlldot;

  // ---- The shot (shot.cpp) ----

  // The release of the power slider.
  void Shot();
  // Plays a shot on this phone's table. The caller starts the routine.
  Routine Shot(ShotData data, bool isRejoin);
  // The parts of a shot that decide the table: the shooter's description of the shot from the last cast, in
  // the rounded numbers that the opponent gets, and the stroke that both phones play from it.
  ShotData DescribeShot(const Keelson::KSVector& force) const;
  // Sends the shot to the opponent, who plays it once its table is free.
  void TellShot(const ShotData& data) const;
  void StrikeCueBall(const ShotData& data);
  void ShotRpc(Vector3 power, BallSpin spin, float spinPower, const std::string& cueballData,
               Vector3 hitPoint, Vector3 aimDirection, Vector3 normal, const std::string& hitTag,
               const std::string& ballName);
  void OnShot(bool isRejoin);
  // Whether a shot that came from elsewhere can be played: readable, within what a cue can give, and from a
  // cue ball that is in play on this table.
  bool IsValidShot(const ShotData& data) const;
  static void SaveLastShot(const ShotData& data);
  // The stored shot's JSON; empty when there is none.
  static std::string LoadLastShot();

  // Each physics step of a shot, after the world's step: the balls follow their bodies. Replays of recorded
  // shots drive it, with StrikeCueBall.
  void StepBalls();

  ShotData lastShot;
  bool shot = false;              // One is under way.
  bool isWaitingForShot = false;  // The opponent's has come and waits for the table.
  bool isOpponentShot = false;
  float minPowerToApplySpin = 0;
  bool dontShot = false;  // For debugging: the shot applies no force.

  // ---- Coming to rest (rest.cpp) ----

  // Records the balls that have dropped.
  void CalculateBallsBehaviour();
  void CheckIdle();
  void OnIdle();
  void OpponentIdle(bool requestAnswer);
  void SendBackIdle(bool isIdle);
  // Hands the text to `onSyncedData` as soon as that is set, and clears it.
  void SyncBallsData(const std::string& ballsData);
  // The records of all potted balls, in the order in which they dropped.
  BallRecords PocketBalls() const;

  bool isIdle = false;
  bool opponentIdle = false;
  bool forceOppIdle = false;  // For debugging: the next rest does not wait for the opponent.
  Event<> onIdle;
  std::function<void(const std::string&)> onSyncedData;

  // ---- The change of turn (turn_change.cpp) ----

  void OnChangeTurn(TurnType turn);
  void OnTimeout();
  // Switches aiming, power and spin on for the shooter, or off for the watcher.
  void GiveControls(bool isMyTurn);

  bool IsSnooker = false;  // At the start of my turn every ball of my group was hidden.

  // ---- Putting balls back, and the ball in hand (ball_placement.cpp) ----

  void OnPitok(Pitok pitok);
  // Ends when the ball stands: on `pos` with `dontCalculate`, or else on the nearest free point.
  Routine PutBallInPosition(Ref<Ball> ball, KSVector2 pos, bool removePocket, bool dontCalculate);
  void OnPlayerMovePocketBalls(const std::vector<int>& numbers, const std::vector<Vector3>& poses,
                               const std::vector<bool>& removePockets,
                               const std::vector<bool>& dontCalculates);
  // Gives the shooter the cue ball in hand.
  void SetActiveDragArea();
  void DragCueball(bool drag);
  void OnDragEnd(Vector3 lastCueballPos);
  // Keeps the inset view out of the dragged ball's way.
  void OnDragCueball();
  // Whether a ball's centre can be put there: on the cloth, within a ball's width of the cushions.
  bool IsOnBed(Vector3 point) const;
  // Whether a ball at rest can stand there. That takes in the pockets' mouths, where a ball can stop short
  // of the drop, further out than a ball can be put.
  bool IsOnCloth(Vector2 point) const;

  Rect cloth;  // Out to the cushions' backs.

  KSVector2 eightPos;  // Where a potted 8 or 9 is put back.
  // The whole table, and the part behind the head string. Each is in use while its object is active.
  Ref<DragTarget> cuballDragFull, cuballDragQuarter;
  Ref<SceneObject> dragCamera;
  Ref<UIIndicator> handIconIndicator;
  bool isMovingBalls = false;
  bool dragCueball = false;

  // ---- The rack (rack.cpp) ----

  // `indexes` is a permutation of the game's rack spots.
  std::vector<KSVector2> GetRandomTriangleSet(const std::vector<int>& indexes, bool isNineBall) const;
  void SetTriangleSet(const std::vector<KSVector2>& poses, bool isNineBall);
  // Whether another phone's rack is one that `GetRandomTriangleSet` could draw: every ball near a spot of its
  // own.
  bool IsRackOfThisTable(const std::vector<Vector2>& rack, bool isNineBall) const;
  // The 8-ball rack, unshuffled.
  void ResetTriSet();
  void ResetBallsData();

  std::vector<Ref<KSTransform2D>> ballStartPositions, nineBallStartPositions;
  // The break spot, the rack's centre and its apex.
  Ref<KSTransform2D> cueballStartPos, eightballStartPos, oneballStartPos;
  bool triangleSet = true;
  bool randomTriangleSet = true;
  KSVector2 randomStartPositionsScale{0.01f, 0.01f};

  // ---- Counters for missions and achievements (pot_counters.cpp) ----

  // Each takes the balls of the last shot, and counts only on my turn in an online game.
  void CheckPotedBallsMission(const BallRecords& potted);
  void CheckPotedBalls(const BallRecords& potted);
  void CheckPotInRawMission(const BallRecords& potted);

  // Stored settings, so that they outlast an interrupted game.
  static int PotedBall();
  static void SetPotedBall(int count);
  static int PotedBallLegally();
  static void SetPotedBallLegally(int count);
  static int PotedBallOnBreak();
  static void SetPotedBallOnBreak(int count);
  static int PotBallInRowTemp();
  static void SetPotBallInRowTemp(int count);
  static bool IsMaxPowerChecked();
  static void SetIsMaxPowerChecked(bool flag);
  static bool IsMaxPowerAppled();
  static void SetIsMaxPowerAppled(bool flag);
  static bool IsHalfPowerChecked();
  static void SetIsHalfPowerChecked(bool flag);
  static bool IsHalfPowerAppled();
  static void SetIsHalfPowerAppled(bool flag);
  static bool IsIndirectPut();
  static void SetIsIndirectPut(bool flag);

  int PotBallInRow = 0;  // The longest run of this game.

  // ---- Showing the aim to the opponent (aim_sync.cpp) ----

  void SendRealtimeData();
  void StopRealtimeData();
  void ReceiveRealtimeData(float power, float cueRotaion, Vector3 spinPos, Vector3 cueballPos);

  float syncUpdateRate = 0.1f;
  FP syncSpeed = 15;

  // ---- The stored table (saved_balls.cpp) ----

  void SaveLastBallsData() const;
  // An array of the balls as they are `now`, or else of those that are stored.
  Json LoadBallsData(bool now) const;
  // Elements find their balls by number; unreadable ones are skipped.
  void SetBallsData(const Json& array);
  void SetOutPocketBalls();
  void ClearSavedBallsData() const;
  // Both are empty when there is no such ball.
  Ref<Ball> GetBallByName(std::string_view name) const;
  Ref<Ball> GetBallByNumber(int number) const;

  bool setBallsdata = false;  // The restored potted balls lie in the tray.

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override { stepPhysics(); }

 private:
  // A ball to be put back on the table.
  struct Placement {
    Ref<Ball> ball;
    KSVector2 position;
    bool removePocket = true;
    bool dontCalculate = false;
  };

  void RegisterRemoteCalls();
  // What the opponent does on the table is taken only on its turn. Until this phone has judged the last shot
  // it cannot tell whose turn it is, so the action waits for that verdict.
  void OnOpponentsTurn(const char* call, std::function<void()> action);
  void ReceivePocket(int index);
  void ReceiveDrag(bool drag);
  void ReceiveDragEnd(Vector3 lastCueballPos);
  bool IsOpponentsTurn() const;
  void RunOpponentsActions();
  void BindCueBall();
  void ResetForNewGame();
  void stepPhysics();
  void PlaceCue(float offset);
  void MirrorCueModel();
  // Null when the cue has none, or effects are off.
  Particles* CueEffect() const;

  void FollowTouch();
  void EndTouch();
  void TurnCueTo(FP degrees);
  float TurnTowards(Vector3 direction) const;
  FP& CueRotationOf(TurnType seat);
  void RememberCueRotation();

  const Ball* FirstBallMet(Vector3 origin, Vector3 direction, float distance) const;
  void TouchExactly(Vector3 origin, Vector3 direction);
  bool IsCushion(const SceneObject& object) const;
  bool IsLegalFirstContact(const Ball* ball, bool isCushion) const;
  void DrawPathsAfterContact(bool isCushion, float cut);

  bool IsTableFree() const;
  void RecordShotPower();
  void PutControlsAway();
  void ResetBodies();
  void SetContactHints(const ShotData& data);
  Routine CheckFirstShotState();

  void ResetShotState();
  void ResetControls();
  void ReleasePowerSlider();
  void AllowSpin(bool allow);
  bool IsSnookered() const;

  std::vector<Placement> PlacementsFor(Pitok pitok) const;
  Routine PlaceBalls(std::vector<Placement> placements, bool isFoul);
  Routine CopyPlacements(std::vector<Placement> placements);
  void SendPlacements(const std::vector<Placement>& placements);
  // The opponent's places for the balls that this phone's own verdict puts back, each once and on the bed.
  bool IsExpectedPlacement(const std::vector<Placement>& placements) const;
  void HideDragAreas();

  Routine InitBalls(std::vector<KSVector2> poses, bool isNineBall, Callback onInit);
  void ResetCounters();

  void SendAim();
  void ReplayOpponentDrag();
  void FollowOpponentAim();
  void FollowOpponentCue(float seconds);

  Ref<SceneObject> cueModelTr;
  bool vibrated = false;

  // The opponent's phone may be ahead of this one. What it sends waits until the last shot has been judged
  // here, and the next turn begun.
  bool awaitsVerdict_ = false;
  bool awaitsTurn_ = false;
  struct OpponentAction {
    const char* call;
    std::function<void()> action;
  };
  std::vector<OpponentAction> opponentActions_;
  // The balls that the last verdict puts back, by number, while the opponent is the one to place them.
  std::vector<int> expectedPlacements_;

  Vector3 touch;
  Vector3 touchDirection;  // From the cue ball to the touch, a step ago.
  std::optional<Vector2> touchLastPos;
  float touchTimer = 0;
  bool touchDown = false;
  bool drag = false;
  Vector3 lastAimTarget;  // What the cue keeps pointing at while the cue ball is dragged; zero for nothing.

  // As last received.
  FP netPower;
  float cueSyncRot = 0;
  Vector3 spinSyncPos, cueballDragSyncPos;
  bool doSyncCue = false;
  bool doSyncBall = false;

  RoutineHandle c_init, c_shot, c_Update, c_Update2, c_wait1, c_until4, c_until5;
  RoutineHandle c_untiIdle, c_unti2;  // On the UI shell.
  // Whether this table is at rest, a few times a second at most, however often the opponent asks.
  PacedAnswer idleAnswer_{0.25};
};

}  // namespace lumen
