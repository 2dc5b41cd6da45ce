#include "server/local_services.h"

#include "server/backend/account_check.h"
#include "server/backend/backend.h"

namespace lumen::server {

LocalServices::LocalServices(const Options& options)
    : version_(options.version),
      lock_(options.dataFolder),
      accounts_(std::make_shared<AccountCheck>(options.dataFolder)),
      rooms_({.address = options.address,
              .port = options.roomsPort,
              .clock = options.roomsClock,
              .userOfToken =
                  [accounts = accounts_](const std::string& token) { return accounts->UserOfToken(token); },
              .bannedUsers = [accounts = accounts_]() -> const std::set<std::string>& {
                return accounts->BannedPlayers();
              }}) {
  backend_ = std::make_unique<Backend>(
      BackendOptions{.address = options.address,
                     .port = options.port,
                     .dataFolder = options.dataFolder,
                     .version = options.version,
                     .roomsPort = rooms_.Port(),
                     .roomsPublicHost = options.roomsPublicHost,
                     .roomsPublicPort = options.roomsPublicPort,
                     .now = options.unixNow,
                     .lobbyCounts = [this] { return rooms_.Lobbies(); },
                     .onRequest = [this](std::string_view gameVersion) { NoteUse(gameVersion); }});
  if (!options.roomsClock) rooms_.Start();
}

LocalServices::~LocalServices() = default;

int LocalServices::Port() const { return backend_->Port(); }

std::chrono::steady_clock::duration LocalServices::IdleTime() {
  if (rooms_.WelcomedClients() > 0) NoteUse();
  return Clock::now() - Clock::time_point(Clock::duration(lastUse_.load()));
}

}  // namespace lumen::server
