#include <benchmark/benchmark.h>

#include "fixedpoint/lockstep/world_clone2d.h"
#include "fixedpoint/physics2d/sample_worlds.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

// The table as the cue ball meets the rack, when it has the most contacts.
struct BreakingTable : PoolTable {
  BreakingTable() {
    Strike({18.7f, 0.43f});
    while (balls[1]->LinearVelocity() == KSVector2::zero) world.Step(kStep);
  }
};

// What a rollback session pays at every tick.
void TableSnapshot(benchmark::State& state) {
  BreakingTable table;
  WorldClone2D snapshot;
  for (auto _ : state) snapshot.Clone(table.world);
  state.counters["contacts"] = static_cast<double>(table.world.ContactManager.ContactList.size());
}
BENCHMARK(TableSnapshot)->Unit(benchmark::kMicrosecond);

// And at every rollback, before it steps again.
void TableRestore(benchmark::State& state) {
  BreakingTable table;
  WorldClone2D snapshot;
  snapshot.Clone(table.world);
  for (auto _ : state) snapshot.Restore(table.world);
}
BENCHMARK(TableRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
