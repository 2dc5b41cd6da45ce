// What each turn and each shot pays before anything moves: a new world from the scene of a racked table.

#include <benchmark/benchmark.h>

#include "fixedpoint/components/small_table.h"

namespace lumen::Keelson {
namespace {

// The argument is the number of other components in the scene, which the search for colliders has to pass
// over.
void RebuildTheTable(benchmark::State& state) {
  Scene::Build([&] {
    test::small_table::AddManager();
    test::small_table::AddRackedTable();
    for (int i = 0; i < state.range(0); ++i) Scene::Add("scenery").Add<KSMaterial>();
  });
  for (auto _ : state) KeelsonManager::instance->InitEngine();
  Scene::Clear();
}
BENCHMARK(RebuildTheTable)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumen::Keelson
