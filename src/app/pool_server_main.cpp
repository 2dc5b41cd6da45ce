#include <fmt/format.h>

#include <csignal>

#include "app/command_line.h"
#include "server/local_services.h"

namespace lumen {
namespace {

// Call before any thread starts: threads inherit the mask, which leaves these signals to `sigwait`.
sigset_t HoldStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void Serve(const ServerOptions& options) {
  const sigset_t stopSignals = HoldStopSignals();
  server::LocalServices services({.address = options.address,
                                  .port = options.port,
                                  .roomsPort = options.port == 0 ? 0 : options.port + 1,
                                  .dataFolder = options.dataFolder});
  fmt::print("Serving on {}: the backend on port {}, rooms on port {}; data in {}\n", options.address,
             services.Port(), services.Rooms().Port(), options.dataFolder.string());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
}

}  // namespace
}  // namespace lumen

int main(int argc, char** argv) {
  return lumen::RunProgram("pool-server", [&] {
    if (const auto options = lumen::ReadServerOptions(argc, argv)) lumen::Serve(*options);
  });
}
