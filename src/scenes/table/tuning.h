#pragma once

#include "fixedpoint/math/fp.h"

// How the table plays. These values work together with `MaxSubSteps` in KeelsonGlobalConfig.json and with
// `baseForce` and `baseSpin` in GameConfig.json; docs/table.md explains how. Two phones need the same ones.
//
// Speeds and times are the fixed-point world's, which runs 32 of its seconds in one of ours.
namespace lumen::table_tuning {

using Keelson::FP;

// Heavy enough that the starter cue moves a ball 0.038 in a world step. Balls meet where they touch, but a
// ball beside a third is met at the end of its step, up to that far from where the guide line showed it.
inline constexpr FP kBallMass = 0.14f;
// The starter cue's fastest shot.
inline constexpr FP kTopSpeed = 1.9f;
inline constexpr FP kClothBraking = 0.004f;
inline constexpr FP kSpinBraking = 2;
inline constexpr FP kCushionBounce = 0.78f;

// Follow and draw build up over half a second.
inline constexpr FP kSpinTime = 0.5f;
inline constexpr FP kSpinStrength = 0.18f;
inline constexpr float kLeastPowerForSpin = 0.1f;
// As an impulse, this leaves a rebound with side spin 84% of its speed, about what a plain one keeps.
inline constexpr FP kSideSpinRebound = 0.118f;

// A rolling ball regains about 2/7 of its speed after a full hit, within a quarter of a second, at any speed
// that a shot gives: the follow-through acts below this share of kTopSpeed.
inline constexpr FP kFollowThrough = 0.042f;
inline constexpr FP kFollowThroughDecay = 0.1f;
inline constexpr FP kFollowThroughBelow = 4;
// How long, in seconds of play, a struck ball slides before it rolls. A full hit in the slide leaves it only
// the turn that it has gained so far: one that has run a few units at full power follows the object ball a
// little, and one struck from close by stops dead.
inline constexpr FP kRollUpTime = 0.2f;
// Weak, so that a ball frozen to a cushion gains no energy worth the name.
inline constexpr FP kCushionKick = 0.05f;

// Degrees in a physics step, per unit of speed: a ball that rolls without slipping.
inline constexpr FP kRollingTurn = 73;
inline constexpr FP kSpinningTurn = 24;

// A dragged ball covers a little over half of its way to the finger in each physics step.
inline constexpr float kDragSpeed = 0.9f;

}  // namespace lumen::table_tuning
