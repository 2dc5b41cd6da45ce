#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/wire/records.h"

namespace lumen::server {

// How much of something one sender may take: `perSecond` for each second that passes, and no more than
// `most` saved up for a burst.
struct Allowance {
  double perSecond;
  double most;
};

struct BackendOptions {
  std::string address = "127.0.0.1";
  // Zero lets the system choose; see Backend::Port.
  int port = 0;
  std::filesystem::path dataFolder;
  // The build's version. The reply to "/check/" names it, as "pool-server/1.3.0" in its Server header, so
  // that a game can tell whether the services that it finds running are of its own build.
  std::string version;
  // Where games find the room service, on the same host.
  int roomsPort = 0;
  // The room service's address as the backend hands it out, for services behind a forward or a proxy. An
  // empty host is the one that the game asked for; port 0 is `roomsPort`.
  std::string roomsPublicHost;
  int roomsPublicPort = 0;
  // Both are called from the backend's threads. Unix seconds; unset means the system's clock.
  std::function<int64_t()> now;
  std::function<std::vector<rooms::LobbyInfo>()> lobbyCounts;
  // Called from the backend's threads once a request has been answered with success, with the version of
  // the game that its link names ("/login/pool/1.2.0/1001" names "1.2.0"); a refused request, or a push poll,
  // which names no version, does not call it. May be unset.
  std::function<void(std::string_view gameVersion)> onRequest;
  // Seconds of work on the processor. Each account, and each address, is refused with 429 once it has spent
  // its allowance. An account's is a quarter of a processor, many times what a game asks for; an address may
  // hold a household of games.
  Allowance accountWork{.perSecond = 0.25, .most = 2};
  Allowance addressWork{.perSecond = 1, .most = 4};
  // Open connections, push polls among them. Zero is 10,000, or half the process's open files when that is
  // fewer. A full backend sheds a push poll of the address that holds the most before it refuses a newcomer.
  int mostConnections = 0;
  // New free accounts from one address: a household's worth at once, and then one a minute.
  Allowance registrations{.perSecond = 1.0 / 60, .most = 30};
};

// The game's backend over HTTP: accounts, profiles, boards, clubs, challenges, offers and pushes.
//
// Its settings are the asset "Backend". A file settings.json in the data folder is laid over them as a JSON
// merge patch, and is read anew at each request.
class Backend {
 public:
  // Serves on its own threads until destroyed. Throws, with a line fit for the user, when it cannot.
  explicit Backend(BackendOptions options);
  ~Backend();

  int Port() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumen::server
