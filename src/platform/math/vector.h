/*
 * Two- and three-component float vectors with the arithmetic, products and interpolation that the
 * physics and rendering code builds on. The types are plain values: operators return new vectors,
 * and the compound forms are written in terms of the simple ones, so each rule has one home.
 * Normalising is the step that tolerates zero input; division and reflection leave their
 * preconditions to the caller.
 */
#pragma once

// Float vectors. The world has x to the right, y up and z away from the viewer. Angles are in degrees.

#include "platform/math/scalar.h"

namespace lumen {

// Shorter vectors have no direction: they normalise to zero.
inline constexpr float kShortestDirection = 1e-5f;

struct Vector2 {
  float x = 0;
  float y = 0;

  // Exact comparison, without tolerance. That suits tests against a zero that was assigned or
  // returned as such, as by `Normalized`, rather than computed.
  constexpr bool operator==(const Vector2&) const = default;
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
  // The caller rules out a zero divisor first, as `Normalized` does.
  constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
  constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
  constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
  constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }

  constexpr float LengthSquared() const { return x * x + y * y; }
  float Length() const { return std::sqrt(LengthSquared()); }
  // {3, 4} has length 5 and gives {0.6, 0.8}. A caller can compare the result with a zero vector
  // to learn that there was no direction.
  Vector2 Normalized() const { return Length() > kShortestDirection ? *this / Length() : Vector2{}; }
  // Turned a quarter counter-clockwise.
  constexpr Vector2 Perpendicular() const { return {-y, x}; }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  // Deliberately usable as an implicit conversion: `SignedAngle` hands its plane vectors straight
  // to the `Angle` for three components, with z at 0.
  constexpr Vector3(Vector2 plane, float z = 0) : x(plane.x), y(plane.y), z(z) {}

  // Defined below the struct, because a constexpr member of the struct's own type needs that type
  // to be complete.
  static const Vector3 kOne, kRight, kUp, kForward;

  constexpr Vector2 XY() const { return {x, y}; }

  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
  constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
  constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
  friend constexpr Vector3 operator*(float factor, Vector3 vector) { return vector * factor; }
  constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
  constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
  constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }

  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(LengthSquared()); }
  Vector3 Normalized() const { return Length() > kShortestDirection ? *this / Length() : Vector3{}; }
};

inline constexpr Vector3 Vector3::kOne{1, 1, 1};
inline constexpr Vector3 Vector3::kRight{1, 0, 0};
inline constexpr Vector3 Vector3::kUp{0, 1, 0};
inline constexpr Vector3 Vector3::kForward{0, 0, 1};

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Positive when `b` lies counter-clockwise from `a`, negative when clockwise, 0 when they are
// parallel: {1, 0} and {0, 1} give 1.
constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// Swapping the arguments flips the sign. Right crossed with up gives forward: 1 * 1 - 0 * 0 = 1 in
// z.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Component by component.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

inline float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

// The fraction is clamped to 0..1.
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float fraction) {
  // The clamp lets callers pass a raw projection. At fraction 1 rounding may still leave the
  // result a hair away from `to`.
  return from + (to - from) * Clamp01(fraction);
}
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float fraction) {
  return from + (to - from) * Clamp01(fraction);
}

// `normal` must have length 1. {1, -1, 0} on {0, 1, 0} has a dot product of -1, so 2 is added
// along the normal, giving {1, 1, 0}.
constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
  return direction - normal * (2 * Dot(direction, normal));
}

// Does not overshoot: from x = 0 to x = 5, a step of 2 gives 2 and a step of 6 gives 5.
Vector3 MoveTowards(Vector3 from, Vector3 to, float step);
Vector3 ClampLength(Vector3 vector, float longest);

// In 0..180; 0 when either vector is zero.
float Angle(Vector3 from, Vector3 to);
// In -180..180, counter-clockwise.
float SignedAngle(Vector2 from, Vector2 to);
// The unit vector at an angle counter-clockwise from +x, and the reverse.
Vector2 DirectionAt(float degrees);
// In -180..180. A zero vector gives 0, so turning it back into a direction yields +x.
float AngleOf(Vector2 direction);

}  // namespace lumen
