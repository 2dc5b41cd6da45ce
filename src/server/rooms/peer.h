#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/rooms/wire/link.h"
#include "platform/rooms/wire/messages.h"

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

// What a connection may still spend of one kind of work, refilled at a steady rate.
struct Allowance {
  double left = 0;
  double filledAt = 0;
};

// The kinds of work that each connection has an allowance of.
enum class Work { call, event, stream, property, lobby, other, receivedByte, delivery, deliveredByte, count };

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
  // Whether the user id was proved with its account's token, rather than being a guest's.
  bool isProved = false;
  std::string secret;
  bool wantsStatistics = false;

  std::optional<std::string> lobby;
  // Which build of its lobby's list it has; zero for none.
  int listSerial = 0;
  double nextList = 0;

  Room* room = nullptr;
  int actorNumber = rooms::kNoActor;

  // What its frames wait for in the outboxes of others; counted for its address as well.
  std::shared_ptr<wire::Charge> charge;
  std::array<Allowance, static_cast<std::size_t>(Work::count)> allowances{};
  // Set while its link is held back for using up an allowance.
  double heldUntil = 0;
  // Since when it has been held back, from the moment it first overdrew an allowance.
  std::optional<double> heldSince;
  std::optional<double> releasedAt;
  // How much more of that holding back it may take before it counts as a flood.
  Allowance holding{};
  // What the request in hand had the service send to others on its behalf.
  int deliveries = 0;
  std::size_t deliveredBytes = 0;
  // When its link last wrote anything, or had nothing to write: a reader that has stopped is told from a
  // slow one by this.
  std::uint64_t written = 0;
  double lastProgress = 0;
};

}  // namespace lumen::server
