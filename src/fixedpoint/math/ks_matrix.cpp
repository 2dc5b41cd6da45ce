/*
 * Builds, combines, inverts and takes apart 3x3 fixed-point matrices under one convention: a
 * vector is a row on the left, so the rows of a rotation are the images of the x, y and z axes,
 * and in a * b the turn of a comes first. Whole rows are put together by FromRows, and elementwise
 * work walks kElements. Yaw, pitch and roll go through KSQuaternion, so both types share one order
 * of turns.
 */
#include "fixedpoint/math/ks_matrix.h"

#include <array>

#include "fixedpoint/math/ks_quaternion.h"

namespace lumen::Keelson {
namespace {

// Row by row; ToString writes the values in this order.
constexpr std::array kElements = {&KSMatrix::M11, &KSMatrix::M12, &KSMatrix::M13,
                                  &KSMatrix::M21, &KSMatrix::M22, &KSMatrix::M23,
                                  &KSMatrix::M31, &KSMatrix::M32, &KSMatrix::M33};

template <typename Function>
KSMatrix MapElements(KSMatrix matrix, Function function) {
  for (const auto element : kElements) matrix.*element = function(matrix.*element);
  return matrix;
}

KSMatrix FromRows(const KSVector& a, const KSVector& b, const KSVector& c) {
  return {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
}

}  // namespace

KSMatrix KSMath::Absolute(const KSMatrix& matrix) { return MapElements(matrix, FP::Abs); }

int KSMatrix::GetHashCode() const {
  int hash = 0;
  for (const auto element : kElements) hash ^= (this->*element).GetHashCode();
  return hash;
}

std::string KSMatrix::ToString() const {
  std::string text;
  for (const auto element : kElements) text += std::to_string((this->*element).RawValue()) + '|';
  text.pop_back();
  return text;
}

KSMatrix KSMatrix::Add(const KSMatrix& a, const KSMatrix& b) {
  KSMatrix sum = a;
  for (const auto element : kElements) sum.*element += b.*element;
  return sum;
}

KSMatrix KSMatrix::Multiply(const KSMatrix& a, const KSMatrix& b) {
  return FromRows(KSVector::Transform({a.M11, a.M12, a.M13}, b),
                  KSVector::Transform({a.M21, a.M22, a.M23}, b),
                  KSVector::Transform({a.M31, a.M32, a.M33}, b));
}

KSMatrix KSMatrix::Multiply(const KSMatrix& matrix, FP factor) {
  return MapElements(matrix, [factor](FP element) { return element * factor; });
}

FP KSMatrix::Determinant() const {
  return M11 * M22 * M33 + M12 * M23 * M31 + M13 * M21 * M32 - M31 * M22 * M13 - M32 * M23 * M11 -
         M33 * M21 * M12;
}

KSMatrix KSMatrix::Invert(const KSMatrix& m) {
  // The cofactors are written already transposed, so only the division by the determinant remains.
  const KSMatrix cofactors =
      FromRows({m.M22 * m.M33 - m.M23 * m.M32, m.M13 * m.M32 - m.M33 * m.M12, m.M12 * m.M23 - m.M22 * m.M13},
               {m.M23 * m.M31 - m.M21 * m.M33, m.M11 * m.M33 - m.M13 * m.M31, m.M13 * m.M21 - m.M11 * m.M23},
               {m.M21 * m.M32 - m.M22 * m.M31, m.M12 * m.M31 - m.M11 * m.M32, m.M11 * m.M22 - m.M12 * m.M21});
  return Multiply(cofactors, FP::One / m.Determinant());
}

KSMatrix KSMatrix::Inverse(const KSMatrix& m) {
  // Every product starts from a scaled element, which keeps small ones away from the last fraction bit.
  const KSMatrix k = Multiply(m, 1024);
  // Each product here and in the cofactors holds exactly one element of k, so the 1024 cancels in
  // the division. Two elements of 2^-20 would multiply to 2^-40, below the last bit of 2^-32;
  // scaled, they give 2^-30. Elements and determinants must stay below 2^21 to fit once scaled.
  const FP determinant = k.M11 * m.M22 * m.M33 - k.M11 * m.M23 * m.M32 - k.M12 * m.M21 * m.M33 +
                         k.M12 * m.M23 * m.M31 + k.M13 * m.M21 * m.M32 - k.M13 * m.M22 * m.M31;
  const KSMatrix cofactors =
      FromRows({k.M22 * m.M33 - k.M23 * m.M32, k.M13 * m.M32 - k.M12 * m.M33, k.M12 * m.M23 - k.M22 * m.M13},
               {k.M23 * m.M31 - k.M33 * m.M21, k.M11 * m.M33 - k.M31 * m.M13, k.M13 * m.M21 - k.M23 * m.M11},
               {k.M21 * m.M32 - k.M31 * m.M22, k.M12 * m.M31 - k.M32 * m.M11, k.M11 * m.M22 - k.M21 * m.M12});
  return MapElements(cofactors, [determinant](FP cofactor) {
    return determinant == FP::Zero ? FP::PositiveInfinity : cofactor / determinant;
  });
}

KSMatrix KSMatrix::CreateFromYawPitchRoll(FP yaw, FP pitch, FP roll) {
  return CreateFromQuaternion(KSQuaternion::CreateFromYawPitchRoll(yaw, pitch, roll));
}

KSMatrix KSMatrix::CreateRotationX(FP radians) {
  // The second row is the image of the y axis: a quarter turn makes it about (0, 0, 1), so y turns
  // towards z.
  const FP c = FP::Cos(radians), s = FP::Sin(radians);
  return FromRows({1, 0, 0}, {0, c, s}, {0, -s, c});
}

KSMatrix KSMatrix::CreateRotationY(FP radians) {
  const FP c = FP::Cos(radians), s = FP::Sin(radians);
  return FromRows({c, 0, -s}, {0, 1, 0}, {s, 0, c});
}

KSMatrix KSMatrix::CreateRotationZ(FP radians) {
  const FP c = FP::Cos(radians), s = FP::Sin(radians);
  return FromRows({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

// The axis must have length one, as nothing here normalises it. With (0, 0, 1) the rows reduce to
// those of CreateRotationZ.
KSMatrix KSMatrix::CreateFromAxisAngle(const KSVector& axis, FP angle) {
  const auto [x, y, z] = axis;
  const FP c = FP::Cos(angle), s = FP::Sin(angle);
  const FP xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
  return FromRows({xx + c * (1 - xx), xy - c * xy + s * z, xz - c * xz - s * y},
                  {xy - c * xy - s * z, yy + c * (1 - yy), yz - c * yz + s * x},
                  {xz - c * xz + s * y, yz - c * yz - s * x, zz + c * (1 - zz)});
}

KSMatrix KSMatrix::CreateFromQuaternion(const KSQuaternion& quaternion) {
  const auto [x, y, z, w] = quaternion;
  const FP xx = x * x, yy = y * y, zz = z * z;
  const FP xy = x * y, zw = z * w, zx = z * x, yw = y * w, yz = y * z, xw = x * w;
  // The transpose of the matrix that KSQuaternion applies to a vector, because vectors are rows
  // here. The quaternion must have length one.
  return FromRows({1 - 2 * (yy + zz), 2 * (xy + zw), 2 * (zx - yw)},
                  {2 * (xy - zw), 1 - 2 * (zz + xx), 2 * (yz + xw)},
                  {2 * (zx + yw), 2 * (yz - xw), 1 - 2 * (yy + xx)});
}

KSMatrix KSMatrix::CreateFromLookAt(const KSVector& position, const KSVector& target) {
  const KSVector zAxis = (target - position).normalized();
  // The direction must not run along up, or the cross product is zero and gives no x axis. The y
  // axis needs no normalising, being the product of two perpendicular unit vectors.
  const KSVector xAxis = KSVector::Cross(KSVector::up, zAxis).normalized();
  return FromRows(xAxis, KSVector::Cross(zAxis, xAxis), zAxis);
}

KSVector KSMatrix::eulerAngles() const {
  // These angles come out with the opposite sign, and the last line negates them: 30 degrees about
  // x has M32 = -0.5 and M33 near 0.87, which gives about -30, then 30. The root is never
  // negative, which keeps y within 90 degrees either way.
  const KSVector radians(FP::Atan2(M32, M33), FP::Atan2(-M31, FP::Sqrt(M32 * M32 + M33 * M33)),
                         FP::Atan2(M21, M11));
  return radians * FP::Rad2Deg * FP::Miness;
}

}  // namespace lumen::Keelson
