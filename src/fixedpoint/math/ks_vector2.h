/*
 * Provides a transformation matrix and a two-component FP vector that is passed by value. The
 * operators forward to the named static functions, so either spelling rounds alike; between two
 * vectors, / works per component although * yields a single number. Lengths come from Dot through
 * LengthSquared, and normalized divides by magnitude. The curve interpolations treat x and y as
 * independent values.
 */
#pragma once

#include <string>

#include "fixedpoint/math/fp.h"
#include "fixedpoint/math/ks_math.h"
#include "fixedpoint/math/math_helper.h"

namespace lumen::Keelson {

// A 4x4 transformation of row vectors; the fourth row holds the translation.
struct Matrix {
  // KSVector2's transformations read just the first two columns, and of those the first, second
  // and fourth rows.
  FP M11, M12, M13, M14;
  FP M21, M22, M23, M24;
  FP M31, M32, M33, M34;
  FP M41, M42, M43, M44;
};

// The vector of the table's simulation. The product of two vectors is their dot product.
struct KSVector2 {
  // Declared here and defined below the struct, where the type is complete enough for constexpr
  // objects.
  static const KSVector2 zero, one, right, left, up, down;

  FP x;
  FP y;

  constexpr KSVector2() = default;
  constexpr KSVector2(FP x, FP y) : x(x), y(y) {}
  // Explicit, so that dividing by an FP is never mistaken for dividing by a vector; the two round
  // differently.
  constexpr explicit KSVector2(FP value) : x(value), y(value) {}
  constexpr void Set(FP newX, FP newY) { *this = {newX, newY}; }

  friend constexpr bool operator==(KSVector2, KSVector2) = default;
  constexpr bool Equals(KSVector2 other) const { return *this == other; }
  // Equal vectors share a hash, but so do many others: (1, 2) and (2, 1) both give 3.
  constexpr int GetHashCode() const { return (x + y).AsInt(); }
  std::string ToString() const;

