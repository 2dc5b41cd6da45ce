/*
 * Composes, blends, builds and reads rotations held as quaternions. The arithmetic splits each one
 * into a vector part and w, and FromParts joins them again. LerpUnclamped and FromToRotation
 * produce other lengths on the way and finish with Normalize, since turning a vector is right only
 * at length one.
 */
#include "fixedpoint/math/ks_quaternion.h"

#include "fixedpoint/math/ks_matrix.h"

namespace lumen::Keelson {
namespace {

KSVector VectorPart(const KSQuaternion& q) { return {q.x, q.y, q.z}; }

KSQuaternion FromParts(const KSVector& vector, FP w) { return {vector.x, vector.y, vector.z, w}; }

FP SquaredLength(const KSQuaternion& q) { return VectorPart(q).sqrMagnitude() + q.w * q.w; }

}  // namespace

std::string KSQuaternion::ToString() const {
  return "(" + x.ToShortString() + ", " + y.ToShortString() + ", " + z.ToShortString() + ", " +
         w.ToShortString() + ")";
}

KSQuaternion KSQuaternion::Add(const KSQuaternion& a, const KSQuaternion& b) {
  return FromParts(VectorPart(a) + VectorPart(b), a.w + b.w);
}

KSQuaternion KSQuaternion::Subtract(const KSQuaternion& a, const KSQuaternion& b) {
  return FromParts(VectorPart(a) - VectorPart(b), a.w - b.w);
}

KSQuaternion KSQuaternion::Multiply(const KSQuaternion& q, FP factor) {
  return FromParts(VectorPart(q) * factor, q.w * factor);
}

KSQuaternion KSQuaternion::Multiply(const KSQuaternion& a, const KSQuaternion& b) {
  const KSVector u = VectorPart(a), v = VectorPart(b);
  // a * b turns a vector by b first and then by a, the reverse of the order in a KSMatrix product.
  return FromParts(u * b.w + v * a.w + KSVector::Cross(u, v), a.w * b.w - KSVector::Dot(u, v));
}

KSVector KSQuaternion::operator*(const KSVector& v) const {
  const FP x2 = x * 2, y2 = y * 2, z2 = z * 2;
  const FP xx = x * x2, yy = y * y2, zz = z * z2;
  const FP xy = x * y2, xz = x * z2, yz = y * z2;
  const FP wx = w * x2, wy = w * y2, wz = w * z2;
  return {KSVector::Dot({1 - (yy + zz), xy - wz, xz + wy}, v),
          KSVector::Dot({xy + wz, 1 - (xx + zz), yz - wx}, v),
          KSVector::Dot({xz - wy, yz + wx, 1 - (xx + yy)}, v)};
}

KSQuaternion KSQuaternion::Conjugate(const KSQuaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

KSQuaternion KSQuaternion::Inverse(const KSQuaternion& rotation) {
  // Dividing by the squared length makes this right for lengths other than one: (0, 0, 0, 2) gives
  // w = 2 / 4 = 0.5. The quaternion must not be zero.
  return Multiply(Conjugate(rotation), FP::One / SquaredLength(rotation));
}

FP KSQuaternion::Dot(const KSQuaternion& a, const KSQuaternion& b) {
  return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

FP KSQuaternion::Angle(const KSQuaternion& a, const KSQuaternion& b) {
  // b * Inverse(a) is the turn from a to b, and its w is the cosine of half the angle. A result of
  // 240 is the same turn as 120 the other way.
  const FP angle = FP::Acos((b * Inverse(a)).w) * 2 * FP::Rad2Deg;
  return angle > 180 ? 360 - angle : angle;
}

void KSQuaternion::Normalize() { *this = Multiply(*this, FP::One / FP::Sqrt(SquaredLength(*this))); }

KSQuaternion KSQuaternion::Lerp(const KSQuaternion& a, const KSQuaternion& b, FP t) {
  return LerpUnclamped(a, b, KSMath::Clamp01(t));
}

KSQuaternion KSQuaternion::LerpUnclamped(const KSQuaternion& a, const KSQuaternion& b, FP t) {
  // Signs are taken as they are: b and -b are the same rotation but give different blends.
  KSQuaternion blend = Multiply(a, 1 - t) + Multiply(b, t);
  blend.Normalize();
  return blend;
}

KSQuaternion KSQuaternion::CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll) {
  // This is the product yaw * pitch * roll written out, so a vector is rolled first, then pitched,
  // then yawed.
  const FP sr = FP::Sin(roll * FP::Half), cr = FP::Cos(roll * FP::Half);
  const FP sp = FP::Sin(pitch * FP::Half), cp = FP::Cos(pitch * FP::Half);
  const FP sy = FP::Sin(yaw * FP::Half), cy = FP::Cos(yaw * FP::Half);
  return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
          cy * cp * cr + sy * sp * sr};
}

KSQuaternion KSQuaternion::CreateFromMatrix(const KSMatrix& m) {
  // Each branch starts from the largest component, so that the divisor is never small.
  if (m.Trace() > FP::Zero) {
    // s is twice w, and t is 1 / (4w). Each difference of opposite elements is 4w times a
    // component, so t leaves the component. The identity has trace 3, hence s = 2, t = 0.25 and w
    // = 1.
    const FP s = FP::Sqrt(m.Trace() + 1), t = FP::Half / s;
    return {(m.M23 - m.M32) * t, (m.M31 - m.M13) * t, (m.M12 - m.M21) * t, FP::Half * s};
  }
  if (m.M11 >= m.M22 && m.M11 >= m.M33) {
    const FP s = FP::Sqrt(1 + m.M11 - m.M22 - m.M33), t = FP::Half / s;
    return {FP::Half * s, (m.M12 + m.M21) * t, (m.M13 + m.M31) * t, (m.M23 - m.M32) * t};
  }
  if (m.M22 > m.M33) {
    const FP s = FP::Sqrt(1 + m.M22 - m.M11 - m.M33), t = FP::Half / s;
    return {(m.M21 + m.M12) * t, FP::Half * s, (m.M32 + m.M23) * t, (m.M31 - m.M13) * t};
  }
  const FP s = FP::Sqrt(1 + m.M33 - m.M11 - m.M22), t = FP::Half / s;
  return {(m.M31 + m.M13) * t, (m.M32 + m.M23) * t, FP::Half * s, (m.M12 - m.M21) * t};
}

KSQuaternion KSQuaternion::Euler(FP x, FP y, FP z) {
  // The arguments change places: y is the yaw, x the pitch and z the roll.
  return CreateFromYawPitchRoll(y * FP::Deg2Rad, x * FP::Deg2Rad, z * FP::Deg2Rad);
}

KSQuaternion KSQuaternion::AngleAxis(FP angle, const KSVector& axis) {
  const FP half = angle * FP::Deg2Rad * FP::Half;
  return FromParts((axis * FP::Deg2Rad).normalized() * FP::Sin(half), FP::Cos(half));
}

KSQuaternion KSQuaternion::FromToRotation(const KSVector& from, const KSVector& to) {
  const FP lengths = FP::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // Adding the lengths to w halves the angle without trigonometry: from x to y the cross product
  // is (0, 0, 1) and w is 0 + 1, a quarter turn once normalised. The vectors must not be opposite,
  // or all four parts are zero.
  KSQuaternion rotation = FromParts(KSVector::Cross(from, to), KSVector::Dot(from, to) + lengths);
  rotation.Normalize();
  return rotation;
}

KSVector KSQuaternion::eulerAngles() const {
  // The inputs are M32, M33, -M31, M21 and M11 of CreateFromQuaternion's matrix, and the signs are
  // turned at the end as in KSMatrix.
  const KSVector radians(FP::Atan2(2 * (y * z - w * x), -2 * (x * x + y * y) + 1),
                         FP::Asin(KSMath::Clamp(-2 * (x * z + w * y), -1, 1)),
                         FP::Atan2(2 * (x * y - w * z), -2 * (y * y + z * z) + 1));
  return radians * FP::Rad2Deg * FP::Miness;
}

}  // namespace lumen::Keelson
