/*
 * Gives the simulation a value type of three FP components with arithmetic, comparison, length and
 * bounds operations. The named static functions hold the arithmetic; the operators forward to them
 * and the compound assignments go through the operators, so either spelling rounds alike. Lengths
 * build on Dot: sqrMagnitude feeds magnitude, which in turn feeds Distance and normalized.
 * Functions that take a square root are not constexpr.
 */
#pragma once

#include <string>
#include <utility>

#include "fixedpoint/math/fp.h"
#include "fixedpoint/math/ks_math.h"

namespace lumen::Keelson {

struct KSMatrix;

// The fixed-point 3D vector. Between two vectors, * is the dot product and % the cross product.
struct KSVector {
  // Only declared here, because the struct is still incomplete inside its own body; the constexpr
  // definitions follow it.
  static const KSVector zero, one, left, right, up, down, back, forward, MinValue, MaxValue;
  static const KSVector Arbitrary, InternalZero;

  FP x;
  FP y;
  FP z;

  constexpr KSVector() = default;
  constexpr KSVector(FP x, FP y, FP z) : x(x), y(y), z(z) {}
  // Explicit, so that a lone FP never turns into a vector unasked.
  constexpr explicit KSVector(FP value) : x(value), y(value), z(value) {}
  constexpr void Set(FP newX, FP newY, FP newZ) { *this = {newX, newY, newZ}; }
  constexpr void MakeZero() { *this = {}; }
  static constexpr void Swap(KSVector& a, KSVector& b) { std::swap(a, b); }

  friend constexpr bool operator==(const KSVector&, const KSVector&) = default;
  constexpr bool Equals(const KSVector& other) const { return *this == other; }
  // XOR ignores order, so (1, 2, 3) and (3, 2, 1) share a hash; equal vectors always do.
  constexpr int GetHashCode() const { return x.GetHashCode() ^ y.GetHashCode() ^ z.GetHashCode(); }
  std::string ToString() const;

