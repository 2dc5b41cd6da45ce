/*
 * Prepares a ball, returns it to its table state, and writes and restores it as JSON. The
 * fixed-point body holds the position that is saved, while the float body is only held still here.
 * OnCreate has to run first, because the resets and the JSON methods use the components that it
 * finds. Every restore goes through ReadBall, so the validity check, the cue ball lookup and
 * FromJson accept exactly the same texts. The object's name is the storage key, so two balls must
 * not share one.
 */
#include "table/ball.h"

#include <cmath>

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/physics2d/body.h"
#include "platform/audio/audio_source.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/host/preferences.h"
#include "platform/physics/navigation_plane.h"
#include "platform/physics/rigid_body.h"
#include "session/secure_store.h"

namespace lumen {
namespace {

constexpr int kHighestNumber = 15;
constexpr Vector3 kModelAtRest{0, -90, 0};

// What a ball's JSON restores.
struct SavedBall {
  std::shared_ptr<BallData> record;
  Vector2 position;
  float rotation;
  Vector3 modelRotation;
};

Json VectorJson(Vector3 vector) {
  return {{"x", JsonFloat(vector.x)}, {"y", JsonFloat(vector.y)}, {"z", JsonFloat(vector.z)}};
}

// A number such as 1e300 does not fit a float and comes out infinite. Throwing makes ReadBall
// refuse the whole record before such a value can reach a body.
float FiniteMember(const Json& object, std::string_view key) {
  const float value = Member(object, key).get<float>();
  if (!std::isfinite(value)) throw JsonError("A ball's number is out of range");
  return value;
}

// Bad syntax and unusable numbers end the same way, as an empty result, so callers need no
// exception handling of their own.
std::optional<SavedBall> ReadBall(std::string_view text) {
  try {
    const Json json = ParseJson(text);
    const Json& record = Member(json, "ballData");
    const Json& position = Member(json, "position");
    const Json& angles = Member(json, "modelRotation");
    if (!record.is_object()) return std::nullopt;
    SavedBall ball{BallData::FromJson(CompactJson(record)),
                   {FiniteMember(position, "x"), FiniteMember(position, "y")},
                   FiniteMember(json, "rotation"),
                   {FiniteMember(angles, "x"), FiniteMember(angles, "y"), FiniteMember(angles, "z")}};
    // Both ends are allowed: 0, the cue ball, and 15 pass, while -1 and 16 are refused.
    if (ball.record->ballNumber < 0 || ball.record->ballNumber > kHighestNumber) return std::nullopt;
    return ball;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void Ball::OnCreate() {
  rb = object().Get<RigidBody>();
  collider = object().Get<Collider>();
  tr2D = object().Get<Keelson::KSTransform2D>();
  rb2D = object().Get<Keelson::KSRigidBody2D>();
  rollingOutSound = object().Get<AudioSource>();
  // The model is used here already, so the scene must have assigned it before the ball is created.
  navMeshObstacle = model->Get<NavigationObstacle>();
  highlightNotice->SetActive(false);
}

void Ball::OnStart() {
  currentRotationSpeed = defaultRotationSpeed;
  // Direction measures from lastPos; without this the first reading would count the whole way from
  // an unrelated point.
  lastPos = rb2D->position();
  rollingOutSound->Stop();
}

void Ball::Init() {
  // This returns early for a hidden ball, but the lines below still run: its transform is enabled
  // and its float body held, while its record and spin stay as they were.
  ResetValues();
  tr2D->SetEnabled(true);
  HoldFloatBody();
  rb->useGravity = false;
}

void Ball::HoldFloatBody() {
  // Kinematic and a trigger, the float body neither falls nor pushes anything, which leaves the
  // table to the fixed-point world.
  rb->isKinematic = true;
  rb->velocity = rb->angularVelocity = {};
  collider->isTrigger = true;
}

void Ball::ResetValues() {
  if (!object().IsActiveInHierarchy()) return;
  // Routines stop before the fields are reset; a wait for the tray or a roll along it could
  // otherwise go on using the pocket state cleared below.
  StopAllRoutines();
  ResetRecord();
  pocket = nullptr;
  pocketTemp = nullptr;
  isReadyToOut = false;
  outStep = 0;
  ResetBody();
  ClearMotionState();
  ResetLook();
}

void Ball::ResetRecord() {
  ballData->HardReset();
  ballData->isIdle = true;
  ballData->isInPocket = false;
  ballData->isOut = false;
}

void Ball::ResetBody() {
  rb2D->SetEnabled(true);
  rb2D->SetMass(defaultMass);
  // The collider may have no body yet, and then there are no dynamics to reset.
  if (coll->Body()) coll->body->ResetDynamics();
  rb2D->SetIsKinematic(true);
  rb->drag = inDrag;
  rb->angularDrag = inAngDrag;
  tr2D->SetEnabled(true);
  coll->SetEnabled(true);
  tr2D->UpdateMe();
}

void Ball::ClearMotionState() {
  EndSpin();
  spinTimer = 0;
  // A stun left over from an earlier shot would cut the speed of the next one.
  pendingStuns_.clear();
  applyForwardAngular = false;
  fa_angular_timer = 0;
  angularVelocity = 0;
  isCollideWithBound = isCollideWithBall = allowBoundAngular = false;
  ballCollideRelativeVelocity = ballCollideNormal = KSVector2::zero;
  mustCollide = nullptr;
  passedAimedBall_ = false;
  modifiedDirection = KSVector2::zero;
  // Taken from where the body is now, so that a ball moved by hand or by a restore does not seem
  // to have rolled there.
  lastPos = rb2D->position();
}

void Ball::ResetLook() {
  model->transform().SetLocalPosition({});
  model->transform().SetEulerAngles(kModelAtRest);
  effectsRoot->transform().SetLocalPosition({});
  shadow->transform().SetLocalPosition({});
  shadow->SetActive(true);
  ambient->SetActive(true);
  highlightNotice->SetActive(false);
  rollingOutSound->Stop();
}

float Ball::Speed() const { return rb->velocity.Length(); }

float Ball::AngularSpeed() const { return rb->angularVelocity.Length(); }

Json Ball::ToJson() const {
  return {{"ballData", ballData->ToJson()},
          {"position", VectorJson(Keelson::KeelsonExtensions::ToVector(rb2D->position()))},
          {"rotation", JsonFloat(rb2D->rotation().AsFloat())},
          {"modelPosition", VectorJson(model->transform().Position())},
          {"modelRotation", VectorJson(model->transform().EulerAngles())}};
}

bool Ball::IsValidJson(std::string_view json) { return ReadBall(json).has_value(); }

std::optional<Vector2> Ball::CueBallInPlay(std::string_view json) {
  const std::optional<SavedBall> saved = ReadBall(json);
  if (!saved) return std::nullopt;
  const BallData& record = *saved->record;
  // Number and type must agree; a record numbered 0 with another type is not taken for the cue
  // ball.
  const bool isCueBall = record.ballNumber == 0 && record.type == BallType::cueball;
  if (!isCueBall || record.isInPocket || record.isOut) return std::nullopt;
  return saved->position;
}

void Ball::FromJson(std::string_view json) {
  if (json.empty()) return;
  // The text is read in full before anything changes, so an unreadable one leaves the ball as it
  // was.
  const std::optional<SavedBall> saved = ReadBall(json);
  if (!saved) return Log::Warning("The state given for {} is unreadable", object().name);

  StopAllRoutines();
  // This swaps the record rather than filling it in: whoever kept the pointer from GetBallData
  // still holds the old one.
  ballData = saved->record;
  rb2D->SetMass(rb2D->mass());
  rb2D->MovePosition({saved->position.x, saved->position.y});
  rb2D->MoveRotation(saved->rotation);
  rb2D->SetIsKinematic(true);
  tr2D->UpdateMe();
  model->transform().SetEulerAngles(saved->modelRotation);
}

Json Ball::LoadData(bool now) const {
  if (now) return ToJson();
  const std::string stored = SecureStore::Text(object().name);
  // Checked before parsing, so damaged storage ends in the null below and not in an exception.
  if (IsValidJson(stored)) return ParseJson(stored);
  Log::Info("try to get ball data: {} but it is null!", object().name);
  return nullptr;
}

void Ball::SaveData() const { SecureStore::SetText(object().name, CompactJson(ToJson())); }

void Ball::ClearData() const { Preferences::Remove(object().name); }

}  // namespace lumen
