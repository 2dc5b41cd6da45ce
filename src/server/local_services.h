#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/data_folder.h"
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
    std::filesystem::path dataFolder{};

    // A simulation sets both clocks, and then pumps `Rooms()` itself.
    std::function<std::int64_t()> unixNow{};
    std::function<double()> roomsClock{};
  };

  // Throws std::runtime_error, with a line fit for the user, for a busy port or an unusable data folder.
  explicit LocalServices(const Options& options);
  ~LocalServices();

  int Port() const;
  RoomServer& Rooms() { return rooms_; }

  // How long no game has used the services, on the steady clock: nought while any game holds a room
  // connection, else the time since the last request to the backend, or since the start. Every running game
  // asks the backend whether it is reachable every few seconds, even in the background.
  std::chrono::steady_clock::duration IdleTime();

 private:
  using Clock = std::chrono::steady_clock;

  void NoteUse() { lastUse_ = Clock::now().time_since_epoch().count(); }

  std::atomic<Clock::rep> lastUse_ = Clock::now().time_since_epoch().count();
  DataFolderLock lock_;
  // Used by the room service's thread only, and only once the backend is up.
  std::shared_ptr<AccountCheck> accounts_;
  RoomServer rooms_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace lumen::server
