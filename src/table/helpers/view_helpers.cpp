/*
 * Holds small view behaviours that mostly work frame by frame: each reads positions anew and
 * writes the result straight to a transform or an active flag. FollowPath also carries its
 * progress from frame to frame, in step and lastPos, and turns its object through the free
 * function RollAlong. OnRenderMe does no work per frame and just passes on its renderer's event.
 */
#include "table/helpers/view_helpers.h"

#include <utility>

#include "platform/render/renderer.h"
#include "platform/scene/time.h"

namespace lumen {

void Visibility::AddItem(SceneObject& item) {
  if (item.IsActiveInHierarchy() || includeInactive) items.emplace_back(item);
}

void Visibility::Init() {
  items.clear();
  for (SceneObject* child : object().Children()) AddItem(*child);
}

void Visibility::Init(std::vector<Ref<SceneObject>> newItems) { items = std::move(newItems); }

void Visibility::OnFrame() {
  for (size_t i = 0; i < items.size(); ++i) {
    SceneObject* item = items[i].get();
    if (!item) continue;
    // With Unrestricted, the items between the ends keep whatever active state they have.
    if (i == 0 || i + 1 == items.size()) {
      item->SetActive(true);
    } else if (movement != Movement::Unrestricted) {
      item->SetActive(IsInWindow(item->transform().Position()));
    }
  }
}

bool Visibility::IsInWindow(Vector3 position) const {
  // The bounds themselves are outside. A verticalLimit of (5, -5) shows an item at y = 0 and hides
  // one at y = 5.
  return movement == Movement::Horizontal ? horizontalLimit.x < position.x && position.x < horizontalLimit.y
                                          : verticalLimit.y < position.y && position.y < verticalLimit.x;
}

void ScaleByDistance::OnFrame() {
  for (const Ref<SceneObject>& child : childs) {
    if (!child) continue;
    const float distance = Distance(child->transform().Position(), target->transform().Position());
    // With a startDistance of 4, a card at distance 1 gets the fraction 0.75, which with the
    // default scales is 1.375.
    child->transform().SetLocalScale(Lerp(startScale, targetScale, 1 - distance / startDistance));
  }
}

void TransformConstrain::OnFrame() {
  if (!syncPosition) return;
  if (localPosition) {
    transform().SetLocalPosition(Scale(target->transform().LocalPosition(), positionConstrain));
  } else {
    transform().SetPosition(Scale(target->transform().Position(), positionConstrain));
  }
}

void FollowPath::OnFrame() {
  if (step >= points.size()) return;
  const Vector3 point = points[step]->transform().Position();
  if (Distance(transform().Position(), point) <= minDist) {
    ++step;
    return;
  }
  const Vector3 position = MoveTowards(transform().Position(), point, speed * Time::Delta());
  transform().SetPosition(position);
  const Vector3 delta = position - std::exchange(lastPos, position);
  // rotationSpeed is in degrees per unit of way: a move of 0.1 at 90 turns the object by 9
  // degrees.
  RollAlong(transform(), delta, delta.Length() * rotationSpeed);
}

void OnRenderMe::OnCreate() {
  if (Renderer* renderer = object().Get<Renderer>())
    renderer->onBecameVisible.Add(this, [this] { onVisible(); });
}

void RollAlong(Transform& transform, Vector3 delta, float degrees) {
  // The axis lies in the table's plane, square to the move: a move along +x turns about -y. A move
  // along z alone gives a zero axis and no turn.
  const Vector3 axis = Cross(-Vector3::kForward, Vector3(delta.XY())).Normalized();
  if (axis != Vector3{} && degrees != 0) transform.RotateAbout(axis, degrees);
}

}  // namespace lumen
