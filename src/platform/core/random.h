#pragma once

#include <cstdint>

namespace lumen {

// The game's everyday random numbers, for the main thread. Seeded from real entropy unless a test seeds it.
// Secrets come from crypto.h instead.
class Random {
 public:
  static void Seed(uint64_t seed);

  // The upper bound is excluded. An empty range gives `lowest`.
  static int Range(int lowest, int bound);
  static float Range(float lowest, float highest);
  // From 0 up to, but not including, 1.
  static float Value();
};

}  // namespace lumen
