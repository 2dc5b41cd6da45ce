/*
 * Draws reproducible random numbers with the Mersenne Twister. Seeding fills the words of mt and
 * sets mti to N, so the first draw calls Twist; genrand_int32 then hands out one mixed word at a
 * time and twists again when they run out. All draws share this state, so one added or dropped
 * call shifts every number after it.
 */
#include "fixedpoint/math/ks_random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace lumen::Keelson {
namespace {

constexpr int M = 397;
constexpr uint32_t MATRIX_A = 0x9908B0DF;
constexpr uint32_t UPPER_MASK = 0x80000000;
constexpr uint32_t LOWER_MASK = 0x7FFFFFFF;

// The largest draws would otherwise round up to 1.
float FloatBelowOne(double draw) { return std::min(static_cast<float>(draw), std::nextafter(1.0f, 0.0f)); }

int64_t Thousandths(float value) {
  using Limits = std::numeric_limits<int>;
  // NaN would pass through the clamp, and casting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int64_t>(std::clamp<double>(value * 1000.0, Limits::min(), Limits::max()));
}

uint32_t Scramble(uint32_t word) { return word ^ (word >> 30); }

}  // namespace

std::span<const MemberInfo> KSRandom::Members() const {
  static const MemberInfo members[] = {MemberInfo::Field("mt", &KSRandom::mt),
                                       MemberInfo::Field("mti", &KSRandom::mti)};
  return members;
}

void KSRandom::Initialize() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Initialize(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
}

void KSRandom::Initialize(std::span<const int> init) {
  init_by_array(std::vector<uint32_t>(init.begin(), init.end()));
}

int KSRandom::Next(int minValue, int maxValue) {
  // Drawn even when the bounds are equal, so the arguments don't change how far the sequence
  // moves. The bounds may be swapped: (5, 2) with a draw of 7 gives 2 + 7 % 3 = 3.
  const int draw = Next();
  const int64_t low = std::min(minValue, maxValue);
  const int64_t range = std::max(minValue, maxValue) - low;
  return static_cast<int>(range == 0 ? low : low + draw % range);
}

FP KSRandom::Next(float minValue, float maxValue) {
  // The braces choose the minmax that returns values; the two-argument form would return
  // references to temporaries already gone.
  const auto [low, high] = std::minmax({Thousandths(minValue), Thousandths(maxValue)});
  // The + 1 counts both ends: 1.5 to 2 has 501 steps, and a draw of 0.5 gives 1750.5, which
  // becomes 1.75.
  return FP::Floor(FP(high - low + 1) * NextFP() + low) / 1000;
}

float KSRandom::NextFloat(bool includeOne) {
  return includeOne ? static_cast<float>(genrand_real1()) : FloatBelowOne(genrand_real2());
}

float KSRandom::NextFloatPositive() { return FloatBelowOne(genrand_real3()); }

KSVector KSRandom::insideUnitSphere() {
  const FP x = value();
  const FP y = value();
  return {x, y, value()};
}

void KSRandom::init_genrand(uint32_t seed) {
  mt[0] = seed;
  for (uint32_t i = 1; i < N; ++i) mt[i] = 1812433253u * Scramble(mt[i - 1]) + i;
  mti = N;
}

void KSRandom::init_by_array(std::span<const uint32_t> key) {
  if (key.empty()) throw std::invalid_argument("A random generator's key needs at least one number");
  init_genrand(19650218);
  uint32_t i = 1;
  const auto advance = [&] {
    // Word 0 takes a copy of the last word, so that mt[i - 1] continues the chain when i is 1
    // again.
    if (++i < N) return;
    mt[0] = mt[N - 1];
    i = 1;
  };
  for (size_t k = 0; k < std::max<size_t>(N, key.size()); ++k, advance()) {
    const auto j = static_cast<uint32_t>(k % key.size());
    mt[i] = (mt[i] ^ (Scramble(mt[i - 1]) * 1664525u)) + key[j] + j;
  }
  for (int k = 1; k < N; ++k, advance()) mt[i] = (mt[i] ^ (Scramble(mt[i - 1]) * 1566083941u)) - i;
  // Keeps the state from being all zeros, from which Twist would make only zeros.
  mt[0] = UPPER_MASK;
}

void KSRandom::Twist() {
  for (int i = 0; i < N; ++i) {
    // The update is in place and must run upwards, as later words read ones already replaced.
    const uint32_t joined = (mt[i] & UPPER_MASK) | (mt[(i + 1) % N] & LOWER_MASK);
    mt[i] = mt[(i + M) % N] ^ (joined >> 1) ^ ((joined & 1) != 0 ? MATRIX_A : 0);
  }
  mti = 0;
}

uint32_t KSRandom::genrand_int32() {
  if (mti >= N) Twist();
  uint32_t word = mt[mti++];
  word ^= word >> 11;
  word ^= (word << 7) & 0x9D2C5680;
  word ^= (word << 15) & 0xEFC60000;
  return word ^ (word >> 18);
}

double KSRandom::genrand_res53() {
  // 27 bits and 26 bits make the 53 a double holds; the first draw is the high part.
  const uint32_t high = genrand_int32() >> 5;
  const uint32_t low = genrand_int32() >> 6;
  return (high * 67108864.0 + low) * 1.11022302462516e-16;
}

}  // namespace lumen::Keelson
