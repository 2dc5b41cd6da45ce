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
  // Called from the backend's threads as each request arrives, before it is read, with the version of the
  // game that its link names ("/login/pool/1.2.0/1001" names "1.2.0"), or empty, as for a push poll; may be
  // unset.
  std::function<void(std::string_view gameVersion)> onRequest;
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
