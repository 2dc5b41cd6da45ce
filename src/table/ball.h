#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixedpoint/components/force_mode.h"
#include "fixedpoint/components/keelson_behaviour.h"
#include "fixedpoint/components/ks_collision2d.h"
#include "fixedpoint/math/ks_vector2.h"
#include "platform/physics/collider.h"
#include "table/ball_data.h"

namespace lumen {

class AudioClip;
class AudioSource;
class Ball;
class NavigationObstacle;
class PlayerController;
class RigidBody;
namespace Keelson {
class KSCircleCollider2D;
}

// One slot of the return tray.
struct OutRow {
  Ref<SceneObject> pos;
  Ref<Ball> ball;  // Resting in the slot or rolling to it; empty when the slot is free.
};

// A ball. On the table it is a body of the fixed-point world, to which this class adds spin, follow-through
// and the aim assist. Once potted it is parked there, and its object falls and rolls to the tray in floats;
// nothing that decides a shot depends on that part.
class Ball : public Keelson::KeelsonBehaviour, public Keelson::IContact, public TriggerListener {
 public:
  using Type = BallType;
  using BallData = lumen::BallData;
  using FP = Keelson::FP;
  using KSVector2 = Keelson::KSVector2;
  using ForceMode = Keelson::ForceMode;

  bool IsBall() const override { return true; }

  // Set-up and saved state (ball.cpp).

  // Back to the table state, from any stage of a pot. It does not move the ball.
  void Init();
  // Does nothing while the object is hidden.
  void ResetValues();
  // Forgets the spin, follow-through, assist and contacts that an earlier shot left behind.
  void ClearMotionState();

  const std::shared_ptr<BallData>& GetBallData() const { return ballData; }
  // Those of the float body.
  float Speed() const;
  float AngularSpeed() const;

  Json ToJson() const;
  // Whether FromJson would take the text. Check what a peer sends before changing anything.
  static bool IsValidJson(std::string_view json);
  // Where a readable record of the cue ball, in play and not on its way to a pocket, puts it; nothing for any
  // other.
  static std::optional<Vector2> CueBallInPlay(std::string_view json);
  // Replaces `ballData` and leaves the body kinematic. An empty text does nothing; an invalid one is logged.
  void FromJson(std::string_view json);
  void SetData(std::string_view json) { FromJson(json); }
  void LoadData(const std::string& json) { FromJson(json); }
  void LoadData(const char*) = delete;  // It would be taken for `now`.
  // The ball as it is `now`, or else as stored; a JSON null when nothing readable is stored.
  Json LoadData(bool now) const;
  void SaveData() const;
  void ClearData() const;

  // Motion (ball_motion.cpp, ball_contacts.cpp).

  void Force2D(KSVector2 force, BallSpin shotSpin, FP spinPower);
  // Once per physics step of a shot, after the world's step.
  void FixedUpdateMe();
  void UpdateVisuals();
  void OnSyncedCollisionEnter(const Keelson::KSCollision2D& col) override;

  // `angle` is 1 for a full hit and 0 for a graze.
  void ForceSpin(BallSpin kind, FP power, FP angle);
  void SetSpinforce(KSVector2 force, FP power, FP factor, ForceMode forceMode);
  void SetAngularSpin(KSVector2 fullForce, FP factor, BallSpin kind);
  void ApplyForwardAngular(KSVector2 velocity, KSVector2 normal);
  void Modify(KSVector2 velocity);
  void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume) const;
  // Which way the model rolls. Reading it moves `lastPos` on.
  KSVector2 Direction();
  FP Velocity() const;

  // Pockets and the return tray (ball_pocket.cpp).

  void OnSyncedTriggerEnter(const Keelson::KSCollision2D& col) override;
  void OnSyncedTriggerExit(const Keelson::KSCollision2D& col) override;
  void OnOverlapBegin(Collider& other) override;
  void OnOverlapEnd(Collider& other) override;

  void ApplyPocketPhysics();
  void QueueToPocket();
  void ReadyForGoingInPocket();
  // Leaves the tray and its queue; the balls behind close the gap. Harmless for a ball that is in neither.
  void ClearPocket();
  void WakeupForNewPocket();
  // Straight into the first free slot, which is at `pos`, when a match is restored.
  void InitialToOut(Vector3 pos);

  // What the ball is.
  std::shared_ptr<BallData> ballData = std::make_shared<BallData>();
  Type type = Type::none;
  bool isIdle = false;  // Set by the controller for a potted ball; the rules read the record's flag.
  std::string ballTag = "ball";
  std::string boundTag = "bound";
  std::string pocketTag = "pocket";
  std::string holeTag = "hole";
  std::string holeOutTag = "hole_out";

  // Found at creation.
  Ref<RigidBody> rb;
  Ref<Collider> collider;
  Ref<Keelson::KSTransform2D> tr2D;
  Ref<Keelson::KSRigidBody2D> rb2D;
  Ref<AudioSource> rollingOutSound;
  Ref<NavigationObstacle> navMeshObstacle;

