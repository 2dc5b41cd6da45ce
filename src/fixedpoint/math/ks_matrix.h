#pragma once

#include <string>

#include "fixedpoint/math/ks_vector.h"

namespace lumen::Keelson {

struct KSQuaternion;

// A 3x3 rotation or inertia matrix, by row and column. Vectors are rows and multiply from the left.
struct KSMatrix {
  static const KSMatrix Zero, Identity, InternalIdentity;

  FP M11{}, M12{}, M13{};
  FP M21{}, M22{}, M23{};
  FP M31{}, M32{}, M33{};

  friend constexpr bool operator==(const KSMatrix&, const KSMatrix&) = default;
  constexpr bool Equals(const KSMatrix& other) const { return *this == other; }
  int GetHashCode() const;
  // The nine raw values.
  std::string ToString() const;

  static KSMatrix Add(const KSMatrix& a, const KSMatrix& b);
  static KSMatrix Multiply(const KSMatrix& a, const KSMatrix& b);
  static KSMatrix Multiply(const KSMatrix& matrix, FP factor);
  friend KSMatrix operator+(const KSMatrix& a, const KSMatrix& b) { return Add(a, b); }
  friend KSMatrix operator-(const KSMatrix& a, const KSMatrix& b) { return Add(a, Multiply(b, FP::Miness)); }
  friend KSMatrix operator*(const KSMatrix& a, const KSMatrix& b) { return Multiply(a, b); }

  static constexpr KSMatrix Transpose(const KSMatrix& m) {
    return {m.M11, m.M21, m.M31, m.M12, m.M22, m.M32, m.M13, m.M23, m.M33};
  }
  constexpr FP Trace() const { return M11 + M22 + M33; }
  FP Determinant() const;
  // The plain inverse. A singular matrix gives its negated cofactors.
  static KSMatrix Invert(const KSMatrix& matrix);
  // An inverse that keeps more of small elements. A singular matrix gives infinity throughout.
  static KSMatrix Inverse(const KSMatrix& matrix);

  // All of these take radians.
  static KSMatrix CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll);
  static KSMatrix CreateRotationX(FP radians);
  static KSMatrix CreateRotationY(FP radians);
  static KSMatrix CreateRotationZ(FP radians);
  static KSMatrix CreateFromAxisAngle(const KSVector& axis, FP angle);
  static KSMatrix AngleAxis(FP angle, const KSVector& axis) { return CreateFromAxisAngle(axis, angle); }

  static KSMatrix CreateFromQuaternion(const KSQuaternion& quaternion);
  static KSMatrix CreateFromLookAt(const KSVector& position, const KSVector& target);
  void LookAt(const KSVector& position, const KSVector& target) {
    *this = CreateFromLookAt(position, target);
  }

  // In degrees.
  KSVector eulerAngles() const;
};

inline constexpr KSMatrix KSMatrix::Zero{};
inline constexpr KSMatrix KSMatrix::Identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr KSMatrix KSMatrix::InternalIdentity = Identity;

}  // namespace lumen::Keelson
