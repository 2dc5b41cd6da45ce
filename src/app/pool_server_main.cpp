#include <fmt/format.h>
#include <unistd.h>

#include <csignal>

#include "app/command_line.h"
#include "server/local_services.h"

namespace lumen {
namespace {

// The build's version, which the services name in their replies, and which a game must have to keep them up.
constexpr char kVersion[] = LUMEN_VERSION;
// How often a server that stops when idle looks whether it is.
constexpr timespec kIdleCheckInterval{.tv_sec = 1, .tv_nsec = 0};

// Call before any thread starts: threads inherit the mask, which leaves these signals to `sigtimedwait`.
sigset_t HoldStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void Print(const std::string& line) {
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

// Returns when a stop signal arrives, or when no game of this version has used the services for `idleStop`.
void ServeUntilStopped(server::LocalServices& services, const sigset_t& stopSignals,
                       std::optional<std::chrono::seconds> idleStop) {
  if (!idleStop) {
    int received = 0;
    sigwait(&stopSignals, &received);
    return;
  }
  while (sigtimedwait(&stopSignals, nullptr, &kIdleCheckInterval) < 0) {
    if (services.IdleTime() >= *idleStop) {
      Print(fmt::format("No game has used the services for {} s: stopping", idleStop->count()));
      return;
    }
  }
}

void Serve(const ServerOptions& options) {
  const sigset_t stopSignals = HoldStopSignals();
  server::LocalServices services({.address = options.address,
                                  .port = options.port,
                                  .roomsPort = options.port == 0 ? 0 : options.port + 1,
                                  .roomsPublicHost = options.roomsPublicHost,
                                  .roomsPublicPort = options.roomsPublicPort,
                                  .dataFolder = options.dataFolder,
                                  .version = kVersion});
  Print(fmt::format(
      "Serving on {}: the backend on port {}, rooms on port {}; data in {}; version {}; process {}",
      options.address, services.Port(), services.Rooms().Port(), options.dataFolder.string(), kVersion,
      getpid()));
  if (!options.roomsPublicHost.empty() || options.roomsPublicPort > 0) {
    Print(fmt::format("Games are sent to the room service at {}:{}",
                      options.roomsPublicHost.empty() ? "the host they asked for" : options.roomsPublicHost,
                      options.roomsPublicPort > 0 ? options.roomsPublicPort : services.Rooms().Port()));
  }
  ServeUntilStopped(services, stopSignals, options.idleStop);
}

}  // namespace
}  // namespace lumen

int main(int argc, char** argv) {
  return lumen::RunProgram("pool-server", [&] {
    if (const auto options = lumen::ReadServerOptions(argc, argv)) lumen::Serve(*options);
  });
}
