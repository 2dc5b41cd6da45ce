#pragma once

#include <cmath>
#include <numbers>

namespace lumen {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;

// Not-a-number gives `lowest`.
constexpr float Clamp(float value, float lowest, float highest) {
  return value > highest ? highest : value >= lowest ? value : lowest;
}
constexpr float Clamp01(float value) { return Clamp(value, 0, 1); }

// The fraction is clamped to 0..1.
constexpr float Lerp(float from, float to, float fraction) { return from + (to - from) * Clamp01(fraction); }
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// The sign of 0 is +1.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

inline float MoveTowards(float from, float to, float step) {
  return std::abs(to - from) <= step ? to : from + Sign(to - from) * step;
}

// Halves go to the even neighbour.
inline int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }

// Into 0..360, leaving an angle that is already there untouched.
inline float WrapDegrees(float angle) {
  const float rest = std::fmod(angle, 360.0f);
  const float wrapped = rest < 0 ? rest + 360 : rest;
  return wrapped < 360 ? wrapped : 0;
}

// The shortest turn from one angle to another, in -180..180.
inline float DeltaDegrees(float from, float to) {
  const float turn = WrapDegrees(to - from);
  return turn > 180 ? turn - 360 : turn;
}

}  // namespace lumen
