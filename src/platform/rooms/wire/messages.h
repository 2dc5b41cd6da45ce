#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/rooms/wire/packing.h"
#include "platform/rooms/wire/records.h"

// The room protocol. A frame is the array [kind, fields], where the kind is the message's position in
// `Request` or `Notice`: add new messages at the end, and raise the version when an old one changes.
namespace lumen::rooms::wire {

inline constexpr int kProtocolVersion = 2;

// Begins the user id of a client that has no account token. No account's id begins so.
inline constexpr std::string_view kGuestPrefix = "guest-";

// A request has room for a megabyte of arguments. Notices gather the data of many clients, so they get
// enough headroom that nothing one client was allowed to send can make another reject a frame.
inline constexpr Limits kRequestLimits{.bytes = 1088 * 1024, .values = 64 * 1024, .depth = 8};
inline constexpr Limits kNoticeLimits{.bytes = 8 * 1024 * 1024, .values = 8 * 1024 * 1024, .depth = 16};

// What members of a room pass to each other.

struct RemoteCall {
  int viewId = 0;
  std::string name;
  Value::Array arguments;
  static auto WireFields(auto& m) { return std::tie(m.viewId, m.name, m.arguments); }
};

struct RawEvent {
  int code = 0;
  Bytes content;
  static auto WireFields(auto& m) { return std::tie(m.code, m.content); }
};

struct StreamUpdate {
  int viewId = 0;
  Value::Array values;
  static auto WireFields(auto& m) { return std::tie(m.viewId, m.values); }
};

// From the client to the server.

struct Hello {
  int protocolVersion = kProtocolVersion;
  std::string appId{};
  std::string appVersion{};
  std::string userId;
  std::string secret;
  bool wantsStatistics = false;
  // The backend's token of the account named by `userId`; a guest's id goes without one.
  std::string token{};
  static auto WireFields(auto& m) {
    return std::tie(m.protocolVersion, m.appId, m.appVersion, m.userId, m.secret, m.wantsStatistics, m.token);
  }
};

struct Ping {
  int serial = 0;
  static auto WireFields(auto& m) { return std::tie(m.serial); }
};

struct JoinLobby {
  std::string name;
  static auto WireFields(auto& m) { return std::tie(m.name); }
};

struct LeaveLobby {
  static auto WireFields(auto&) { return std::tie(); }
};

NAMED_ENUM(Entry, create, join, joinOrCreate, rejoin);

struct EnterRoom {
  Entry entry = Entry::join;
  std::string name;
  std::string nickname{};
  Properties playerProperties{};
  // Used when the room is created.
  std::string lobby{};
  RoomOptions options{};
  static auto WireFields(auto& m) {
    return std::tie(m.entry, m.name, m.nickname, m.playerProperties, m.lobby, m.options);
  }
};

struct LeaveRoom {
  static auto WireFields(auto&) { return std::tie(); }
};

struct CloseRoom {
  static auto WireFields(auto&) { return std::tie(); }
};

struct SetRoomProperties {
  Properties changes;
  static auto WireFields(auto& m) { return std::tie(m.changes); }
};

struct SetPlayerProperties {
  Properties changes;
  static auto WireFields(auto& m) { return std::tie(m.changes); }
};

struct SendCall {
  // An actor number, or else `target` decides.
  std::optional<int> receiver;
  Target target = Target::others;
  RemoteCall call;
  static auto WireFields(auto& m) { return std::tie(m.receiver, m.target, m.call); }
};

struct SendEvent {
  // Actor numbers, or else all others.
  std::optional<std::vector<int>> receivers;
  RawEvent event;
  static auto WireFields(auto& m) { return std::tie(m.receivers, m.event); }
};

struct RequestOwnership {
  int viewId = 0;
  static auto WireFields(auto& m) { return std::tie(m.viewId); }
};

struct TransferOwnership {
  int viewId = 0;
  int owner = kNoActor;
  static auto WireFields(auto& m) { return std::tie(m.viewId, m.owner); }
};

using Request =
    std::variant<Hello, Ping, JoinLobby, LeaveLobby, EnterRoom, LeaveRoom, CloseRoom, SetRoomProperties,
                 SetPlayerProperties, SendCall, SendEvent, StreamUpdate, RequestOwnership, TransferOwnership>;

// From the server to the client.

struct Welcome {
  static auto WireFields(auto&) { return std::tie(); }
};

struct Goodbye {
  DisconnectCause cause = DisconnectCause::none;
  static auto WireFields(auto& m) { return std::tie(m.cause); }
};

struct Pong {
  int serial = 0;
  static auto WireFields(auto& m) { return std::tie(m.serial); }
};

struct LobbyJoined {
  std::string name;
  static auto WireFields(auto& m) { return std::tie(m.name); }
};

struct LobbyLeft {
  static auto WireFields(auto&) { return std::tie(); }
};

struct RoomList {
  std::vector<RoomInfo> rooms;
  static auto WireFields(auto& m) { return std::tie(m.rooms); }
};

struct Statistics {
  std::vector<LobbyInfo> lobbies;
  static auto WireFields(auto& m) { return std::tie(m.lobbies); }
};

struct RoomEntered {
  bool created = false;
  std::string name;
  RoomOptions options;
  int actorNumber = kNoActor;
  int masterNumber = kNoActor;
  std::vector<Player> players;
  std::map<int, int> viewOwners;
  static auto WireFields(auto& m) {
    return std::tie(m.created, m.name, m.options, m.actorNumber, m.masterNumber, m.players, m.viewOwners);
  }
};

struct EntryRefused {
  Entry entry = Entry::join;
  Refusal refusal = Refusal::noSuchRoom;
  static auto WireFields(auto& m) { return std::tie(m.entry, m.refusal); }
};

struct RoomLeft {
  static auto WireFields(auto&) { return std::tie(); }
};

struct RoomClosed {
  static auto WireFields(auto&) { return std::tie(); }
};

struct PlayerEntered {
  Player player;
  static auto WireFields(auto& m) { return std::tie(m.player); }
};

struct PlayerLeft {
  int actorNumber = kNoActor;
  bool keepsSeat = false;
  static auto WireFields(auto& m) { return std::tie(m.actorNumber, m.keepsSeat); }
};

struct MasterSwitched {
  int actorNumber = kNoActor;
  static auto WireFields(auto& m) { return std::tie(m.actorNumber); }
};

struct OwnerChanged {
  int viewId = 0;
  int owner = kNoActor;
  static auto WireFields(auto& m) { return std::tie(m.viewId, m.owner); }
};

// A member's message as the others get it, stamped by the server with who really sent it.
template <class Message>
struct Relayed {
  int sender = kNoActor;
  Message message;
  static auto WireFields(auto& m) { return std::tie(m.sender, m.message); }
};

using Notice =
    std::variant<Welcome, Goodbye, Pong, LobbyJoined, LobbyLeft, RoomList, Statistics, RoomEntered,
                 EntryRefused, RoomLeft, RoomClosed, PlayerEntered, PlayerLeft, MasterSwitched, OwnerChanged,
                 Relayed<SetRoomProperties>, Relayed<SetPlayerProperties>, Relayed<RemoteCall>,
                 Relayed<RawEvent>, Relayed<StreamUpdate>, Relayed<RequestOwnership>>;

Bytes EncodeRequest(const Request& request);
Bytes EncodeNotice(const Notice& notice);
// The same bytes as `EncodeNotice` of a `RoomList`, from entries packed one by one beforehand, so that a
// list of many rooms is not packed again whenever one of them changes.
Bytes EncodeRoomList(std::span<const Bytes* const> packedRooms);

// Nothing when the frame is malformed or beyond the limits.
std::optional<Request> DecodeRequest(std::span<const std::uint8_t> frame);
std::optional<Notice> DecodeNotice(std::span<const std::uint8_t> frame);

}  // namespace lumen::rooms::wire
