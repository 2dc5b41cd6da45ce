#pragma once

#include <cstdint>

#include "fixedpoint/physics2d/distance.h"

namespace lumen::Keelson::Physics2D {

// Two moving proxies, to be followed up to the fraction TMax of their sweeps.
struct TOIInput {
  DistanceProxy ProxyA;
  DistanceProxy ProxyB;
  Sweep SweepA;
  Sweep SweepB;
  FP TMax;
};

enum class TOIOutputState { Unknown, Failed, Overlapped, Touching, Seperated };

// How the search ended, and at which fraction of the sweeps.
struct TOIOutput {
  TOIOutputState State = TOIOutputState::Unknown;
  FP T;
};

// Finds when two moving shapes first touch, advancing only as far as a separating axis proves to be safe.
struct TimeOfImpact {
  static TOIOutput CalculateTimeOfImpact(const TOIInput& input);

  // Statistics of the process.
  static inline std::int64_t TOICalls = 0;
  static inline std::int64_t TOIIters = 0;
  static inline std::int64_t TOIRootIters = 0;
  static inline int TOIMaxIters = 0;
  static inline int TOIMaxRootIters = 0;
};

}  // namespace lumen::Keelson::Physics2D
