#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/data_folder.h"
#include "platform/core/json.h"
#include "server/rooms/room_server.h"

namespace lumen::server {

class AccountCheck;
class Backend;

// The backend and the room service together. They serve until this is destroyed.
class LocalServices {
 public:
  struct Options {
    std::string address = "127.0.0.1";
    // Zero lets the system choose. Games learn the room service's port from the backend.
    int port = 0;
    int roomsPort = 0;
    // Where the backend tells games to find the room service; see `BackendOptions`.
    std::string roomsPublicHost{};
    int roomsPublicPort = 0;
    std::filesystem::path dataFolder{};
    // The build's version. The backend names it in its replies, and only games of this version keep the
    // services from stopping when idle; see `IdleTime`.
    std::string version{};

    // A simulation sets both clocks, and then pumps `Rooms()` itself.
    std::function<std::int64_t()> unixNow{};
    std::function<double()> roomsClock{};
  };

  // Throws std::runtime_error, with a line fit for the user, for a busy port or an unusable data folder.
  explicit LocalServices(const Options& options);
  ~LocalServices();

  int Port() const;
  RoomServer& Rooms() { return rooms_; }

  // How long no game of `version` has used the services, on the steady clock. A game uses them while it
  // holds a room connection whose hello was welcomed, in this service's protocol, and named the room
  // application that the backend's settings give their games; and with each request to the backend whose
  // link names `version` and which the backend answered. Every running game asks the backend whether it is
  // reachable every few seconds, even in the background. So the probes of games of another build, room
  // connections that name another application, and requests that the backend refuses never keep these
  // services from stopping and making way for the build of those games.
  std::chrono::steady_clock::duration IdleTime();

 private:
  using Clock = std::chrono::steady_clock;

  void NoteUse(std::string_view gameVersion) {
    if (!gameVersion.empty() && gameVersion == version_) NoteUse();
  }
  void NoteUse() { lastUse_ = Clock::now().time_since_epoch().count(); }
  int GamesInRooms() const;

  const std::string version_;
  const std::filesystem::path dataFolder_;
  const Json shippedSettings_;
  std::atomic<Clock::rep> lastUse_ = Clock::now().time_since_epoch().count();
  DataFolderLock lock_;
  // Used by the room service's thread only, and only once the backend is up.
  std::shared_ptr<AccountCheck> accounts_;
  RoomServer rooms_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace lumen::server
