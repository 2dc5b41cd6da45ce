#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/rooms/wire/records.h"

namespace lumen::server {

// The room service on a TCP port. Either give it a thread with `Start`, or call `Pump` from your own loop.
class RoomServer {
 public:
  struct Options {
    std::string address = "127.0.0.1";
    // Zero lets the system choose; see `Port`.
    int port = 0;
    int maxClients = 2000;
    // Connections from one address beyond this number are turned away as "server full" at once.
    int maxClientsPerAddress = 64;
    // The seats of any room, whatever its creator asks: by default those of the game's largest tournament.
    int mostSeats = 8;
    // Seconds from any fixed moment, read on the thread that runs the server. Unset means real time.
    std::function<double()> clock{};
    // The user id of the account whose token a hello carries. Unset, only guests are welcome.
    std::function<std::optional<std::string>(const std::string& token)> userOfToken{};
    // The user ids that may not connect, as they are now; asked at each hello and every second. Unset,
    // nobody is banned.
    std::function<const std::set<std::string>&()> bannedUsers{};
  };

  // Listens at once. Throws `std::runtime_error`, with a line fit for the user, when it cannot.
  explicit RoomServer(Options options);
  ~RoomServer();

  int Port() const;

  // Serves on a thread of its own until the server is destroyed.
  void Start();

  // Handles what has arrived and what the clock has made due, without waiting. Not for use after `Start`.
  void Pump();

  // Whether these are exactly the server's connections, and each end has read all that the other has sent.
  // Until it holds, `Pump` the server and `Poll` the clients. Not for use after `Start`.
  //
  // A client among `sendingAhead` may send faster than the service takes it: what it sent need not have
  // arrived while the service holds it back, so only the service's side of its traffic has to be read. A
  // connection held back whose client has gone waits for time to pass too. With `othersMayBeOpen`,
  // connections that none of these clients names are not waited for: those that come through a line of
  // their own, such as a proxy.
  bool HasSettledWith(std::span<const rooms::Traffic> clients,
                      std::span<const rooms::Traffic> sendingAhead = {}, bool othersMayBeOpen = false) const;

  // Clients beyond this number are turned away as "server full". Safe from any thread.
  void SetMaxClients(int count);
  // What the properties of rooms that nobody is in may hold in all; see `RoomService`. Safe from any thread.
  void SetMostHeldByEmptyRooms(std::size_t bytes);

  // The lobbies of all applications, by name. Safe from any thread.
  std::vector<rooms::LobbyInfo> Lobbies() const;
  // The clients connected at the last tick whose hello was welcomed, so that they speak this service's
  // protocol. Safe from any thread.
  int WelcomedClients() const;
  // Those of them whose hello named this application. Safe from any thread.
  int WelcomedClients(const std::string& appId, const std::string& appVersion) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumen::server
