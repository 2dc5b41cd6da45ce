/*
 * Holds small experiments that do not call one another; each works on its own object and public
 * fields. Move splits its work between two hooks: physics steps advance a target position, and
 * frames ease the object towards it. Others cast ahead of a moving object, fire a bullet, or step
 * through the cue catalogue. The last two kinds of outside state they read are the game's
 * configuration and the room client's connection.
 */
#include "table/prototypes/trials.h"

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "fixedpoint/physics3d/components/ks_rigid_body.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/rooms/client.h"
#include "platform/scene/time.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/sprite.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

constexpr float kBulletSight = 0.2f;
constexpr float kBulletSpeed = 5;

bool IsBlackAt(const Texture& texture, Vector2 coordinate) {
  const Color pixel = texture.GetPixel(static_cast<int>(coordinate.x * static_cast<float>(texture.Width())),
                                       static_cast<int>(coordinate.y * static_cast<float>(texture.Height())));
  // Alpha is levelled first, so transparent black counts as black too.
  return pixel.WithAlpha(1) == Color::kBlack;
}

}  // namespace

void Move::OnPhysicsStep() {
  ++counter;
  // The test reads the shown position, which OnFrame moves on its own clock, and not newPos.
  CheckBounce();
  newPos += Stride();
}

void Move::OnFrame() {
  ++counter;
  ksDeltaTime += Time::Delta();
  // The tolerance lets a slightly early frame count: the limit is about 0.0157 s, so frames of
  // 0.008 s move the object every second time, at 0.016 s.
  if (ksDeltaTime < lockedTimeStep - JitterTimeFactor) return;
  ksDeltaTime = 0;
  transform().SetPosition(Lerp(transform().Position(), newPos, lerpSpeed));
}

void Move::CheckBounce() {
  const float x = transform().Position().x;
  if (x > clampX.x && x < clampX.y) return;
  // The sign is set by side and not flipped, so an object still outside in the next step keeps
  // heading inwards.
  sign = x <= clampX.x ? 1 : -1;
  // With 120 counts since this bounce and 100 for the one before, diff is 20 and stamp becomes
  // 120.
  diff = counter - stamp;
  stamp = std::exchange(counter, 0);
}

Routine Move::move() {
  while (true) {
    CheckBounce();
    transform().SetPosition(transform().Position() + Stride());
    co_await NextPhysicsStep();
  }
}

bool CollisionDetection::IsCollide(Vector3 origin, Vector3 direction, float radius, LayerMask mask) {
  // A miss stores an empty hit, so an older one does not linger. The distance needs the previous
  // origin, so lastPos may change only after the cast.
  hit = Physics::SphereCast(origin, radius, direction, Distance(lastPos, origin), mask).value_or(CastHit{});
  lastPos = origin;
  return false;
}

void BulletHitCheck::OnFrame() {
  const auto hit = Physics::RayCast(transform().Position(), transform().Forward(), kBulletSight);
  const Renderer* surface = hit ? hit->object->Get<Renderer>() : nullptr;
  if (!surface) return;
  // With no surface or no guide texture ahead, the collider keeps its last state.
  if (const std::shared_ptr<Texture> guide = surface->material->GetTexture("_SliceGuide"))
    Ref<Collider>(object().Get<Collider>())->isTrigger = IsBlackAt(*guide, hit->textureCoordinate);
}

void Shooter::Shoot() {
  if (!Input::KeyWentDown(Key::space)) return;
  SceneObject& copy = Instantiate(bullet, object());
  // Detached so that the bullet does not follow the shooter's later movement; position and
  // rotation are then set afresh.
  copy.SetParent(nullptr);
  copy.transform().SetPosition(transform().Position());
  copy.transform().SetRotation(transform().Rotation());
  Ref<RigidBody>(copy.Get<RigidBody>())->velocity = transform().Forward() * kBulletSpeed;
}

void AddForce::Force() { rb->AddForce(force, forceMode); }

void UnitTest::OnFrame() {
  if (!Input::KeyWentDown(Key::w)) return;
  const Config& config = GameManager::Config();
  // Covers an empty catalogue, and an index set too high from outside.
  if (i >= std::ssize(config.cues)) return;
  const CueParameters& cue = *config.cues[i];
  // A cue gets its own texture only when it is first put on the table.
  text->texture = cue.texture ? cue.texture : config.GetCueTexture(cue.icon);
  icon->SetSpriteName(cue.icon);
  thumb->SetSpriteName(cue.logoIcon);
  // After the last cue the round starts over: with three cues, the third press logs "done" and the
  // fourth shows the first cue again.
  if (++i < std::ssize(config.cues)) return;
  i = 0;
  Log::Info(Velora::StringExtentions::Green("done"));
}

// The index is only logged, so one out of range does no harm.
void CharacterManager::Select(int index) {
  if (!rooms::Client::Main().IsConnectedAndReady()) return;
  if (selectedChr) selectedChr->Destroy();
  Log::Info(">>>>>>>>{}    {}", characters.size(), index);
}

// The fields are overwritten every frame; writing to them does not turn the object.
void Lookat::OnFrame() {
  eulers = transform().EulerAngles();
  right = transform().Right();
  forward = transform().Forward();
  up = transform().Up();
}

}  // namespace lumen
