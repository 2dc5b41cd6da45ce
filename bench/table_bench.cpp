// What a shot and a frame of a match cost, and what the still main menu costs a player who only looks.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/game.h"
#include "config/config.h"
#include "platform/core/random.h"
#include "platform/host/window.h"
#include "platform/http/http_client.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/widgets/slider.h"
#include "scenes/scenes.h"
#include "server/local_services.h"
#include "session/game_manager.h"
#include "support/table_rig.h"
#include "support/temp_folder.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// From the strike to rest, with the falls and the tray.
void SimulateABreak(benchmark::State& state) {
  test::TableRig table;
  double playedSeconds = 0;
  for (auto _ : state) {
    table.Rack();
    playedSeconds += table.Play({});
  }
  state.counters["secondsPlayed"] = {playedSeconds, benchmark::Counter::kIsRate};
}
BENCHMARK(SimulateABreak)->Unit(benchmark::kMillisecond);

// The guide line of one aim at a full rack, as every frame of aiming casts it: the cue ball on the break
// spot, turned a little further each time.
void GuideLineAtARack(benchmark::State& state) {
  test::TableRig table;
  table.Rack();
  float degrees = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Guide(degrees));
    degrees = std::fmod(degrees + 0.7f, 360.0f);
  }
}
BENCHMARK(GuideLineAtARack)->Unit(benchmark::kMicrosecond);

// The whole game in this process, signed in to services of its own and standing at the main menu, as a new
// player finds it: a minigame waiting, the lights drifting.
class LocalGame {
 public:
  LocalGame() {
    // The rack is jittered at random; the same breaks make runs and builds comparable.
    Random::Seed(kSeed);
    GameManager::SetIsAcceptTerms(true);
    Scene::LoadNow(kGameScene);
    RunUntil([] { return UIManager::instance && UIManager::instance->state == UIState::mainmenu; });
  }

 protected:
  static constexpr double kFrameSeconds = 1.0 / 60;

  static void RunUntil(const std::function<bool()>& condition) {
    constexpr int kMostFrames = 6000;
    for (int frame = 0; !condition(); ++frame) {
      if (frame == kMostFrames) throw std::runtime_error("The game does not start");
      HttpClient::Settle();
      FrameLoop::RunFrame(kFrameSeconds);
    }
  }

 private:
  static constexpr std::uint64_t kSeed = 19;

  test::TempFolder servicesFolder_;
  test::TempFolder playerFolder_;
  server::LocalServices services_{{.dataFolder = servicesFolder_.Path()}};
  Game game_{playerFolder_.Path(), {.port = services_.Port()}};
};

// The same, standing at a practice table.
class PracticeGame : public LocalGame {
 public:
  PracticeGame() {
    GameManager::instance->SetMode(GameManager::Config().GetModeByName("Practice"));
    GameManager::instance->StartPractice();
    RunUntil([] { return GameManager::instance->IsAllowPlaying() && Table().isReady; });
  }

  // A frame in which the balls of a break are rolling. Racking again is not timed.
  void RunBusyFrame(benchmark::State& state) {
    if (frames_++ % kFramesPerBreak == 0) {
      state.PauseTiming();
      Break();
      state.ResumeTiming();
    }
    FrameLoop::RunFrame(kFrameSeconds);
  }

 private:
  static constexpr int kFramesPerBreak = 120;

  static PlayerController& Table() { return *GameManager::instance->controller; }

  static void Break() {
    GameManager::instance->StartPractice();
    RunUntil([] { return GameManager::instance->IsAllowPlaying() && Table().isReady && Table().isIdle; });
    Table().powerSlider->SetValue(0);
    Table().Shot();
    RunUntil([] { return Table().cueBall->ballData->isCollideWithBall; });
  }

  int frames_ = 0;
};

void MatchFrameBeforeRasterising(benchmark::State& state) {
  PracticeGame game;
  Canvas canvas(Screen::Width(), Screen::Height());
  for (auto _ : state) {
    game.RunBusyFrame(state);
    Screen::Draw(canvas);
  }
}
BENCHMARK(MatchFrameBeforeRasterising)->Iterations(600)->Unit(benchmark::kMillisecond);

// A window that shows frames as fast as they come; none, and the benchmark skipped, where no display opens.
std::optional<Window> OpenWindow(benchmark::State& state) {
  // Otherwise the figure is the wait for the display, whatever the frame costs.
  setenv("SDL_RENDER_VSYNC", "0", 1);
  try {
    return std::optional<Window>(std::in_place, "Lumen Pool", 1280, 720);
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
    return std::nullopt;
  }
}

void MatchFrameInAWindow(benchmark::State& state) {
  std::optional<Window> window = OpenWindow(state);
  if (!window) return;
  PracticeGame game;
  for (auto _ : state) {
    window->PumpEvents();
    game.RunBusyFrame(state);
    window->Present();
  }
}
// The driver rasterises on threads of its own.
BENCHMARK(MatchFrameInAWindow)
    ->Iterations(600)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A second of the still main menu in a window, sixty frames of it: the CPU that the process and the driver's
// threads spend on a picture that hardly changes.
class StillMenu : public LocalGame {
 public:
  void RunSecond(Window& window) {
    for (int frame = 0; frame < 60; ++frame) {
      window.PumpEvents();
      FrameLoop::RunFrame(kFrameSeconds);
      window.Present();
    }
  }
};

void StillMenuSecondInAWindow(benchmark::State& state) {
  std::optional<Window> window = OpenWindow(state);
  if (!window) return;
  StillMenu menu;
  // The first second draws the menu whole and lets it settle.
  menu.RunSecond(*window);
  for (auto _ : state) menu.RunSecond(*window);
}
BENCHMARK(StillMenuSecondInAWindow)
    ->Iterations(10)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumen
