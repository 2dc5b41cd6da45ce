#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/command_line.h"
#include "app/frame_pacer.h"
#include "app/game.h"
#include "app/service_starter.h"
#include "platform/audio/audio.h"
#include "platform/host/window.h"
#include "platform/http/http_client.h"
#include "platform/render/screen.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

constexpr int kDefaultFrameRate = 60;
// Enough to answer the network and to notice being restored.
constexpr int kBackgroundFrameRate = 5;

int FrameRate(bool isMinimized) {
  if (isMinimized) return kBackgroundFrameRate;
  return Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kDefaultFrameRate;
}

void RunFrames(std::optional<Window>& opened, Window::Opening& opening,
               std::optional<ServiceStarter>& starter) {
  // The replies that come while it waits are taken in at once, so that each exchange with the servers costs
  // a frame, not the several that its steps would take one a frame.
  FramePacer pacer(HttpClient::AwaitUntil);
  // The first frame, before the window opens: it starts the scene, whose first requests the servers answer
  // while the graphics driver starts. It draws nothing, as nothing could be shown.
  FrameLoop::RunFrame(pacer.AwaitFrame(FrameRate(false)));
  HttpClient::StartSent();
  opening.Finish();
  Window& window = *opened;
  bool isMinimized = false;
  bool hasDrawn = false;
  bool hasStartedTheRest = false;
  while (!window.CloseRequested() && !Application::IsQuitting()) {
    // The frame drawn last time is shown when it is due, so that frames reach the screen evenly however long
    // each took to draw, as they would with a display's vertical sync.
    const double seconds = pacer.AwaitFrame(FrameRate(isMinimized), !isMinimized && window.HasFrameDue());
    if (!isMinimized) Guarded("Drawing", [&] { window.ShowDrawn(); });
    // What the first picture does not need starts once it is shown. The sounds that begin meanwhile start
    // on the device once it is open.
    if (hasDrawn && !std::exchange(hasStartedTheRest, true)) Audio::OpenDeviceAhead();
    window.PumpEvents();
    if (std::exchange(isMinimized, window.IsMinimized()) != window.IsMinimized()) {
      Application::SetFocused(!isMinimized);
    }
    if (starter) starter->Poll();
    FrameLoop::RunFrame(seconds);
    HttpClient::StartSent();
    if (!isMinimized) Guarded("Drawing", [&] { window.Draw(); });
    hasDrawn = hasDrawn || !isMinimized;
  }
}

std::string WindowTitle(const GameOptions& options) {
  return options.profile == GameOptions().profile ? "Lumen Pool" : "Lumen Pool (" + options.profile + ")";
}

// Under the leak checker, memory is checked before the window closes. The display's graphics driver is
// unloaded with it, and what the driver keeps for the life of the process could then no longer be told from
// a leak.
void CheckForLeaksWhileTheDisplayIsOpen() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
}

void PlayIn(std::optional<Window>& window, const GameOptions& options) {
  const Game game(Application::ProfileFolder(options.profile), options.server.value_or(ServerAddress()));
  // Started first and awaited last, so that the services get ready while the scene is built and the window
  // opens.
  std::optional<ServiceStarter> starter;
  if (!options.server) {
    starter
        .emplace(ServiceStarter::Options{.dataFolder = DefaultServicesFolder(),
                                         .program = ServiceStarter::ProgramBesideThisOne()})
        .Begin();
  }
  // The display connection opens while the game has no other thread: the window system's message bus library
  // may fork the game to start a bus of its own, and a fork made while another thread holds a lock (the
  // memory allocator's, say) leaves the copy waiting on it for ever, and the game waiting on the copy.
  Window::Opening opening(window, WindowTitle(options), options.width, options.height);
  // Built before the window opens, which also refuses an unknown name before any window shows. The start-up
  // page's pictures are then decoded while the window opens, and the first frame, which starts the
  // components, shows that page.
  Scene::LoadNow(options.scene);
  // Before the window, whose graphics driver starts the threads that draw each frame.
  FramePacer::AskForShortTurns();
  Screen::SetSize(options.width, options.height);
  // The first frame's requests go to them.
  if (starter) starter->Await();
  RunFrames(window, opening, starter);
  Audio::CloseDevice();
}

void Play(const GameOptions& options) {
  // Outside the game, so that it is still there while the scene is taken down.
  std::optional<Window> window;
  PlayIn(window, options);
  if (window) CheckForLeaksWhileTheDisplayIsOpen();
}

}  // namespace
}  // namespace lumen

int main(int argc, char** argv) {
  return lumen::RunProgram("pool", [&] {
    if (const auto options = lumen::ReadGameOptions(argc, argv)) lumen::Play(*options);
  });
}
