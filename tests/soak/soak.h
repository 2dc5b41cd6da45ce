#pragma once

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/core/text.h"
#include "support/match_test.h"

namespace lumen::test {

// LUMEN_SOAK_PERCENT=10 makes each run a tenth as long.
inline int ScaledBySoakPercent(int count) {
  const char* percent = std::getenv("LUMEN_SOAK_PERCENT");
  return std::max(1, count * ParseNumber<int>(percent ? percent : "").value_or(100) / 100);
}

// The fixture of long runs. The parameter seeds every choice, so a run that fails can be repeated alone.
class SoakTest : public MatchTest, public testing::WithParamInterface<int> {
 protected:
  static int Scaled(int count) { return ScaledBySoakPercent(count); }

  Seconds UpTo(double seconds) { return Seconds(std::uniform_real_distribution(0.0, seconds)(random_)); }
  bool OneIn(unsigned cases) { return random_() % cases == 0; }
  template <class T>
  T OneOf(std::initializer_list<T> choices) {
    return choices.begin()[random_() % choices.size()];
  }

 private:
  std::mt19937 random_{static_cast<unsigned>(GetParam())};
};

}  // namespace lumen::test
