/*
 * Interpolates between FP numbers and converts or wraps angles, all without state and usable at
 * compile time. SmoothStep rests on Hermite, and KSVector2 calls the curve functions once for each
 * component.
 */
#pragma once

#include "fixedpoint/math/ks_math.h"

// Interpolation and angles. Some constants lie a few raw units from their namesakes in FP; they are not
// interchangeable.
namespace lumen::Keelson::MathHelper {

inline constexpr FP E = 2.718281828459045;
inline constexpr FP Log10E = 0.4342945f;
inline constexpr FP Log2E = 1.442695f;
inline constexpr FP Pi = FP::Pi;
inline constexpr FP PiOver2 = FP::Pi / 2;
inline constexpr FP PiOver4 = FP::Pi / 4;
inline constexpr FP TwoPi = FP::Pi * 2;

using KSMath::Clamp;
using KSMath::Max;
using KSMath::Min;

constexpr FP Lerp(FP value1, FP value2, FP amount) { return value1 + (value2 - value1) * amount; }
constexpr FP Distance(FP value1, FP value2) { return FP::Abs(value1 - value2); }

constexpr FP Barycentric(FP value1, FP value2, FP value3, FP amount1, FP amount2) {
  return value1 + (value2 - value1) * amount1 + (value3 - value1) * amount2;
}

// Passes through value2 at amount 0 and value3 at amount 1; the outer two values set the slopes.
// At 0, for instance, the sum is 2 * value2, which the final half brings back to value2.
constexpr FP CatmullRom(FP value1, FP value2, FP value3, FP value4, FP amount) {
  const FP square = amount * amount;
  const FP cube = square * amount;
  FP sum = 2 * value2 + (value3 - value1) * amount;
  sum += (2 * value1 - 5 * value2 + 4 * value3 - value4) * square;
  sum += (3 * value2 - value1 - 3 * value3 + value4) * cube;
  return FP::Half * sum;
}

constexpr FP Hermite(FP value1, FP tangent1, FP value2, FP tangent2, FP amount) {
  // The ends are returned as given, free of the rounding in the polynomial below.
  if (amount == FP::Zero) return value1;
  if (amount == FP::One) return value2;
  const FP square = amount * amount;
  const FP cube = square * amount;
  return (2 * value1 - 2 * value2 + tangent2 + tangent1) * cube +
         (3 * value2 - 3 * value1 - 2 * tangent1 - tangent2) * square + tangent1 * amount + value1;
}

constexpr FP SmoothStep(FP value1, FP value2, FP amount) {
  // Zero tangents flatten both ends: from 0 to 1, an amount of 0.25 gives about 0.156.
  return Hermite(value1, 0, value2, 0, KSMath::Clamp01(amount));
}

constexpr FP ToDegrees(FP radians) { return radians * FP(57.29577951308232); }
constexpr FP ToRadians(FP degrees) { return degrees * FP(0.017453292519943295); }

// The same direction, between minus and plus half a turn.
constexpr FP WrapAngle(FP angle) {
  // These constants are not exact multiples of one another or of the modulus below, so unifying
  // them would change results. An angle of 4 exceeds the half turn and becomes about -2.283.
  constexpr FP kHalfTurn = 3.14159298f;
  constexpr FP kTurn = 6.283185f;
  const FP wrapped = angle % FP(6.28318548202515);
  if (wrapped <= -kHalfTurn) return wrapped + kTurn;
  return wrapped > kHalfTurn ? wrapped - kTurn : wrapped;
}

}  // namespace lumen::Keelson::MathHelper
