/*
 * Keeps one instance of the local services alive per port. The game calls `Poll`, which lets a
 * `Check` through at most once a second; that tries the port and, if it is free, builds a
 * `LocalServices` in this process. From then on `IsServing` short-circuits the check until the
 * keeper is destroyed.
 */
#include "app/service_keeper.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "server/local_services.h"

namespace lumen {
namespace {

constexpr std::chrono::seconds kCheckInterval(1);
// One failure is usually just another game that was quicker to take over.
constexpr int kFailuresWorthReporting = 2;

// Tries the port instead of connecting to it, which cannot block and bothers no server.
bool SomebodyListens(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  // Without this, connections of a server that just closed could keep the port looking taken; a
  // listening socket still makes the bind fail.
  setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in address{
      .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const bool isTaken = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0;
  close(probe);
  return isTaken;
}

}  // namespace

ServiceKeeper::ServiceKeeper(int port, int roomsPort, std::filesystem::path dataFolder)
    : port_(port), roomsPort_(roomsPort), dataFolder_(std::move(dataFolder)) {}

// Defined here because `unique_ptr` needs the complete `LocalServices` to delete it, and the
// header only declares it.
ServiceKeeper::~ServiceKeeper() = default;

void ServiceKeeper::Check() {
  if (IsServing() || SomebodyListens(port_)) {
    failuresInRow_ = 0;
    return;
  }
  try {
    services_ = std::make_unique<server::LocalServices>(
        server::LocalServices::Options{.port = port_, .roomsPort = roomsPort_, .dataFolder = dataFolder_});
    Log::Info("Running the local services on port {}", port_);
  } catch (const std::exception& failure) {
    // Equality, not `>=`, so a run of failures is logged once, at the second.
    if (++failuresInRow_ == kFailuresWorthReporting) Log::Error("No local services: {}", failure.what());
  }
}

void ServiceKeeper::Poll() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextCheck_) return;
  nextCheck_ = now + kCheckInterval;
  Check();
}

}  // namespace lumen
