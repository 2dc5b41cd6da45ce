/*
 * Holds a rotation as four public fixed-point parts, with static functions that return new values
 * and operators that forward to them. Among the named methods, only Set, Normalize and
 * SetFromToRotation change the object in place. Set stores its parts as given, so a caller who
 * fills them must keep the length at one.
 */
#pragma once

#include <string>

#include "fixedpoint/math/ks_vector.h"

namespace lumen::Keelson {

// A fixed-point rotation in 3D. Angles are in degrees, except for CreateFromYawPitchRoll.
struct KSQuaternion {
  static const KSQuaternion identity;

  FP x{};
  FP y{};
  FP z{};
  // The default is all zeros, which is not a rotation; identity is the neutral start.
  FP w{};

  constexpr void Set(FP newX, FP newY, FP newZ, FP newW) { *this = {newX, newY, newZ, newW}; }
  // Compares part by part, so q and -q are unequal although they turn vectors alike.
  friend constexpr bool operator==(const KSQuaternion&, const KSQuaternion&) = default;
  std::string ToString() const;

  static KSQuaternion Add(const KSQuaternion& a, const KSQuaternion& b);
  static KSQuaternion Subtract(const KSQuaternion& a, const KSQuaternion& b);
  static KSQuaternion Multiply(const KSQuaternion& q, FP factor);
  static KSQuaternion Multiply(const KSQuaternion& a, const KSQuaternion& b);
  friend KSQuaternion operator+(const KSQuaternion& a, const KSQuaternion& b) { return Add(a, b); }
  friend KSQuaternion operator-(const KSQuaternion& a, const KSQuaternion& b) { return Subtract(a, b); }
  friend KSQuaternion operator*(const KSQuaternion& a, const KSQuaternion& b) { return Multiply(a, b); }
  // The vector, rotated.
  KSVector operator*(const KSVector& vector) const;

  static KSQuaternion Conjugate(const KSQuaternion& q);
  static KSQuaternion Inverse(const KSQuaternion& rotation);
  static FP Dot(const KSQuaternion& a, const KSQuaternion& b);
  static FP Angle(const KSQuaternion& a, const KSQuaternion& b);
  void Normalize();

  static KSQuaternion Lerp(const KSQuaternion& a, const KSQuaternion& b, FP t);
  // Accepts t outside 0 to 1, which continues past a or b; the blend is normalised as in Lerp.
  static KSQuaternion LerpUnclamped(const KSQuaternion& a, const KSQuaternion& b, FP t);

  static KSQuaternion CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll);
  static KSQuaternion CreateFromMatrix(const KSMatrix& matrix);
  static KSQuaternion Euler(FP x, FP y, FP z);
  static KSQuaternion Euler(const KSVector& angles) { return Euler(angles.x, angles.y, angles.z); }
  static KSQuaternion AngleAxis(FP angle, const KSVector& axis);
  static KSQuaternion FromToRotation(const KSVector& from, const KSVector& to);
  void SetFromToRotation(const KSVector& from, const KSVector& to) { *this = FromToRotation(from, to); }
  KSVector eulerAngles() const;
};

// Defined after the struct, because a constexpr object needs its type to be complete.
inline constexpr KSQuaternion KSQuaternion::identity{0, 0, 0, 1};

}  // namespace lumen::Keelson
