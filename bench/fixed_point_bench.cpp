// The fixed-point number against what it is measured by: a bare 128-bit product, and its rules done step by
// step. Each pair runs in turn on the same operands; "ratio" is the first one's time over the second one's.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>

#include "fixedpoint/math/fp.h"
#include "fixedpoint/math/step_by_step.h"

namespace lumen::Keelson {
namespace {

namespace rules = test::step_by_step;

constexpr int kCount = 2048;

// Raw values of the table's size, from 0 to 64.
const std::array<int64_t, kCount + 1> kOperands = [] {
  std::mt19937_64 random(1);
  std::array<int64_t, kCount + 1> operands;
  for (int64_t& operand : operands) operand = static_cast<int64_t>(random() >> 26);
  return operands;
}();

// Nanoseconds for one operation, over one pass.
template <class Operation>
double TimePass(Operation operation) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCount; ++i) benchmark::DoNotOptimize(operation(kOperands[i], kOperands[i + 1]));
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCount;
}

// Reports each side's quickest pass, which is the one that other work on the machine disturbed least.
template <class First, class Second>
void Compare(benchmark::State& state, First first, Second second) {
  double firstTime = 1e9, secondTime = 1e9;
  for (auto _ : state) {
    firstTime = std::min(firstTime, TimePass(first));
    secondTime = std::min(secondTime, TimePass(second));
  }
  state.counters = {{"first_ns", firstTime}, {"second_ns", secondTime}, {"ratio", firstTime / secondTime}};
}

void ProductOverBareMultiply(benchmark::State& state) {
  __extension__ using Wide = __int128;
  Compare(
      state, [](int64_t a, int64_t b) { return (FP::FromRaw(a) * FP::FromRaw(b)).RawValue(); },
      [](int64_t a, int64_t b) { return static_cast<int64_t>((Wide{a} * b) >> 32); });
}
BENCHMARK(ProductOverBareMultiply);

void StepByStepQuotientOverQuotient(benchmark::State& state) {
  Compare(
      state, [](int64_t a, int64_t b) { return rules::Quotient(a, b); },
      [](int64_t a, int64_t b) { return (FP::FromRaw(a) / FP::FromRaw(b)).RawValue(); });
}
BENCHMARK(StepByStepQuotientOverQuotient);

void StepByStepRootOverRoot(benchmark::State& state) {
  Compare(
      state, [](int64_t a, int64_t) { return rules::Root(a); },
      [](int64_t a, int64_t) { return FP::Sqrt(FP::FromRaw(a)).RawValue(); });
}
BENCHMARK(StepByStepRootOverRoot);

}  // namespace
}  // namespace lumen::Keelson