  static constexpr KSVector2 Add(KSVector2 a, KSVector2 b) { return {a.x + b.x, a.y + b.y}; }
  static constexpr KSVector2 Subtract(KSVector2 a, KSVector2 b) { return {a.x - b.x, a.y - b.y}; }
  static constexpr KSVector2 Negate(KSVector2 v) { return {-v.x, -v.y}; }
  static constexpr KSVector2 Multiply(KSVector2 v, FP factor) { return {v.x * factor, v.y * factor}; }
  // The product per component; it has no operator, since * between two vectors is Dot.
  static constexpr KSVector2 Multiply(KSVector2 a, KSVector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr KSVector2 Scale(KSVector2 a, KSVector2 b) { return Multiply(a, b); }
  constexpr void Scale(KSVector2 other) { *this = Multiply(*this, other); }
  static constexpr KSVector2 Divide(KSVector2 a, KSVector2 b) { return {a.x / b.x, a.y / b.y}; }
  // Multiplies by the reciprocal, which rounds differently from dividing each component.
  static constexpr KSVector2 Divide(KSVector2 v, FP divider) { return Multiply(v, FP::One / divider); }
  static constexpr FP Dot(KSVector2 a, KSVector2 b) { return a.x * b.x + a.y * b.y; }

  friend constexpr KSVector2 operator+(KSVector2 a, KSVector2 b) { return Add(a, b); }
  friend constexpr KSVector2 operator-(KSVector2 a, KSVector2 b) { return Subtract(a, b); }
  friend constexpr KSVector2 operator-(KSVector2 v) { return Negate(v); }
  friend constexpr KSVector2 operator*(KSVector2 v, FP factor) { return Multiply(v, factor); }
  friend constexpr KSVector2 operator*(FP factor, KSVector2 v) { return Multiply(v, factor); }
  friend constexpr FP operator*(KSVector2 a, KSVector2 b) { return Dot(a, b); }
  friend constexpr KSVector2 operator/(KSVector2 a, KSVector2 b) { return Divide(a, b); }
  friend constexpr KSVector2 operator/(KSVector2 v, FP divider) { return Divide(v, divider); }
  constexpr KSVector2& operator+=(KSVector2 other) { return *this = *this + other; }
  constexpr KSVector2& operator-=(KSVector2 other) { return *this = *this - other; }
  constexpr KSVector2& operator*=(FP factor) { return *this = *this * factor; }
  constexpr KSVector2& operator/=(FP divider) { return *this = *this / divider; }

  constexpr FP LengthSquared() const { return Dot(*this, *this); }
  FP magnitude() const { return FP::Sqrt(LengthSquared()); }
  // Spares the square root where distances are only compared with one another or with a squared
  // limit.
  static constexpr FP DistanceSquared(KSVector2 a, KSVector2 b) { return (a - b).LengthSquared(); }
  static FP Distance(KSVector2 a, KSVector2 b) { return (a - b).magnitude(); }

  // The zero vector normalises to itself.
  KSVector2 normalized() const { return *this / magnitude(); }
  void Normalize() { *this = normalized(); }
  // Leaves its argument alone, unlike the member Normalize; nodiscard catches a call that meant
  // the other.
  [[nodiscard]] static KSVector2 Normalize(KSVector2 v) { return v.normalized(); }

  static constexpr KSVector2 Max(KSVector2 a, KSVector2 b) {
    return {KSMath::Max(a.x, b.x), KSMath::Max(a.y, b.y)};
  }
  static constexpr KSVector2 Min(KSVector2 a, KSVector2 b) {
    return {KSMath::Min(a.x, b.x), KSMath::Min(a.y, b.y)};
  }
  // The lower bound is applied last and so wins if the bounds cross: 5 with min 3 and max 1 gives
  // 3.
  static constexpr KSVector2 Clamp(KSVector2 v, KSVector2 min, KSVector2 max) {
    return Max(Min(v, max), min);
  }

  // The normal must have unit length.
  static KSVector2 Reflect(KSVector2 vector, KSVector2 normal);
  // Holds amount within 0 to 1, unlike KSVector::Lerp.
  static KSVector2 Lerp(KSVector2 a, KSVector2 b, FP amount);
  // An amount outside 0 to 1 extrapolates: 2 lands as far beyond b as b is from a.
  static KSVector2 LerpUnclamped(KSVector2 a, KSVector2 b, FP amount);
  // The amounts are the weights of b and c, and a takes the rest: (0, 0) gives a, (1, 0) gives b
  // and (0, 1) gives c.
  static KSVector2 Barycentric(KSVector2 a, KSVector2 b, KSVector2 c, FP amount1, FP amount2);
  // The curve runs from b at amount 0 to c at amount 1; a and d only shape it.
  static KSVector2 CatmullRom(KSVector2 a, KSVector2 b, KSVector2 c, KSVector2 d, FP amount);
  static KSVector2 Hermite(KSVector2 a, KSVector2 tangentA, KSVector2 b, KSVector2 tangentB, FP amount);
  static KSVector2 SmoothStep(KSVector2 a, KSVector2 b, FP amount);
  // Moves by at most maxDistanceDelta and returns the target exactly once it is within that reach.
  static KSVector2 MoveTowards(KSVector2 current, KSVector2 target, FP maxDistanceDelta);
  static KSVector2 Transform(KSVector2 position, const Matrix& matrix);
  // For directions: leaves out the translation that Transform adds.
  static KSVector2 TransformNormal(KSVector2 normal, const Matrix& matrix);

  // These three work in degrees, counter-clockwise.
  static FP Angle(KSVector2 a, KSVector2 b);
  // Turns about the origin; to turn about another point, subtract that point first and add it back
  // afterwards.
  static KSVector2 Vector2Rotate(KSVector2 point, FP degrees);
  static KSVector2 Vector2FromAngle(FP degrees);
};

inline constexpr KSVector2 KSVector2::zero{0, 0};
inline constexpr KSVector2 KSVector2::one{1, 1};
inline constexpr KSVector2 KSVector2::right{1, 0};
inline constexpr KSVector2 KSVector2::left{-1, 0};
inline constexpr KSVector2 KSVector2::up{0, 1};
inline constexpr KSVector2 KSVector2::down{0, -1};

}  // namespace lumen::Keelson
