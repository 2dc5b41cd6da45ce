/*
 * Moves, shortens and measures angles between vectors, taking and giving degrees throughout.
 */
#include "platform/math/vector.h"

namespace lumen {

Vector3 MoveTowards(Vector3 from, Vector3 to, float step) {
  const float distance = Distance(from, to);
  // The zero test matters for a negative step, which moves away from `to`: at distance 0 it still
  // avoids dividing by 0.
  return distance <= step || distance == 0 ? to : from + (to - from) / distance * step;
}

Vector3 ClampLength(Vector3 vector, float longest) {
  return vector.Length() > longest ? vector.Normalized() * longest : vector;
}

float Angle(Vector3 from, Vector3 to) {
  constexpr float kSmallestLengths = 1e-15f;
  const float lengths = std::sqrt(from.LengthSquared() * to.LengthSquared());
  if (lengths < kSmallestLengths) return 0;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  return std::acos(Clamp(Dot(from, to) / lengths, -1, 1)) * kRadiansToDegrees;
}

float SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Sign(Cross(from, to)); }

Vector2 DirectionAt(float degrees) {
  return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

float AngleOf(Vector2 direction) { return std::atan2(direction.y, direction.x) * kRadiansToDegrees; }

}  // namespace lumen
