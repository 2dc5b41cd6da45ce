/*
 * Turns the finger's place on the pad into the dot's place and then into numbers for its
 * listeners. A press or a drag runs Calculate, which moves the dot first and measures the dot, not
 * the finger. onUpdate fires last, when all the values belong to the same position.
 */
#include "table/ui_drag_target.h"

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/widgets/widget_root.h"

namespace lumen {

void UIDragTarget::ResetValues() {
  target->transform().SetPosition(transform().Position());
  directionToCenter = {};
  distanceToCenter = 0;
}

void UIDragTarget::OnStart() {
  if (layer) object().layer = *layer;
}

void UIDragTarget::OnPress(bool pressed) {
  if (!IsEnabled()) return;
  if (pressed) {
    Calculate();
  } else {
    onRelease();
  }
}

void UIDragTarget::OnDrag(Vector2) {
  if (IsEnabled()) Calculate();
}

void UIDragTarget::OnClick() { onClick(); }

void UIDragTarget::Calculate() {
  const Vector2 pointer = Input::PointerPosition();
  PlaceDot(camera ? camera->ScreenToWorldPoint(pointer) : Vector3(Widgets::ScreenToCanvas(pointer)));

  directionToCenter = target->transform().Position() - transform().Position();
  // With maxBound at 0.5, an offset of 1.2 gives 0.6, and one of 3 gives 1.5, which is cut to 1.
  disToTop = Clamp(maxBound * directionToCenter.y, -1, 1);
  disToRight = Clamp(maxBound * directionToCenter.x, -1, 1);
  distanceToCenter = Clamp01(directionToCenter.Length() * maxBound);
  onUpdate();
}

void UIDragTarget::PlaceDot(Vector3 pointer) {
  const Vector3 pad = transform().Position();
  const Vector3 finger{pointer.XY(), pad.z};
  // The rim comes first, since the pad's hit area is square and reaches beyond it.
  const std::optional<CastHit> rim = Physics::RayCast(finger, pad - finger, Distance(finger, pad), rayMask);
  if (rim && rim->object->tag == object().tag) {
    target->transform().SetPosition(padding * (Vector3(rim->point.XY()) - pad));
  } else if (Widgets::ObjectUnderPointer() == &object()) {
    target->transform().SetPosition(Scale(padding * (pointer - pad), effectiveVector));
  }
}

}  // namespace lumen
