/*
 * Builds the room service and the backend and wires them together: the rooms ask the account check
 * about tokens and bans, while the backend reads the rooms' lobby counts and reports its requests
 * as use. IdleTime joins both kinds of use into one figure.
 */
#include "server/local_services.h"

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/record.h"
#include "server/backend/call.h"

#include "server/backend/account_check.h"
#include "server/backend/backend.h"

namespace lumen::server {

// Members are built in the order the class declares them: the folder is locked before the account
// check gets it, and the rooms exist before the backend asks for their port, which the system may
// have chosen.
LocalServices::LocalServices(const Options& options)
    : version_(options.version),
      dataFolder_(options.dataFolder),
      shippedSettings_(Assets::ReadSettings("Backend")),
      lock_(options.dataFolder),
      accounts_(std::make_shared<AccountCheck>(options.dataFolder)),
      rooms_({.address = options.address,
              .port = options.roomsPort,
              .clock = options.roomsClock,
              .userOfToken =
                  [accounts = accounts_](const std::string& token) { return accounts->UserOfToken(token); },
              .bannedUsers = [accounts = accounts_]() -> const std::set<std::string>& {
                // Without the spelled-out return type the lambda would return a copy of the set.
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

// Defined here because destroying the backend needs its full type. Declared last, it goes first,
// while the rooms that its callbacks use still exist.
LocalServices::~LocalServices() = default;

int LocalServices::Port() const { return backend_->Port(); }

// The room applications that the backend's settings give their games, as they are now.
int LocalServices::GamesInRooms() const {
  Json settings = shippedSettings_;
  try {
    // When this throws, `settings` still holds the shipped copy, and the count goes on with that.
    settings = CurrentSettings(shippedSettings_, dataFolder_);
  } catch (const std::exception& failure) {
    Log::Warning("The services' settings: {}", failure.what());
  }
  int games = 0;
  for (const Json& app : Member(Member(Member(settings, "appConfig"), "data"), "onlineServers")) {
    // An application listed twice has its clients counted twice, which does no harm while IdleTime
    // asks only whether there are any.
    games += rooms_.WelcomedClients(ReadMemberOr<std::string>(app, "id", ""),
                                    ReadMemberOr<std::string>(app, "version", ""));
  }
  return games;
}

std::chrono::steady_clock::duration LocalServices::IdleTime() {
  // Clients in rooms count as use at the moment of asking, so this has to be called regularly. If
  // a call at 100 s sees the last client and it leaves at 105 s, a call at 130 s answers 30 s,
  // unless a request came in between.
  if (GamesInRooms() > 0) NoteUse();
  return Clock::now() - Clock::time_point(Clock::duration(lastUse_.load()));
}

}  // namespace lumen::server
