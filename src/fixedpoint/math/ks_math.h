/*
 * Forwards the KSMath names to the constants and static functions of FP, so both routes give the
 * same bits, and adds Max, Min and the clamps, which are built from comparisons alone.
 */
#pragma once

#include "fixedpoint/math/fp.h"

namespace lumen::Keelson {

// Declaring the type is enough for Absolute, whose body is in ks_matrix.cpp, and spares every user
// of these functions the matrix header.
struct KSMatrix;

// The everyday functions of fixed-point numbers.
namespace KSMath {

inline constexpr FP Pi = FP::Pi;
inline constexpr FP PiOver2 = FP::PiOver2;
inline constexpr FP Epsilon = FP::Epsilon;
inline constexpr FP Deg2Rad = FP::Deg2Rad;
inline constexpr FP Rad2Deg = FP::Rad2Deg;

inline FP Sqrt(FP x) { return FP::Sqrt(x); }
inline FP Sin(FP x) { return FP::Sin(x); }
inline FP Cos(FP x) { return FP::Cos(x); }
inline FP Tan(FP x) { return FP::Tan(x); }
inline FP Asin(FP x) { return FP::Asin(x); }
inline FP Acos(FP x) { return FP::Acos(x); }
inline FP Atan(FP y) { return FP::Atan(y); }
inline FP Atan2(FP y, FP x) { return FP::Atan2(y, x); }
constexpr FP Floor(FP x) { return FP::Floor(x); }
constexpr FP Round(FP x) { return FP::Round(x); }
constexpr int Sign(FP x) { return FP::Sign(x); }
constexpr FP Abs(FP x) { return FP::Abs(x); }

constexpr FP Max(FP val1, FP val2) { return val1 > val2 ? val1 : val2; }
constexpr FP Max(FP val1, FP val2, FP val3) { return Max(Max(val1, val2), val3); }
constexpr FP Min(FP val1, FP val2) { return val1 < val2 ? val1 : val2; }
// `min` wins when the bounds cross.
constexpr FP Clamp(FP value, FP min, FP max) { return Max(Min(value, max), min); }
// The integer bounds convert to FP, and both are included.
constexpr FP Clamp01(FP value) { return Clamp(value, 0, 1); }

KSMatrix Absolute(const KSMatrix& matrix);

}  // namespace KSMath
}  // namespace lumen::Keelson
