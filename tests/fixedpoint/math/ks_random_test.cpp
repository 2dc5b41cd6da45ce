/*
 * Compares the generator with std::mt19937 and then checks the ranges and end points of the draws
 * built on it. Fixed seeds make the runs repeatable.
 */
#include "fixedpoint/math/ks_random.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace lumen::Keelson {
namespace {

// A generator whose next word is 0xFFFFFFFF.
KSRandom AboutToDrawTheLargestWord() {
  constexpr uint32_t kUntempered = 0x12DD9BB3;
  KSRandom random(0);
  std::array<uint32_t, 624> state{kUntempered};
  KeelsonExtensions::SetValue(&random.Members()[0], random, state);
  // Position 0 makes the next draw temper the first state word as it stands, instead of computing
  // a new table first.
  KeelsonExtensions::SetValue(&random.Members()[1], random, 0);
  return random;
}

TEST(KSRandom, IsThePublishedGenerator) {
  KSRandom random(-7);
  std::mt19937 reference(static_cast<uint32_t>(-7));
  // 2000 draws run into a fourth table of 624 words, so the refill is compared too.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.genrand_int32(), reference()) << i;

  KSRandom fromKey(std::array{0x123, 0x234, 0x345, 0x456});
  EXPECT_EQ(fromKey.genrand_int32(), 1067595299u);
  EXPECT_EQ(fromKey.genrand_int32(), 955945823u);
}

TEST(KSRandom, RangesTakeTheirBoundsInEitherOrder) {
  KSRandom random(1);
  std::set<int> integers;
  std::set<int> thousandths;
  for (int i = 0; i < 200; ++i) {
    integers.insert(random.Next(2, -1));
    thousandths.insert(FP::Round(random.Next(0.2525f, 0.25f) * 1000).AsInt());
  }
  // The upper bound 2 is never drawn for integers, whichever argument it comes in.
  EXPECT_EQ(integers, (std::set{-1, 0, 1}));
  EXPECT_EQ(thousandths, (std::set{250, 251, 252}));
  EXPECT_EQ(random.Next(4, 4), 4);
}

TEST(KSRandom, OnlyTheDrawsThatMayReachOneDo) {
  // Each draw uses up the prepared word, hence a new generator per line. As a float, 0xFFFFFFFF
  // rounds up to 2^32, so plain scaling would give 1.
  ASSERT_EQ(AboutToDrawTheLargestWord().genrand_int32(), 0xFFFFFFFFu);
  EXPECT_LT(AboutToDrawTheLargestWord().NextFloat(), 1.0f);
  EXPECT_LT(AboutToDrawTheLargestWord().NextFloatPositive(), 1.0f);
  EXPECT_LT(AboutToDrawTheLargestWord().NextDouble(), 1.0);
  EXPECT_LT(AboutToDrawTheLargestWord().NextDoublePositive(), 1.0);
  EXPECT_EQ(AboutToDrawTheLargestWord().NextFloat(true), 1.0f);
  EXPECT_TRUE(AboutToDrawTheLargestWord().NextFP() == FP::One);
}

}  // namespace
}  // namespace lumen::Keelson
