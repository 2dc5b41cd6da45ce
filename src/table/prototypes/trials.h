#pragma once

// Small components that each try out one thing in a prototype scene.

#include <memory>
#include <string>
#include <vector>

#include "fixedpoint/components/force_mode.h"
#include "fixedpoint/math/ks_vector.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumen {

class Picture;
class Sprite;
class Texture;
namespace Keelson {
class KSRigidBody;
}

// Bounces between two values of x: it advances in physics steps, and is shown there on a clock of its own.
class Move : public Component {
 public:
  // The plain way, for comparison: moves the object itself in every physics step.
  Routine move();

  float speed = 2;  // Units a step.
  float lerpSpeed = 20;
  Vector2 clampX;  // The lowest and the highest x.
  float lockedTimeStep = 0.0166666f;
  float JitterTimeFactor = 0.001f;

  int sign = 1;
  // Frames and steps: since the last bounce, between the last two, and how that number changed.
  float counter = 0;
  float stamp = 0;
  float diff = 0;

 protected:
  void OnStart() override { newPos = transform().Position(); }
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void CheckBounce();
  Vector3 Stride() const { return Vector3::kRight * (static_cast<float>(sign) * speed); }

  Vector3 newPos;
  float ksDeltaTime = 0;
};

// A probe that looks ahead as far as it has moved since it was last asked.
class CollisionDetection : public Component {
 public:
  // Always answers false: what the cast met is in `hit`.
  bool IsCollide(Vector3 origin, Vector3 direction, float radius, LayerMask mask);

  CastHit hit;
  Vector3 lastPos;
};

// Lets its object's collider pass where the "_SliceGuide" texture of the surface ahead is black.
class BulletHitCheck : public Component {
 protected:
  void OnFrame() override;
};

// The settings of a bumper. It gives no push of its own.
class Bumper : public Component {
 public:
  Vector3 force;
  float f = 0;
  Keelson::ForceMode forceMode = Keelson::ForceMode::Impulse;
};

// Fires along its forward axis.
class Shooter : public Component {
 public:
  // Only in a frame in which the space key went down.
  void Shoot();

  Template<SceneObject> bullet;  // It needs a RigidBody.
};

// A push for a fixed-point 3D body.
class AddForce : public Component {
 public:
  void Force();

  Ref<Keelson::KSRigidBody> rb;
  Keelson::ForceMode forceMode = Keelson::ForceMode::Force;
  Keelson::KSVector force;
};

// Shows the art of the catalogue's next cue at each press of W.
class UnitTest : public Component {
 public:
  int i = 0;
  Ref<Picture> text;
  Ref<Sprite> icon, thumb;

 protected:
  void OnFrame() override;
};

// A figure that a player could choose.
struct Character {
  std::string name;
  std::shared_ptr<Texture> icon;
  Ref<SceneObject> model;
};

// Where one side's figures could appear.
struct Spawn {
  std::vector<Ref<SceneObject>> points;
};

// The beginning of a character selector: a choice removes the present figure, and places no new one.
class CharacterManager : public Component {
 public:
  static inline Ref<CharacterManager> instance;

  // Does nothing unless the room service is connected and ready.
  void Select(int index);

  std::vector<Character> characters;
  Ref<SceneObject> selectedChr;
  Spawn teamASpawn, teamBSpawn;

 protected:
  void OnCreate() override { instance = this; }
};

// A read-out of how its object is turned.
class Lookat : public Component {
 public:
  Vector3 eulers, right, forward, up;

 protected:
  void OnFrame() override;
};

// A key, and the frame in which it was pressed.
struct InputStruct {
  Key key = Key::none;
  int frame = 0;
};

// Builds the current scene afresh.
class RestartScene : public Component {
 public:
  void Restart() { Scene::Load(Scene::CurrentName()); }
};

}  // namespace lumen
