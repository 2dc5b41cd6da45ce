#pragma once

#include "platform/math/vector.h"

namespace lumen {

// A rotation. Euler angles are degrees and turn about z, then x, then y; a positive z angle is
// counter-clockwise on the screen.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static Quaternion Euler(Vector3 degrees);
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Turns +z onto `forward`, with +y as near to `up` as that allows.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::kUp);

  bool operator==(const Quaternion&) const = default;
  bool IsIdentity() const { return *this == Quaternion{}; }

  // The right-hand rotation applies first.
  Quaternion operator*(const Quaternion& other) const;
  Vector3 operator*(Vector3 vector) const;

  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  // Each in 0..360.
  Vector3 EulerAngles() const;
};

// A normalised linear blend along the shorter way. The fraction is clamped to 0..1.
Quaternion Lerp(const Quaternion& from, const Quaternion& to, float fraction);

}  // namespace lumen
