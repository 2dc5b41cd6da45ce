#include "server/local_services.h"

#include "server/backend/backend.h"

namespace lumen::server {

LocalServices::LocalServices(const Options& options)
    : lock_(options.dataFolder),
      rooms_({.address = options.address, .port = options.roomsPort, .clock = options.roomsClock}) {
  BackendOptions backend{.address = options.address,
                         .port = options.port,
                         .dataFolder = options.dataFolder,
                         .roomsPort = rooms_.Port()};
  if (options.unixNow) backend.now = options.unixNow;
  backend.lobbyCounts = [this] {
    decltype(backend.lobbyCounts()) counts;
    for (const rooms::LobbyInfo& lobby : rooms_.Lobbies()) counts.insert(counts.end(), {lobby.name, lobby.playerCount});
    return counts;
  };
  backend_ = std::make_unique<Backend>(std::move(backend));
  if (!options.roomsClock) rooms_.Start();
}

LocalServices::~LocalServices() = default;

int LocalServices::Port() const { return backend_->Port(); }

}  // namespace lumen::server
