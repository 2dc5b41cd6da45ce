#include <benchmark/benchmark.h>

#include "support/lobby.h"

namespace lumen::test {
namespace {

// From starting the process to the main menu, for a player who has played before. The work is timed on the
// wall clock, without drawing; "game_ms" is how long the road takes in frames, at 60 a second.
void LaunchToMainMenu(benchmark::State& state) {
  World world;
  Phone& phone = StartAtMainMenu(world);
  for (auto _ : state) {
    const Seconds launchedAt = world.Elapsed();
    phone.Restart();
    WaitForMainMenu(phone);
    state.counters["game_ms"] = (world.Elapsed() - launchedAt).count() * 1000;
  }
}
BENCHMARK(LaunchToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace lumen::test
