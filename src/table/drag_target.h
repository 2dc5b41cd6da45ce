#pragma once

#include <vector>

#include "fixedpoint/components/keelson_behaviour.h"
#include "fixedpoint/math/ks_vector.h"
#include "fixedpoint/math/ks_vector2.h"
#include "platform/core/event.h"

namespace lumen {

class Camera;
namespace Keelson {
class KSCollider2D;
class KSRigidBody2D;
class KSTransform2D;
}  // namespace Keelson

// An area in which the cue ball in hand follows the finger. The ball is pushed as a body of the fixed-point
// world, so it slides around the other balls; when the finger leaves a ball for a free spot, it jumps there.
class DragTarget : public Keelson::KeelsonBehaviour {
 public:
  using FP = Keelson::FP;
  using KSVector2 = Keelson::KSVector2;

  // One step of a drag, which also steps the world. With `simulate` it replays a peer's drag towards
  // `position` (zero means no point yet) and raises nothing; without, it follows the pointer.
  void Calculate(Vector3 position, bool simulate);
  // Ends a drag and gives the bodies their playing settings back.
  void SetDefaultPhysicalSetting();
  // Enables or disables the component, but only while its object is active.
  void SetActive(bool active);
  void ResetValues();
  // How far the body has moved since the last call.
  KSVector2 Dir();
  bool IsNavValid() const { return isValid; }
  void SetIsNavValid(bool valid) { isValid = valid; }

  // The dragged ball.
  Ref<SceneObject> target;
  Ref<Keelson::KSRigidBody2D> ksBody;
  Ref<Keelson::KSTransform2D> ks2d;

  Ref<Camera> camera;  // The main camera when empty.
  // Each holds a minimum in x and a maximum in y.
  KSVector2 xlimit;
  KSVector2 ylimit;
  LayerMask mask = 0;                                 // What the ball may not be put on.
  std::vector<Ref<Keelson::KSCollider2D>> physicals;  // Their friction follows the drag.
  Keelson::KSVector effectiveVector{1, 1, 0};
  float EffectiveDistnace = 2;  // How near the ball a press must be.
  bool isPhysicalTarget = false;
  bool movingAgent = false;  // Check the point against the navigation plane.
  bool moveInstant = false;
  bool moveOnPress = true;  // Move in every step, even while the pointer rests.
  float moveSpeed = 0;
  FP movingRadius = 0.7f;
  FP movingFraction = 0.5;
  FP movingRestitution = 0;
  FP defaultRadius = 0.5;
  FP defaultFraction = 0;
  FP defaultRestitution = 1;
  float minBound = 0;
  float maxBound = 0.5f;

  Event<> onPress;
  Event<> onRelease;
  Event<> onUpdate;

  Vector3 touch;       // The pointer's last place on the table.
  KSVector2 finalPos;  // That place, within the limits.
  Vector3 directionToCenter;
  float distanceToCenter = 0;
  bool canMove = false;
  bool isDataSet = false;  // The bodies have their dragging settings.

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;

 private:
  Vector3 PointerOnTable() const;
  void ArmJump();
  void CheckValidity();
  void Move();
  void Jump();
  void Push();
  void ApplyBodySettings(FP restitution, FP friction, FP radius);

  Vector2 mouseLastPos;
  KSVector2 lastPos;
  bool isValid = false;
  bool jumpReady = false;
  bool jump = false;
};

}  // namespace lumen
