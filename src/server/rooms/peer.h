#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/rooms/wire/messages.h"

namespace lumen::rooms::wire {
class Link;
}

namespace lumen::server {

namespace wire = rooms::wire;

class Room;

// An application's id and version. Clients meet only when both agree.
using AppKey = std::pair<std::string, std::string>;

// Thrown on a request that our own client never sends. It costs the sender its connection.
struct ProtocolViolation {};

inline void Require(bool condition) {
  if (!condition) throw ProtocolViolation();
}

// Thrown when a request would take the service past one of its bounds.
struct OverLimit {};

// A connected client.
struct Peer {
  std::shared_ptr<wire::Link> link;
  // The remote address, which the per-address bounds count by.
  std::string address;
  int clientPort = 0;
  // Names the connection among all that the service has had.
  std::uint64_t serial = 0;
  double lastHeard = 0;

  bool isWelcomed = false;
  AppKey app;
  std::string userId;
  std::string secret;
  bool wantsStatistics = false;

  std::optional<std::string> lobby;
  // Which build of its lobby's list it has; zero for none.
  int listSerial = 0;
  double nextList = 0;

  Room* room = nullptr;
  int actorNumber = rooms::kNoActor;
};

}  // namespace lumen::server
