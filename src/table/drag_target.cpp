/*
 * Lets a pointer, or a peer's replayed position, drag a ball within a rectangle. A press near the
 * ball starts the drag; each step then clamps the wanted point, notes whether it has just become
 * free, checks that it can be reached and moves the ball by the mode that is set. A physical ball
 * gets special body settings for the drag, and releasing the pointer restores the playing ones.
 * The flags `canMove`, `isDataSet`, `jumpReady` and `jump` carry the drag's state from one step to
 * the next.
 */
#include "table/drag_target.h"

#include <utility>

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/shape.h"
#include "platform/input/input.h"
#include "platform/physics/navigation_plane.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/widgets/widget_root.h"

namespace lumen {
namespace {

using Keelson::FP;
namespace KSMath = Keelson::KSMath;
using Keelson::KSVector2;
using Keelson::KeelsonExtensions::ToVector;

Keelson::Physics2D::Body& BodyOf(Keelson::KSCollider2D& collider) {
  // Comes before the dereference, which needs the body to exist.
  collider.CheckPhysics();
  return *collider.body;
}

// A point exactly on a limit is not within it.
bool IsStrictlyWithin(FP value, KSVector2 limit) { return limit.x < value && value < limit.y; }

}  // namespace

void DragTarget::OnCreate() {
  if (ks2d) finalPos = ks2d->position();
}

// Drops a press that was still held when the component was switched off.
void DragTarget::OnEnable() { canMove = false; }

void DragTarget::OnPhysicsStep() {
  // A game can end with the ball in hand, and the pages that follow have no camera.
  if (!target || !(camera || Camera::Main())) return;
  if (Input::PointerWentDown()) {
    touch = PointerOnTable();
    // A press on a widget or too far from the ball starts no drag, though `touch` has already
    // moved.
    if (!Widgets::HasPointer() && Distance(ToVector(ks2d->position()), touch) < EffectiveDistnace) {
      canMove = true;
      onPress();
    }
  }
  if (canMove && (moveOnPress || Input::PointerPosition() != mouseLastPos)) {
    Calculate({}, /*simulate=*/false);
    if (!moveOnPress) onUpdate();
  }
  mouseLastPos = Input::PointerPosition();
  if (Input::PointerWentUp()) {
    // Raised before the settings are restored, so listeners still see the drag's `finalPos`, which
    // the restore sets to zero.
    if (canMove) onRelease();
    canMove = false;
    if (isPhysicalTarget) SetDefaultPhysicalSetting();
  }
}

Vector3 DragTarget::PointerOnTable() const {
  return (camera ? camera : Camera::Main())->ScreenToWorldPoint(Input::PointerPosition()).XY();
}

void DragTarget::Calculate(Vector3 position, bool simulate) {
  if (simulate && position == Vector3{}) return;
  // Steps the world first, so the ball's position below includes the push of the previous call.
  Keelson::PhysicsManager::instance->UpdateStep();

  touch = simulate ? Vector3(position.XY()) : PointerOnTable();
  // With an `xlimit` of -8 to 8, a touch at 9.5 gives 8.
  finalPos = {KSMath::Clamp(touch.x, xlimit.x, xlimit.y), KSMath::Clamp(touch.y, ylimit.x, ylimit.y)};
  // ArmJump and CheckValidity both need the new `finalPos`, and Move reads the flags that they
  // set.
  ArmJump();
  CheckValidity();
  Move();

  directionToCenter = (ToVector(ks2d->position()) - transform().Position()).XY();
  // Scales the distance from the area's centre to the bounds: with 0 and 0.5, a distance of 0.25
  // gives 0.5.
  distanceToCenter = InverseLerp(minBound, maxBound, directionToCenter.Length());
  if (!simulate) onUpdate();
}

void DragTarget::ArmJump() {
  const bool occupied = !Physics::OverlapSphere(ToVector(finalPos), movingRadius.AsFloat(), mask).empty();
  // Fires on the change from occupied to free. Over the steps occupied, occupied, free, only the
  // third sets `jump`.
  if (std::exchange(jumpReady, occupied) && !occupied) jump = true;
  // A jump that is still waiting for a valid point must not land on the next ball.
  if (occupied) jump = false;
}

void DragTarget::CheckValidity() {
  if (!movingAgent) {
    isValid = true;
    return;
  }
  const NavigationPlane* plane = NavigationPlane::Find();
  // Without a plane or a path there is no end point, and the target counts as invalid.
  const std::optional<Vector3> end =
      plane ? plane->PathEnd(ToVector(ks2d->position()), ToVector(finalPos)) : std::nullopt;
  if (!end) {
    isValid = false;
    return;
  }
  const Vector3 own = target->transform().Position();
  // An axis that `effectiveVector` switches off uses the ball's own coordinate: with (1, 0, 0)
  // only the path's x is tested, next to the ball's present y.
  const KSVector2 lastValidPoint{effectiveVector.x > 0 ? FP(end->x) * effectiveVector.x : FP(own.x),
                                 effectiveVector.y > 0 ? FP(end->y) * effectiveVector.y : FP(own.y)};
  if (IsStrictlyWithin(lastValidPoint.x, xlimit) && IsStrictlyWithin(lastValidPoint.y, ylimit))
    isValid = true;
}

void DragTarget::Move() {
  if (moveInstant && isPhysicalTarget) return ksBody->MovePosition(finalPos);
  if (moveInstant) return target->transform().SetPosition(ToVector(finalPos));
  if (!isPhysicalTarget) {
    Transform& moved = ks2d->transform();
    // Covers a share of the remaining way: a speed of 5 and a frame of 0.02 s close a tenth of the
    // gap.
    return moved.SetPosition(Lerp(moved.Position(), ToVector(finalPos), moveSpeed * Time::RealDelta()));
  }
  // While the point is not valid the jump stays pending and the ball is pushed instead.
  if (jump && isValid) return Jump();
  Push();
}

// Clears the speed left by pushing and makes the body kinematic, so it is set down at the point
// instead of sliding there. UpdateMe brings `ks2d` into line, as the next step measures from it.
// The next Push makes the body dynamic again.
void DragTarget::Jump() {
  BodyOf(*ksBody->ksCollider()).ResetDynamics();
  ksBody->SetIsKinematic(true);
  ksBody->MovePosition(finalPos);
  ks2d->UpdateMe();
  jump = false;
}

void DragTarget::Push() {
  ksBody->SetIsKinematic(false);
  // The speed is proportional to the gap, so the ball slows as it nears the finger: 2 units at a
  // `moveSpeed` of 10 ask for 20. The first push of a drag only applies the settings below.
  if (isDataSet) return ksBody->MoveDirectionPhysical((finalPos - ksBody->position()) * FP(moveSpeed));
  ApplyBodySettings(movingRestitution, movingFraction, movingRadius);
  isDataSet = true;
}

// Restitution and radius change for the dragged ball alone, friction for the `physicals` too.
// Their motion is reset as well, so nothing keeps rolling across the switch. The dragged body must
// have a fixture.
void DragTarget::ApplyBodySettings(FP restitution, FP friction, FP radius) {
  Keelson::Physics2D::Body& ball = BodyOf(*ksBody->ksCollider());
  ball.ResetDynamics();
  ball.SetRestitution(restitution);
  ball.SetFriction(friction);
  ball.FixtureList.front()->Shape->SetRadius(radius);
  for (const Ref<Keelson::KSCollider2D>& physical : physicals) {
    if (!physical->Body()) continue;  // A ball that is not in this game.
    physical->body->ResetDynamics();
    physical->body->SetFriction(friction);
  }
}

void DragTarget::SetDefaultPhysicalSetting() {
  ksBody->SetIsKinematic(true);
  canMove = jumpReady = jump = false;
  ApplyBodySettings(defaultRestitution, defaultFraction, defaultRadius);
  // Makes the next drag apply its own settings again.
  isDataSet = false;
  finalPos = KSVector2::zero;
}

void DragTarget::SetActive(bool active) {
  if (object().IsActive()) SetEnabled(active);
}

void DragTarget::ResetValues() { target->transform().SetPosition(transform().Position().XY()); }

KSVector2 DragTarget::Dir() {
  const KSVector2 position = ksBody->position();
  return position - std::exchange(lastPos, position);
}

}  // namespace lumen
