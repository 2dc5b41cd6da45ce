/*
 * Defines KSVector2's reflection, interpolation, stepping, transformation and rotation. The curve
 * functions pass x and y separately to MathHelper, and the angle functions convert between degrees
 * and the radians that FP's trigonometry takes.
 */
#include "fixedpoint/math/ks_vector2.h"

namespace lumen::Keelson {

std::string KSVector2::ToString() const { return "{X:" + x.ToString() + " Y:" + y.ToString() + "}"; }

KSVector2 KSVector2::Reflect(KSVector2 vector, KSVector2 normal) {
  // With normal (0, 1), the vector (1, -1) has dot product -1 and becomes (1, 1).
  return vector - (2 * Dot(vector, normal)) * normal;
}

KSVector2 KSVector2::Lerp(KSVector2 a, KSVector2 b, FP amount) {
  return LerpUnclamped(a, b, KSMath::Clamp01(amount));
}

KSVector2 KSVector2::LerpUnclamped(KSVector2 a, KSVector2 b, FP amount) { return a + (b - a) * amount; }

KSVector2 KSVector2::Barycentric(KSVector2 a, KSVector2 b, KSVector2 c, FP amount1, FP amount2) {
  return {MathHelper::Barycentric(a.x, b.x, c.x, amount1, amount2),
          MathHelper::Barycentric(a.y, b.y, c.y, amount1, amount2)};
}

KSVector2 KSVector2::CatmullRom(KSVector2 a, KSVector2 b, KSVector2 c, KSVector2 d, FP amount) {
  return {MathHelper::CatmullRom(a.x, b.x, c.x, d.x, amount),
          MathHelper::CatmullRom(a.y, b.y, c.y, d.y, amount)};
}

KSVector2 KSVector2::Hermite(KSVector2 a, KSVector2 tangentA, KSVector2 b, KSVector2 tangentB, FP amount) {
  return {MathHelper::Hermite(a.x, tangentA.x, b.x, tangentB.x, amount),
          MathHelper::Hermite(a.y, tangentA.y, b.y, tangentB.y, amount)};
}

KSVector2 KSVector2::SmoothStep(KSVector2 a, KSVector2 b, FP amount) {
  return {MathHelper::SmoothStep(a.x, b.x, amount), MathHelper::SmoothStep(a.y, b.y, amount)};
}

KSVector2 KSVector2::MoveTowards(KSVector2 current, KSVector2 target, FP maxDistanceDelta) {
  const KSVector2 delta = target - current;
  const FP squared = delta.LengthSquared();
  // Landing on the target itself avoids overshoot and rounding drift, and the zero test keeps a
  // zero length out of the division below.
  if (squared == FP::Zero || squared <= maxDistanceDelta * maxDistanceDelta) return target;
  // Spreading the root over a vector selects the division per component, which rounds differently
  // from dividing by an FP. From (0, 0) towards (3, 4) with a limit of 1, this steps to about
  // (0.6, 0.8).
  return current + delta / KSVector2(FP::Sqrt(squared)) * maxDistanceDelta;
}

KSVector2 KSVector2::Transform(KSVector2 position, const Matrix& matrix) {
  return TransformNormal(position, matrix) + KSVector2(matrix.M41, matrix.M42);
}

KSVector2 KSVector2::TransformNormal(KSVector2 normal, const Matrix& matrix) {
  return {normal.x * matrix.M11 + normal.y * matrix.M21, normal.x * matrix.M12 + normal.y * matrix.M22};
}

FP KSVector2::Angle(KSVector2 a, KSVector2 b) {
  // Dot is symmetric, so swapping a and b gives the same angle.
  return FP::Acos(Dot(a.normalized(), b.normalized())) * FP::Rad2Deg;
}

KSVector2 KSVector2::Vector2Rotate(KSVector2 point, FP degrees) {
  const auto [cos, sin] = Vector2FromAngle(degrees);
  // By 90 degrees, (1, 0) turns to about (0, 1): cos is near 0 and sin near 1.
  return {point.x * cos - point.y * sin, point.y * cos + point.x * sin};
}

KSVector2 KSVector2::Vector2FromAngle(FP degrees) {
  const FP radians = degrees * FP::Deg2Rad;
  return {FP::FastCos(radians), FP::FastSin(radians)};
}

}  // namespace lumen::Keelson
