#include "platform/core/random.h"

#include <random>

namespace lumen {
namespace {

// The standard distributions differ between libraries, so only the generator's own words are used.
std::mt19937_64& Generator() {
  static std::mt19937_64 generator = [] {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int lowest, int bound) {
  if (bound <= lowest) return lowest;
  const auto count = static_cast<uint64_t>(int64_t{bound} - lowest);
  return static_cast<int>(lowest + static_cast<int64_t>(Generator()() % count));
}

float Random::Range(float lowest, float highest) { return lowest + (highest - lowest) * Value(); }

float Random::Value() { return static_cast<float>(Generator()() >> 40) * 0x1p-24f; }

}  // namespace lumen
