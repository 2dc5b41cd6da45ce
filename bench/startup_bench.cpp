#include <benchmark/benchmark.h>

#include "app/game.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "scenes/scenes.h"
#include "support/lobby.h"
#include "support/temp_folder.h"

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

// What the launch does before the window opens and in its first frame: building the game's scene, then
// starting its components. No services answer, so the start-up page stays.
void BuildAndStartTheGameScene(benchmark::State& state) {
  const TempFolder playerFolder;
  const Game game(playerFolder.Path(), {.host = "127.0.0.1", .port = 9});
  for (auto _ : state) {
    Scene::LoadNow(kGameScene);
    FrameLoop::RunFrame(0);
    state.PauseTiming();
    Scene::Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BuildAndStartTheGameScene)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace lumen::test
