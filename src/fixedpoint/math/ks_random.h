#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "fixedpoint/math/ks_vector.h"
#include "fixedpoint/trackable.h"

namespace lumen::Keelson {

// The simulation's random numbers: the MT19937 generator, so that a seed means the same on every machine.
// Give each draw a statement of its own; compilers do not agree on the order of a call's arguments.
class KSRandom : public Trackable {
 public:
  static constexpr int MaxRandomInt = 0x7FFFFFFF;

  // The shared generator, which every rebuild of the world starts again from seed 1.
  static inline std::shared_ptr<KSRandom> instance;

  // Seeded from the clock, and so of no use to a shared simulation.
  KSRandom() { Initialize(); }
  explicit KSRandom(int seed) { Initialize(seed); }
  explicit KSRandom(std::span<const int> init) { Initialize(init); }

  // A generator whose state a rollback restores. These two are defined beside the state tracker, which the
  // rest of the math does without.
  static std::shared_ptr<KSRandom> New(int seed);
  static void Init();

  std::span<const MemberInfo> Members() const override;

  void Initialize();
  void Initialize(int seed) { init_genrand(static_cast<uint32_t>(seed)); }
  void Initialize(std::span<const int> init);

  int Next() { return genrand_int31(); }
  // From the smaller bound up to, but not including, the larger; equal bounds give that bound.
  int Next(int minValue, int maxValue);
  // In steps of a thousandth, both bounds included.
  FP Next(float minValue, float maxValue);
  // From 0 to 1, both included.
  FP NextFP() { return FP(Next()) / MaxRandomInt; }

  float NextFloat(bool includeOne = false);
  float NextFloatPositive();
  double NextDouble(bool includeOne = false) { return includeOne ? genrand_real1() : genrand_real2(); }
  double NextDoublePositive() { return genrand_real3(); }
  double Next53BitRes() { return genrand_res53(); }

  // Draws from the shared generator.
  static int CallNext() { return instance->Next(); }
  static int Range(int minValue, int maxValue) { return instance->Next(minValue, maxValue); }
  static FP Range(float minValue, float maxValue) { return instance->Next(minValue, maxValue); }
  static FP value() { return instance->NextFP(); }
  // Each component lies between 0 and 1.
  static KSVector insideUnitSphere();

  // The generator's own operations, under their published names.
  void init_genrand(uint32_t seed);
  void init_by_array(std::span<const uint32_t> key);
  uint32_t genrand_int32();
  int genrand_int31() { return static_cast<int>(genrand_int32() >> 1); }
  double genrand_real1() { return genrand_int32() * 2.3283064370808e-10; }
  double genrand_real2() { return genrand_int32() * kWordScale; }
  double genrand_real3() { return (genrand_int32() + 0.5) * kWordScale; }
  double genrand_res53();

 private:
  static constexpr int N = 624;
  static constexpr double kWordScale = 2.3283064365387e-10;

  void Twist();

  std::array<uint32_t, N> mt{};
  int mti = N;
};

}  // namespace lumen::Keelson
