/*
 * Carries vectors and rotations across component by component, so that poses can pass between the
 * scene and the simulation. Matrices go through a quaternion in both directions, and 2D vectors
 * have no z to carry.
 */
#pragma once

#include <cmath>

#include "fixedpoint/math/ks_matrix.h"
#include "fixedpoint/math/ks_quaternion.h"
#include "fixedpoint/math/ks_vector2.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

// Between the scene's floats and the simulation's fixed point. Neither direction is exact, but both give the
// same bits on every machine.
namespace lumen::Keelson::KeelsonExtensions {

constexpr KSVector ToKSVector(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
constexpr KSVector ToKSVector(KSVector2 vector) { return {vector.x, vector.y, 0}; }
// The z is dropped, and ToVector puts 0 in its place: (1, 2, 3) comes back as (1, 2, 0).
constexpr KSVector2 ToKSVector2(Vector3 vector) { return {vector.x, vector.y}; }

constexpr Vector3 ToVector(const KSVector& vector) {
  return {vector.x.AsFloat(), vector.y.AsFloat(), vector.z.AsFloat()};
}
constexpr Vector3 ToVector(KSVector2 vector) { return ToVector(ToKSVector(vector)); }

constexpr KSQuaternion ToKSQuaternion(const Quaternion& rot) { return {rot.x, rot.y, rot.z, rot.w}; }
constexpr Quaternion ToQuaternion(const KSQuaternion& rot) {
  return {rot.x.AsFloat(), rot.y.AsFloat(), rot.z.AsFloat(), rot.w.AsFloat()};
}
inline Quaternion ToQuaternion(const KSMatrix& matrix) {
  return ToQuaternion(KSQuaternion::CreateFromMatrix(matrix));
}
inline KSMatrix ToKSMatrix(const Quaternion& rot) {
  return KSMatrix::CreateFromQuaternion(ToKSQuaternion(rot));
}

// Works on the scene's floats alone; nothing here passes through FP.
inline Vector3 Abs(Vector3 vector) { return {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)}; }

}  // namespace lumen::Keelson::KeelsonExtensions
