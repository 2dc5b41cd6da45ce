#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/rooms/wire/value.h"

namespace lumen::rooms {

// Actor numbers start at 1.
inline constexpr int kNoActor = -1;
// View ids run from 1 to this.
inline constexpr int kLargestViewId = 999;

NAMED_ENUM(DisconnectCause, none, exceptionOnConnect, exception, serverTimeout, clientTimeout, byServerLogic,
           byServerReasonUnknown, invalidAuthentication, customAuthenticationFailed,
           authenticationTicketExpired, serverFull, invalidRegion, operationNotAllowed, byClientLogic);

// Why a room could not be created, joined or rejoined.
enum class Refusal { noSuchRoom = 1, closed, full, nameTaken, alreadySeated, noKeptSeat, overLimit };

std::string_view Describe(Refusal refusal);

// Who gets a remote call that is not meant for one player.
enum class Target {
  others,
  // Everybody, the sender included, in the same order on every phone.
  allViaServer,
};

// A member of a room. Compare players by `actorNumber`: a rejoin makes new objects for the same seats.
struct Player {
  int actorNumber = kNoActor;
  // Of other players, known only in rooms that publish user ids.
  std::string userId;
  std::string nickname;
  Properties properties;
  // The player dropped, and its seat is being kept.
  bool isInactive = false;
  bool isLocal = false;

  static auto WireFields(auto& p) {
    return std::tie(p.actorNumber, p.userId, p.nickname, p.properties, p.isInactive);
  }
};

// How a new room is set up.
struct RoomOptions {
  bool isVisible = true;
  bool isOpen = true;
  bool publishUserIds = false;
  // Zero allows as many as the service does.
  int maxPlayers = 0;
  // How long a dropped player's seat is kept, and how long the room outlives its last active player.
  int playerTtlMs = 0;
  int emptyRoomTtlMs = 0;
  Properties properties{};
  // The keys of `properties` that the lobby's list shows.
  std::vector<std::string> listedProperties{};
  // Users for whom a seat is reserved.
  std::vector<std::string> expectedUsers{};

  static auto WireFields(auto& o) {
    return std::tie(o.isVisible, o.isOpen, o.publishUserIds, o.maxPlayers, o.playerTtlMs, o.emptyRoomTtlMs,
                    o.properties, o.listedProperties, o.expectedUsers);
  }
};

// A room as the lobby lists it.
struct RoomInfo {
  std::string name;
  bool isOpen = true;
  int playerCount = 0;
  int maxPlayers = 0;
  int masterNumber = kNoActor;
  Properties properties;

  static auto WireFields(auto& r) {
    return std::tie(r.name, r.isOpen, r.playerCount, r.maxPlayers, r.masterNumber, r.properties);
  }
};

enum class LobbyType { standard };

// How busy a lobby is. The players in its rooms count as its players.
struct LobbyInfo {
  std::string name;
  LobbyType type = LobbyType::standard;
  int playerCount = 0;
  int roomCount = 0;

  static auto WireFields(auto& l) { return std::tie(l.name, l.type, l.playerCount, l.roomCount); }
};

// A raw message from another member of the room.
struct RoomEvent {
  std::uint8_t code = 0;
  int sender = kNoActor;
  Bytes content;

  std::string ToString() const;
};

// One end's count of the bytes on a connection. When both ends agree, nothing is under way.
struct Traffic {
  // The client's port, which names the connection at both ends; zero when there is no connection.
  int clientPort = 0;
  // Set while the client is still opening its socket.
  bool isOpening = false;
  std::uint64_t bytesSent = 0;
  std::uint64_t bytesReceived = 0;
};

}  // namespace lumen::rooms
