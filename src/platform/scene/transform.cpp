/*
 * Stores placement relative to the parent and works out world values by climbing the parents on
 * each call. Nothing is cached, so moving a parent shows at once in its children. World setters
 * convert into the parent's space and then store local values. The identity checks avoid needless
 * quaternion products, whose rounding would change the values read back.
 */
#include "platform/scene/transform.h"

#include "platform/scene/scene_object.h"

namespace lumen {

const Transform* Transform::Parent() const {
  return object_.Parent() ? &object_.Parent()->transform() : nullptr;
}

Quaternion Transform::ParentRotation() const { return Parent() ? Parent()->Rotation() : Quaternion{}; }

Vector3 Transform::LocalEulerAngles() const {
  return writtenAngles_ ? *writtenAngles_ : rotation_.EulerAngles();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  rotation_ = rotation;
  // Angles written earlier no longer describe this rotation, so reads must derive them from the
  // quaternion.
  writtenAngles_.reset();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  rotation_ = Quaternion::Euler(degrees);
  writtenAngles_ = Vector3(WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z));
}

Vector3 Transform::Position() const { return Parent() ? Parent()->LocalToWorld(position_) : position_; }

Quaternion Transform::Rotation() const {
  const Quaternion parent = ParentRotation();
  return parent.IsIdentity() ? rotation_ : parent * rotation_;
}

Vector3 Transform::EulerAngles() const {
  return ParentRotation().IsIdentity() ? LocalEulerAngles() : Rotation().EulerAngles();
}

Vector3 Transform::WorldScale() const { return Parent() ? Scale(Parent()->WorldScale(), scale_) : scale_; }

void Transform::SetPosition(Vector3 position) {
  position_ = Parent() ? Parent()->WorldToLocal(position) : position;
}

void Transform::SetRotation(const Quaternion& rotation) {
  const Quaternion parent = ParentRotation();
  SetLocalRotation(parent.IsIdentity() ? rotation : parent.Inverse() * rotation);
}

void Transform::SetEulerAngles(Vector3 degrees) {
  if (ParentRotation().IsIdentity()) {
    // Keeps the degrees as written; SetRotation would drop them.
    SetLocalEulerAngles(degrees);
  } else {
    SetRotation(Quaternion::Euler(degrees));
  }
}

void Transform::RotateAbout(Vector3 worldAxis, float degrees) {
  // Multiplying from the left turns about the world's axis, not the object's. Normalizing keeps
  // rounding errors from growing over many small turns.
  SetRotation((Quaternion::AngleAxis(degrees, worldAxis) * Rotation()).Normalized());
}

Vector3 Transform::LocalToWorld(Vector3 point) const {
  for (const Transform* space = this; space; space = space->Parent()) {
    // Scale, then turn, then move. With scale 2, no turn and position (10, 0, 0), the point (1, 0,
    // 0) becomes (12, 0, 0) in the parent's space, which the next round takes as its input.
    point = space->position_ + space->rotation_ * Scale(point, space->scale_);
  }
  return point;
}

Vector3 Transform::WorldToLocal(Vector3 point) const {
  // Undoes LocalToWorld in reverse, so the outermost parent must come first.
  if (Parent()) point = Parent()->WorldToLocal(point);
  point = rotation_.Inverse() * (point - position_);
  // A scale of 0 flattens its axis and cannot be undone; 0 stands in for the lost coordinate and
  // avoids a division by zero.
  const auto unscale = [](float value, float scale) { return scale == 0 ? 0 : value / scale; };
  return {unscale(point.x, scale_.x), unscale(point.y, scale_.y), unscale(point.z, scale_.z)};
}

}  // namespace lumen
