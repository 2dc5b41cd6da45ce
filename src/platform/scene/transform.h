#pragma once

#include <optional>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace lumen {

class SceneObject;

// Where an object stands, relative to its parent. Under parents that are not moved, turned or scaled,
// positions and Euler angles read back bit for bit as they were written; the simulation relies on that.
class Transform {
 public:
  explicit Transform(SceneObject& object) : object_(object) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return object_; }

  Vector3 LocalPosition() const { return position_; }
  const Quaternion& LocalRotation() const { return rotation_; }
  Vector3 LocalScale() const { return scale_; }
  // Each in 0..360.
  Vector3 LocalEulerAngles() const;
  void SetLocalPosition(Vector3 position) { position_ = position; }
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(Vector3 scale) { scale_ = scale; }
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const;
  // The product of the scales down the hierarchy.
  Vector3 WorldScale() const;
  void SetPosition(Vector3 position);
  void SetRotation(const Quaternion& rotation);
  void SetEulerAngles(Vector3 degrees);

  Vector3 Right() const { return Rotation() * Vector3::kRight; }
  Vector3 Up() const { return Rotation() * Vector3::kUp; }
  Vector3 Forward() const { return Rotation() * Vector3::kForward; }

  // Turns in place about an axis of the world.
  void RotateAbout(Vector3 worldAxis, float degrees);

  Vector3 LocalToWorld(Vector3 point) const;
  Vector3 WorldToLocal(Vector3 point) const;

 private:
  const Transform* Parent() const;
  Quaternion ParentRotation() const;

  SceneObject& object_;
  Vector3 position_;
  Quaternion rotation_;
  Vector3 scale_ = Vector3::kOne;
  // The angles as written, while the rotation is still the one that they made.
  std::optional<Vector3> writtenAngles_ = Vector3{};
};

}  // namespace lumen
