/*
 * Defines KSVector's text output and those operations that are not inline; with the matrix
 * functions here, the header can do with a forward declaration of KSMatrix.
 */
#include "fixedpoint/math/ks_vector.h"

#include "fixedpoint/math/ks_matrix.h"

namespace lumen::Keelson {

std::string KSVector::ToString() const {
  return "(" + x.ToShortString() + ", " + y.ToShortString() + ", " + z.ToShortString() + ")";
}

KSVector KSVector::ClampMagnitude(const KSVector& vector, FP maxLength) {
  // Comparing squares returns a short enough vector untouched and keeps a zero length out of the
  // division below.
  if (vector.sqrMagnitude() <= maxLength * maxLength) return vector;
  return vector / vector.magnitude() * maxLength;
}

KSVector KSVector::Lerp(const KSVector& from, const KSVector& to, FP percent) {
  return from + (to - from) * percent;
}

KSVector KSVector::Reflect(const KSVector& inDirection, const KSVector& inNormal) {
  // inNormal must have unit length: (1, -1, 0) against (0, 1, 0) has dot product -1 and gives (1,
  // 1, 0).
  return (-2 * Dot(inNormal, inDirection)) * inNormal + inDirection;
}

FP KSVector::Angle(const KSVector& a, const KSVector& b) {
  return FP::Acos(Dot(a.normalized(), b.normalized())) * FP::Rad2Deg;
}

KSVector KSVector::Transform(const KSVector& position, const KSMatrix& m) {
  return {Dot(position, {m.M11, m.M21, m.M31}), Dot(position, {m.M12, m.M22, m.M32}),
          Dot(position, {m.M13, m.M23, m.M33})};
}

KSVector KSVector::TransposedTransform(const KSVector& position, const KSMatrix& matrix) {
  return Transform(position, KSMatrix::Transpose(matrix));
}

}  // namespace lumen::Keelson
