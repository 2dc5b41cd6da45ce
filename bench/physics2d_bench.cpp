#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "fixedpoint/physics2d/sample_worlds.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

// One step of a break, averaged from the strike until the rack has spread over the table, with continuous
// collision off (0), on (1), and on with the balls swept against each other too, as the game's are (2).
// Budget: 10 microseconds and no allocation.
void BreakStep(benchmark::State& state) {
  constexpr int kStepsPerBreak = 600;
  const ScopedSetting sweeps(Settings::ContinuousPhysics, state.range(0) != 0);
  PoolTable table;
  for (Body* ball : table.balls) ball->IsBullet = state.range(0) == 2;
  const auto playBreak = [&table] {
    table.Rack();
    table.Strike({18.7f, 0.43f});
    for (int step = 0; step < kStepsPerBreak; ++step) table.world.Step(kStep);
  };
  for (int warmUp = 0; warmUp < 10; ++warmUp) playBreak();

  std::int64_t allocations = 0;
  while (state.KeepRunningBatch(kStepsPerBreak)) {
    const std::int64_t before = bench::allocationCount;
    playBreak();
    allocations += bench::allocationCount - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BreakStep)->ArgName("continuous")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Making and dropping the table's world, without the scene's components. Budget: 500 microseconds with them.
void WorldRebuild(benchmark::State& state) {
  for (auto _ : state) {
    PoolTable table;
    benchmark::DoNotOptimize(table.world.ProxyCount());
  }
}
BENCHMARK(WorldRebuild)->Unit(benchmark::kMicrosecond);

// Balls that keep bouncing in a walled square, equally dense at every count. Budget: a body among 1,000 costs
// at most three times as much as one among 16.
void ScatteredStep(benchmark::State& state) {
  constexpr int kSpacing = 4;
  const ScopedSetting sweeps(Settings::ContinuousPhysics, false);
  const int count = static_cast<int>(state.range(0));
  const int columns = FP::Ceiling(FP::Sqrt(count)).AsInt();
  const FP half = columns * kSpacing / 2;

  World world(KSVector2::zero);
  for (int side : {-1, 1}) {
    PlaceBody(world, BodyType::Static, Box(1, half + 2), {half + (half + 1) * side, half});
    PlaceBody(world, BodyType::Static, Box(half + 2, 1), {half, half + (half + 1) * side});
  }
  for (int i = 0; i < count; ++i) {
    const KSVector2 place(i % columns * kSpacing + kSpacing / 2, i / columns * kSpacing + kSpacing / 2);
    PlaceBody(world, BodyType::Dynamic, Disc(), place)
        ->SetLinearVelocity(KSVector2::Vector2FromAngle(i * 137) * 2);
  }
  for (int warmUp = 0; warmUp < 200; ++warmUp) world.Step(kStep);

  for (auto _ : state) world.Step(kStep);
  state.counters["per_body"] = {static_cast<double>(count),
                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}
BENCHMARK(ScatteredStep)->ArgName("bodies")->Arg(16)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