  // Given by the scene.
  Ref<Keelson::KSCircleCollider2D> coll;
  Ref<SceneObject> model;
  Ref<SceneObject> effectsRoot;
  Ref<SceneObject> shadow;
  Ref<SceneObject> shade;
  Ref<SceneObject> lightPos;
  Ref<SceneObject> ambient;
  Ref<SceneObject> highlightNotice;
  std::shared_ptr<AudioClip> collideWithBallSound;
  std::shared_ptr<AudioClip> collideWithBoundSound;
  std::shared_ptr<AudioClip> potSound;

  // Tuning. Float and double literals give different raw values, and both phones must hold the same ones.
  bool getForce = false;  // Only such a ball takes a shot.
  FP defaultMass = 0.05f;
  FP defaultFraction = 0;
  FP defaultRestitution = 1;
  FP defaultRadius = 0.5f;
  FP maxSpeed = 56;  // What sound volumes and relative speeds are measured against.
  bool useFakeBoundReflect = false;
  FP boundForce = 0.028;
  ForceMode extraForceMode = ForceMode::Force;
  FP fa_angular_time = 0.1f;
  FP angularVelocityDamping = 0.01f;
  FP forwardAngularFraction = 0.1f;
  FP minVelocityToApplyAngular = 0.3;
  FP boundAngularFraction = 0.5f;
  FP missCollisionAngular = 0.03f;
  FP missCollisionVelocity = 0.03f;
  FP spinKineticTime = 3;
  FP spinDamp = 0.02f;
  FP maxSpinForcePower = 0.07f;
  FP maxRotationSpin = 10;
  FP defaultRotationSpeed = 3;  // Degrees a physics step, per unit of speed.
  FP maxReflectAngleBySpin = 10;
  float shadowDistance = 0.25f;
  float inDrag = 0.1f;
  float inAngDrag = 0.1f;
  float holeVelocityMultipier = 1;
  std::vector<Ref<SceneObject>> outPoints;  // The tray's path.
  FP outSpeed = 5;
  float outRotationSpeed = 1;
  float outMinDist = 0;

  // What the guide line promised, set by the shot.
  KSVector2 modifiedDirection;
  KSVector2 hitPoint;
  KSVector2 hitPointNormal;
  Ref<Ball> mustCollide;

  // The running spin.
  BallSpin spin = BallSpin::none;
  bool isOnSpin = false;  // A timed push is under way.
  bool applyForwardAngular = false;
  FP angularVelocity;  // How far a slide has turned into a roll; not the body's angular velocity.

  // Where a potted ball is.
  Ref<SceneObject> pocketTemp;  // The sensor that the body touched.
  Ref<SceneObject> pocket;      // Set once the ball counts as potted.
  bool isReadyToOut = false;
  Vector3 holderStartPos;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  static PlayerController& Table();

  void ResetRecord();
  void ResetBody();
  void ResetLook();
  void HoldFloatBody();

  void RecordContact(const Keelson::KSCollision2D& col, const Ball* other, bool isBound);
  void RecordFirstContact(const Ball& other);
  void OnBallContact(const Keelson::KSCollision2D& col, const Ball& other);
  void OnCushionContact(const Keelson::KSCollision2D& col);
  void ApplyStun();
  void AssistAim();
  void KeepOrDropTheAim();
  bool HasPassedTheGhost() const;
  void RunTimedSpin();
  void EndSpin();
  void GainRoll();
  void FollowThrough();
  void KickAfterCushion();
  void RollModel(KSVector2 direction);
  void DetectRest();

  void Park();
  void LeaveSimulation();
  bool TakeFreeSlot();
  OutRow* Slot() const;
  void StartRollingOut();
  Routine RollingOut();
  void RollAlongTray();
  bool HasReached(Vector3 slot) const;

  KSVector2 startPoint;
  // The cue ball went past the aimed ball untouched and met something else before the aim assist could act.
  bool passedAimedBall_ = false;
  KSVector2 lastPos;
  FP currentRotationSpeed = 3;

  FP spinForcePower = 1;
  KSVector2 spinVelocity;
  FP spinTimer;
  FP spinTime;
  ForceMode spinForce = ForceMode::Acceleration;
  FP spinPowerFactor = 1;
  std::vector<FP> pendingStuns_;  // The share of its speed that the ball loses for each contact of this step.

  FP fa_angular_timer;
  KSVector2 forwardAngularVelocity;

  // Contacts since the last kick; the record keeps its own for the rules.
  bool isCollideWithBound = false;
  bool isCollideWithBall = false;
  bool allowBoundAngular = false;
  KSVector2 ballCollideRelativeVelocity;
  KSVector2 ballCollideNormal;

  size_t outStep = 0;
  Vector3 outLastPos;
  RoutineHandle queueWait_;
  RoutineHandle trayRoll_;
};

}  // namespace lumen
