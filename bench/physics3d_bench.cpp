#include <benchmark/benchmark.h>

#include "fixedpoint/physics3d/playground.h"

namespace lumen::Keelson::Physics3D::samples {
namespace {

// Fifty crates on a floor, each with another on top.
void StepOf100Bodies3D(benchmark::State& state) {
  EmptyWorld sample;
  sample.Floor();
  for (int i = 0; i < 100; ++i) sample.Crate({i % 10 * 2 - 9, FP::Half + i / 50, i / 10 % 5 * 2});
  sample.Steps(50);
  for (auto _ : state) sample.Steps(1);
}
BENCHMARK(StepOf100Bodies3D)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumen::Keelson::Physics3D::samples