  static constexpr KSVector Add(const KSVector& a, const KSVector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  static constexpr KSVector Subtract(const KSVector& a, const KSVector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  // Returns a new vector, while the member without arguments changes the vector in place;
  // nodiscard catches a call that confuses the two.
  [[nodiscard]] static constexpr KSVector Negate(const KSVector& v) { return {-v.x, -v.y, -v.z}; }
  constexpr void Negate() { *this = Negate(*this); }
  static constexpr KSVector Multiply(const KSVector& v, FP factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
  }
  // Three divisions, unlike the 2D vector's reciprocal.
  static constexpr KSVector Divide(const KSVector& v, FP divider) {
    return {v.x / divider, v.y / divider, v.z / divider};
  }
  // Component by component, which has no operator of its own, since * between vectors is Dot.
  static constexpr KSVector Scale(const KSVector& a, const KSVector& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  constexpr void Scale(const KSVector& other) { *this = Scale(*this, other); }
  static constexpr FP Dot(const KSVector& a, const KSVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments matters: right with up gives forward, and up with right gives back.
  static constexpr KSVector Cross(const KSVector& a, const KSVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }

  friend constexpr KSVector operator+(const KSVector& a, const KSVector& b) { return Add(a, b); }
  friend constexpr KSVector operator-(const KSVector& a, const KSVector& b) { return Subtract(a, b); }
  friend constexpr KSVector operator*(const KSVector& v, FP factor) { return Multiply(v, factor); }
  friend constexpr KSVector operator*(FP factor, const KSVector& v) { return Multiply(v, factor); }
  friend constexpr FP operator*(const KSVector& a, const KSVector& b) { return Dot(a, b); }
  friend constexpr KSVector operator%(const KSVector& a, const KSVector& b) { return Cross(a, b); }
  friend constexpr KSVector operator/(const KSVector& v, FP divider) { return Divide(v, divider); }
  constexpr KSVector& operator+=(const KSVector& other) { return *this = *this + other; }
  constexpr KSVector& operator-=(const KSVector& other) { return *this = *this - other; }
  constexpr KSVector& operator*=(FP factor) { return *this = *this * factor; }
  constexpr KSVector& operator/=(FP divider) { return *this = *this / divider; }

  constexpr FP sqrMagnitude() const { return Dot(*this, *this); }
  static constexpr FP SqrMagnitude(const KSVector& v) { return v.sqrMagnitude(); }
  FP magnitude() const { return FP::Sqrt(sqrMagnitude()); }
  static FP Distance(const KSVector& a, const KSVector& b) { return (a - b).magnitude(); }
  // Tests the squared length, so components tiny enough for their squares to round away can also
  // count as zero; comparing with `zero` is the exact test.
  constexpr bool IsZero() const { return sqrMagnitude() == FP::Zero; }
  // The limit applies to the square, so the length itself is compared with the root of Epsilon.
  constexpr bool IsNearlyZero() const { return sqrMagnitude() < ZeroEpsilonSq; }

  // The zero vector normalises to itself.
  KSVector normalized() const { return *this * (FP::One / magnitude()); }
  void Normalize() { *this = normalized(); }
  [[nodiscard]] static KSVector Normalize(const KSVector& v) { return v.normalized(); }

  static constexpr KSVector Abs(const KSVector& v) { return {FP::Abs(v.x), FP::Abs(v.y), FP::Abs(v.z)}; }
  // Works per component, so the result may equal neither argument: (1, 5, 0) and (2, 3, 0) give
  // (1, 3, 0).
  static constexpr KSVector Min(const KSVector& a, const KSVector& b) {
    return {KSMath::Min(a.x, b.x), KSMath::Min(a.y, b.y), KSMath::Min(a.z, b.z)};
  }
  static constexpr KSVector Max(const KSVector& a, const KSVector& b) {
    return {KSMath::Max(a.x, b.x), KSMath::Max(a.y, b.y), KSMath::Max(a.z, b.z)};
  }

  static KSVector ClampMagnitude(const KSVector& vector, FP maxLength);
  // `percent` is not limited to the range from 0 to 1.
  static KSVector Lerp(const KSVector& from, const KSVector& to, FP percent);
  // inNormal must be of unit length, or the reflected part is scaled by the square of its length.
  static KSVector Reflect(const KSVector& inDirection, const KSVector& inNormal);
  // In degrees.
  static FP Angle(const KSVector& a, const KSVector& b);
  // The row vector times the matrix, and times its transpose.
  static KSVector Transform(const KSVector& position, const KSMatrix& matrix);
  // For a pure rotation the transpose is the inverse, so this undoes Transform up to rounding.
  static KSVector TransposedTransform(const KSVector& position, const KSMatrix& matrix);

 private:
  static constexpr FP ZeroEpsilonSq = KSMath::Epsilon;
};

inline constexpr KSVector KSVector::zero{0, 0, 0};
inline constexpr KSVector KSVector::one{1, 1, 1};
inline constexpr KSVector KSVector::left{-1, 0, 0};
inline constexpr KSVector KSVector::right{1, 0, 0};
inline constexpr KSVector KSVector::up{0, 1, 0};
inline constexpr KSVector KSVector::down{0, -1, 0};
inline constexpr KSVector KSVector::back{0, 0, -1};
inline constexpr KSVector KSVector::forward{0, 0, 1};
// The one-argument constructor puts the bound into all three components.
inline constexpr KSVector KSVector::MinValue{FP::MinValue};
inline constexpr KSVector KSVector::MaxValue{FP::MaxValue};
// A constexpr copy needs its source defined earlier, so these two must stay below `one` and
// `zero`.
inline constexpr KSVector KSVector::Arbitrary = one;
inline constexpr KSVector KSVector::InternalZero = zero;

}  // namespace lumen::Keelson
