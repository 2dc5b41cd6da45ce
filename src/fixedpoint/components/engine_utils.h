#pragma once

#include <string_view>

#include "fixedpoint/math/ks_vector2.h"

namespace lumen {
class Component;
}

namespace lumen::rooms {
struct Player;
}

// Movement helpers for the balls, and the orders that every machine must agree on.
namespace lumen::Keelson::EngineUtils {

FP MoveTowards(FP current, FP target, FP maxDistanceDelta);
inline KSVector2 MoveTowards(KSVector2 current, KSVector2 target, FP maxDistanceDelta) {
  return KSVector2::MoveTowards(current, target, maxDistanceDelta);
}

// Counter-clockwise.
inline KSVector2 Vector2Rotate(KSVector2 point, FP degrees) {
  return KSVector2::Vector2Rotate(point, degrees);
}
inline KSVector2 Vector2FromAngle(FP degrees) { return KSVector2::Vector2FromAngle(degrees); }

// Zero when `onNormal` is too short to give a direction.
KSVector2 Project(KSVector2 vector, KSVector2 onNormal);

// `t` is limited to the range from 0 to 1.
inline FP Lerp(FP a, FP b, FP t) { return MathHelper::Lerp(a, b, KSMath::Clamp01(t)); }
inline KSVector2 Lerp(KSVector2 a, KSVector2 b, FP t) { return KSVector2::Lerp(a, b, t); }

// The comparers answer a negative number, zero or a positive one.

// Punctuation, then digits, then letters whatever their case; on a tie lower case comes first. No locale has
// a say.
int CompareNames(std::string_view x, std::string_view y);
// Colliders, by the names of their objects: the order in which a world gets its bodies.
int bodyComparer(const Component& x, const Component& y);
inline constexpr auto& body2DComparer = bodyComparer;
// By actor number.
int playerComparer(const rooms::Player& x, const rooms::Player& y);

}  // namespace lumen::Keelson::EngineUtils
