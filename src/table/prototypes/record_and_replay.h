#pragma once

#include <deque>

#include "platform/scene/component.h"

namespace lumen {

class RigidBody;

// A prototype that shoots a float body and records its path at high speed (key A), stops (S), and has
// another ball replay the path (D). It has nothing to do with `Keelson::PhysicsManager`.
class PhysicsManager : public Component {
 public:
  // The scene's one; empty when it has none.
  static Ref<PhysicsManager> Instance();

  float timeScaleOnStore = 10;
  float syncSpeed = 20;  // Of the replay, in units a second.
  float force = 10;
  bool randomDirection = false;
  float forceAngle = 30;  // Degrees about the up axis.
  float fakeRotateSpeed = 1;
  Ref<RigidBody> physical;
  Ref<SceneObject> visual;

  // One entry for each recorded frame that is still to be replayed.
  Vector3 start;
  std::deque<Vector3> poses, rotes, angs;

 protected:
  void OnFrame() override;

 private:
  static inline Ref<PhysicsManager> instance;

  void Shoot();
  void StopRecording();
  void StartReplay();
  Routine Record();
  Routine Replay();
};

}  // namespace lumen
