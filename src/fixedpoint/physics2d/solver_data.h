#pragma once

#include <span>

#include "fixedpoint/physics2d/geometry.h"

namespace lumen::Keelson::Physics2D {

// The length of a step. dtRatio scales the last step's impulses to this one.
struct TimeStep {
  FP dt;
  FP dtRatio;
  FP inv_dt;
};

// A body's centre of mass and angle while its island is being solved.
struct Position {
  KSVector2 c;
  FP a;
};

// Its linear and angular velocity meanwhile.
struct Velocity {
  KSVector2 v;
  FP w;
};

// What a constraint works on. Both arrays are indexed by Body::IslandIndex.
struct SolverData {
  TimeStep step;
  std::span<Position> positions;
  std::span<Velocity> velocities;
};

}  // namespace lumen::Keelson::Physics2D
