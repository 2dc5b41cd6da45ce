/*
 * Checks vectors, quaternions and 3x3 matrices against values worked out by hand and against one
 * another. Exact comparisons serve where the fixed-point result is known to the last bit, and Near
 * serves where roots or trigonometry round. The rotation tests send kProbe, whose components
 * differ in size and sign, along two routes to the same rotation, so a swapped axis or a wrong
 * sign shows up as a gap.
 */
#include <gtest/gtest.h>

#include "fixedpoint/math/ks_quaternion.h"
#include "fixedpoint/math/print.h"

namespace lumen::Keelson {
namespace {

testing::AssertionResult Near(const KSVector& a, const KSVector& b, double tolerance = 1e-4) {
  // The largest gap of a single component counts, not the length of the difference, and a gap
  // equal to the tolerance still passes.
  const KSVector gap = KSVector::Abs(a - b);
  if (KSMath::Max(gap.x, gap.y, gap.z) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << testing::PrintToString(a) << " is not " << testing::PrintToString(b);
}

testing::AssertionResult Near(KSVector2 a, KSVector2 b) { return Near({a.x, a.y, 0}, {b.x, b.y, 0}); }

const KSVector kProbe(1, -2, 3);

TEST(KSVector2, DividesThroughAReciprocalWhereTheSpatialVectorDoesNot) {
  // Multiplying by the rounded reciprocal gives 3 * 1431655765 = 4294967295, one raw unit short of
  // one, while dividing each component gives exactly one.
  EXPECT_EQ((KSVector2(6, 3) / 3).y, FP::FromRaw(3 * 1431655765L));
  EXPECT_EQ(KSVector(6, 3, 0) / 3, KSVector(2, 1, 0));
}

TEST(KSVector2, TheZeroVectorNormalisesToItself) {
  EXPECT_EQ(KSVector2::zero.normalized(), KSVector2::zero);
  EXPECT_EQ(KSVector::zero.normalized(), KSVector::zero);
  // The dot product with a zero vector is zero, which makes a right angle, here one raw unit below
  // 90 * 2^32 = 386547056640.
  EXPECT_EQ(KSVector2::Angle(KSVector2::zero, KSVector2::up).RawValue(), 386547056639);
  EXPECT_TRUE(Near(KSVector2(3, 4).normalized(), {0.6, 0.8}));
}

TEST(KSVector2, ReflectsRotatesAndMoves) {
  EXPECT_EQ(KSVector2::Reflect({1, -1}, KSVector2::up), KSVector2::one);
  EXPECT_EQ(KSVector2::Vector2Rotate({3, 4}, 0), KSVector2(3, 4));
  EXPECT_TRUE(Near(KSVector2::Vector2Rotate({3, 4}, 90), {-4, 3}));
  EXPECT_TRUE(Near(KSVector2::MoveTowards({1, 1}, {4, 5}, 2.5), {2.5, 3}));
  // The points are 5 apart, so a step of 5 must land on the target exactly; the step of 2.5 above
  // goes half way.
  EXPECT_EQ(KSVector2::MoveTowards({1, 1}, {4, 5}, 5), KSVector2(4, 5));
  EXPECT_EQ(KSVector2::Lerp({0, 0}, {2, 4}, 1.5), KSVector2(2, 4));
  EXPECT_EQ(KSVector2::LerpUnclamped({0, 0}, {2, 4}, 1.5), KSVector2(3, 6));
  Matrix matrix;
  matrix.M12 = 1, matrix.M21 = -1, matrix.M41 = 10, matrix.M42 = 20;
  // The point is a row vector: x = 4 * -1 + 10 = 6 and y = 3 * 1 + 20 = 23, with M11 and M22 left
  // at zero.
  EXPECT_EQ(KSVector2::Transform({3, 4}, matrix), KSVector2(6, 23));
}

TEST(KSVector, ProductsAndLimits) {
  EXPECT_EQ(KSVector(1, 2, 3) % KSVector(4, 5, 7), KSVector(-1, 5, -3));
  EXPECT_EQ(KSVector::Reflect({1, -1, 0}, KSVector::up), KSVector(1, 1, 0));
  EXPECT_EQ(KSVector::ClampMagnitude({3, 4, 0}, 10), KSVector(3, 4, 0));
  EXPECT_TRUE(Near(KSVector::ClampMagnitude({3, 4, 0}, 1), {0.6, 0.8, 0}));
  EXPECT_TRUE(KSVector(0.03, 0, 0).IsNearlyZero());
  EXPECT_FALSE(KSVector(0.04, 0, 0).IsNearlyZero());
}

TEST(Geometry, Texts) {
  EXPECT_EQ(KSVector2(1, -0.5).ToString(), "{X:1 Y:-0.5}");
  EXPECT_EQ(KSVector(1, 2.5, -3).ToString(), "(1.0, 2.5, -3.0)");
  EXPECT_EQ(KSQuaternion::identity.ToString(), "(0.0, 0.0, 0.0, 1.0)");
  // The matrix prints raw values, so one reads as 2^32 = 4294967296.
  EXPECT_EQ(KSMatrix::Identity.ToString(), "4294967296|0|0|0|4294967296|0|0|0|4294967296");
}

TEST(KSMatrix, BothInversesUndoAMatrixAndDifferOnASingularOne) {
  const KSMatrix matrix{1, 2, 3, 7, 1, 4, 5, 6, 9};
  EXPECT_EQ(matrix.Determinant(), FP(10));
  for (const KSMatrix& inverse : {KSMatrix::Invert(matrix), KSMatrix::Inverse(matrix)}) {
    EXPECT_TRUE(Near(KSVector::Transform(kProbe, matrix * inverse), kProbe, 1e-6));
  }
  // For a zero determinant Invert returns the zero matrix but Inverse yields infinity, so a caller
  // cannot swap one for the other.
  EXPECT_EQ(KSMatrix::Invert(KSMatrix::Zero), KSMatrix::Zero);
  EXPECT_EQ(KSMatrix::Inverse(KSMatrix::Zero).M23, FP::PositiveInfinity);
  EXPECT_EQ(KSMath::Absolute(KSMatrix::Zero - matrix), matrix);
}

TEST(KSMatrix, AxisRotationsAgreeWithTheGeneralForm) {
  for (const auto& [axis, rotation] : {std::pair{KSVector::right, KSMatrix::CreateRotationX(0.7)},
                                       std::pair{KSVector::up, KSMatrix::CreateRotationY(0.7)},
                                       std::pair{KSVector::forward, KSMatrix::CreateRotationZ(0.7)}}) {
    EXPECT_TRUE(Near(KSVector::Transform(kProbe, rotation),
                     KSVector::Transform(kProbe, KSMatrix::AngleAxis(0.7, axis))));
    // Euler angles come back in degrees: 0.7 radians are about 40.1.
    EXPECT_TRUE(Near(rotation.eulerAngles(), axis * (0.7 * FP::Rad2Deg), 0.3));
    EXPECT_TRUE(
        Near(KSQuaternion::CreateFromMatrix(rotation).eulerAngles(), axis * (0.7 * FP::Rad2Deg), 0.3));
  }
  const KSMatrix look = KSMatrix::CreateFromLookAt(KSVector::one, KSVector::one + kProbe);
  EXPECT_TRUE(Near(KSVector::Transform(KSVector::forward, look), kProbe.normalized()));
}

// The wide angles reach each branch of the conversion from a matrix.
TEST(KSQuaternion, RotatesLikeItsMatrix) {
  // The trace of a rotation is 1 + 2 cos(angle): about 2.53 at 40 degrees but about -0.97 at 170.
  // There the largest diagonal element belongs to the longest axis component, so each axis in turn
  // makes a different element the largest.
  for (const KSVector& axis : {KSVector(5, 1, 2), KSVector(1, 5, 2), KSVector(1, 2, 5)}) {
    for (const FP degrees : {40, 170}) {
      const KSQuaternion rotation = KSQuaternion::AngleAxis(degrees, axis);
      // The matrix form takes radians and gets a unit axis; the quaternion form takes degrees and
      // an axis of any length used here.
      const KSMatrix matrix = KSMatrix::AngleAxis(degrees * FP::Deg2Rad, axis.normalized());
      const KSVector rotated = KSVector::Transform(kProbe, matrix);
      EXPECT_TRUE(Near(rotation * kProbe, rotated));
      EXPECT_TRUE(Near(KSQuaternion::CreateFromMatrix(matrix) * kProbe, rotated));
      EXPECT_TRUE(Near(KSVector::Transform(kProbe, KSMatrix::CreateFromQuaternion(rotation)), rotated));
      EXPECT_TRUE(Near(KSQuaternion::Inverse(rotation) * rotated, kProbe));
      // The transpose of a rotation is its inverse, so this leads back to the probe.
      EXPECT_TRUE(Near(KSVector::TransposedTransform(rotated, matrix), kProbe));
      EXPECT_NEAR(KSQuaternion::Angle(KSQuaternion::identity, rotation).AsDouble(), degrees.AsDouble(), 0.01);
    }
  }
}

TEST(KSQuaternion, ComposesRollThenPitchThenYaw) {
  const KSQuaternion yaw = KSQuaternion::AngleAxis(50, KSVector::up);
  const KSQuaternion pitch = KSQuaternion::AngleAxis(20, KSVector::right);
  const KSQuaternion roll = KSQuaternion::AngleAxis(110, KSVector::forward);
  EXPECT_TRUE(Near((yaw * pitch * roll) * kProbe, yaw * (pitch * (roll * kProbe))));
  // The arguments stand in the order x, y, z, yet the roll about z is applied first and the yaw
  // about y last.
  EXPECT_TRUE(Near(KSQuaternion::Euler(20, 50, 110) * kProbe, yaw * (pitch * (roll * kProbe))));
  EXPECT_TRUE(Near(KSQuaternion::FromToRotation({0, 2, 0}, kProbe) * KSVector::up, kProbe.normalized()));
  EXPECT_TRUE(Near(KSQuaternion::Lerp(KSQuaternion::identity, yaw, 0.5) * kProbe,
                   KSQuaternion::AngleAxis(25, KSVector::up) * kProbe));
}

}  // namespace
}  // namespace lumen::Keelson
