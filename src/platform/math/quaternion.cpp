/*
 * Builds, combines and takes apart rotations by converting to GLM types, calculating there and
 * converting back. Degenerate directions give the identity instead of not-a-number.
 */
#include "platform/math/quaternion.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lumen {
namespace {

glm::vec3 ToGlm(Vector3 vector) { return {vector.x, vector.y, vector.z}; }

// The GLM constructor takes w first, unlike the field order here.
glm::quat ToGlm(const Quaternion& rotation) { return {rotation.w, rotation.x, rotation.y, rotation.z}; }

Quaternion FromGlm(const glm::quat& rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, Vector3::kUp) * AngleAxis(degrees.x, Vector3::kRight) *
         AngleAxis(degrees.z, Vector3::kForward);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  // Returns the exact identity, which `IsIdentity` compares for without tolerance.
  if (degrees == 0 || unit == Vector3{}) return {};
  return FromGlm(glm::angleAxis(degrees * kDegreesToRadians, ToGlm(unit)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 ahead = forward.Normalized();
  if (ahead == Vector3{}) return {};
  Vector3 right = Cross(up, ahead).Normalized();
  // `up` runs along `ahead`, so their cross product has no direction. The substitute is whichever
  // of the two axes is well away from `ahead`; looking straight up, that is `kForward`.
  if (right == Vector3{}) {
    right = Cross(std::abs(ahead.y) < 0.5f ? Vector3::kUp : Vector3::kForward, ahead).Normalized();
  }
  // The matrix columns are where +x, +y and +z end up. They must be perpendicular unit vectors,
  // hence the second cross product in place of `up`.
  return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Cross(ahead, right)), ToGlm(ahead))));
}

Quaternion Quaternion::operator*(const Quaternion& other) const {
  return FromGlm(ToGlm(*this) * ToGlm(other));
}

Vector3 Quaternion::operator*(Vector3 vector) const {
  if (IsIdentity()) return vector;
  const glm::vec3 turned = ToGlm(*this) * ToGlm(vector);
  return {turned.x, turned.y, turned.z};
}

Quaternion Quaternion::Normalized() const { return FromGlm(glm::normalize(ToGlm(*this))); }

Vector3 Quaternion::EulerAngles() const {
  constexpr float kStraightUp = 0.999999f;
  const glm::mat3 axes = glm::mat3_cast(ToGlm(*this));
  // Column 2 is the turned +z axis, whose y is minus the sine of the pitch. Rounding can push it
  // just past 1, where `asin` would give not-a-number.
  const float pitchSine = Clamp(-axes[2].y, -1, 1);
  // Looking straight up or down, the other two turns share one axis; yaw then takes all of it.
  const bool locked = std::abs(pitchSine) > kStraightUp;
  const float yaw = locked ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(axes[2].x, axes[2].z);
  const float roll = locked ? 0 : std::atan2(axes[0].y, axes[1].y);
  // `asin` yields only -90..90, so other triples can come back than went in: (100, 0, 0) returns
  // as about (80, 180, 180), the same rotation.
  return {WrapDegrees(std::asin(pitchSine) * kRadiansToDegrees), WrapDegrees(yaw * kRadiansToDegrees),
          WrapDegrees(roll * kRadiansToDegrees)};
}

Quaternion Lerp(const Quaternion& from, const Quaternion& to, float fraction) {
  const glm::quat start = ToGlm(from);
  // A quaternion and its negative are the same rotation; flipping the sign when the dot product is
  // negative takes the shorter way.
  const glm::quat end = ToGlm(to) * Sign(glm::dot(start, ToGlm(to)));
  return FromGlm(glm::normalize(start + (end - start) * Clamp01(fraction)));
}

}  // namespace lumen
