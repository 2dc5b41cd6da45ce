#include "server/rooms/room_service.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/rooms/wire/link.h"

namespace lumen::server {
namespace {

using rooms::DisconnectCause;
using rooms::Refusal;
using LobbyKey = std::pair<AppKey, std::string>;

constexpr double kLongestSilence = 5;
constexpr double kStatisticsInterval = 5;
constexpr std::size_t kLargestBacklog = 2 * wire::kNoticeLimits.bytes;
// Rooms beyond this much data go unlisted, rather than make the list more than a client reads.
constexpr std::size_t kRoomListBudget = wire::kNoticeLimits.bytes / 2;

void Send(Peer& peer, const wire::Notice& notice) { peer.link->Send(wire::EncodeNotice(notice)); }

}  // namespace

Peer& RoomService::Admit(int clientPort) {
  Peer& peer = peers_.emplace_back();
  peer.clientPort = clientPort;
  peer.lastHeard = clock_();
  return peer;
}

void RoomService::Receive(Peer& peer, std::span<const std::uint8_t> frame) {
  peer.lastHeard = clock_();
  try {
    const std::optional<wire::Request> request = wire::DecodeRequest(frame);
    Require(request && std::holds_alternative<wire::Hello>(*request) != peer.isWelcomed);
    std::visit([&](const auto& message) { Handle(peer, message); }, *request);
  } catch (const ProtocolViolation&) {
    Dismiss(peer, DisconnectCause::byServerLogic);
  }
}

void RoomService::Lose(Peer& peer) {
  peer.link->Close();
  if (peer.room) peer.room->Drop(peer, clock_());
  peers_.remove_if([&](const Peer& each) { return &each == &peer; });
}

void RoomService::Tick() {
  const double now = clock_();
  DismissUnresponsivePeers(now);
  ExpireSeatsAndRooms(now);
  SendChangedRoomLists();
  if (now >= nextStatistics_) {
    nextStatistics_ = now + kStatisticsInterval;
    SendStatistics();
  }
}

std::vector<rooms::LobbyInfo> RoomService::Lobbies(const AppKey* app) const {
  std::map<std::string, rooms::LobbyInfo> byName;
  for (const Peer& peer : peers_) {
    if (peer.lobby && (!app || peer.app == *app)) ++byName[*peer.lobby].playerCount;
  }
  for (const Room& room : rooms_) {
    if (room.ActivePlayers() == 0 || (app && room.App() != *app)) continue;
    byName[room.Lobby()].playerCount += room.ActivePlayers();
    ++byName[room.Lobby()].roomCount;
  }
  std::vector<rooms::LobbyInfo> lobbies;
  for (auto& [name, lobby] : byName) {
    lobby.name = name;
    lobbies.push_back(std::move(lobby));
  }
  return lobbies;
}

void RoomService::Handle(Peer& peer, const wire::Hello& hello) {
  Require(hello.protocolVersion == wire::kProtocolVersion && !hello.secret.empty());
  for (const std::string& name : {hello.appId, hello.appVersion, hello.userId, hello.secret})
    RequireShort(name);
  if (std::ranges::count(peers_, true, &Peer::isWelcomed) >= maxClients) {
    return Dismiss(peer, DisconnectCause::serverFull);
  }
  peer.isWelcomed = true;
  peer.app = {hello.appId, hello.appVersion};
  peer.userId = hello.userId;
  peer.secret = hello.secret;
  peer.wantsStatistics = hello.wantsStatistics;
  Send(peer, wire::Welcome());
  if (peer.wantsStatistics) Send(peer, wire::Statistics{Lobbies(&peer.app)});
}

void RoomService::Handle(Peer& peer, const wire::Ping& ping) { Send(peer, wire::Pong{ping.serial}); }

void RoomService::Handle(Peer& peer, const wire::JoinLobby& request) {
  Require(!peer.room);
  RequireShort(request.name);
  peer.lobby = request.name;
  peer.awaitsRoomList = true;
  Send(peer, wire::LobbyJoined{request.name});
}

// A client may ask this while its entry into a room is under way, and that entry ends the membership itself.
void RoomService::Handle(Peer& peer, const wire::LeaveLobby&) {
  if (std::exchange(peer.lobby, std::nullopt)) Send(peer, wire::LobbyLeft());
}

void RoomService::Handle(Peer& peer, const wire::EnterRoom& request) {
  Require(!peer.room);
  RequireModestPlayer(request);
  if (const auto refusal = Enter(peer, request)) Send(peer, wire::EntryRefused{request.entry, *refusal});
}

void RoomService::Handle(Peer& peer, const wire::LeaveRoom&) {
  Require(peer.room);
  peer.room->Leave(peer, clock_());
  Send(peer, wire::RoomLeft());
}

template <class MemberRequest>
void RoomService::Handle(Peer& peer, const MemberRequest& request) {
  if (peer.room) peer.room->Handle(peer, request);
}

std::optional<Refusal> RoomService::Enter(Peer& peer, const wire::EnterRoom& request) {
  Room* room = FindRoom(peer.app, request.name);
  if (!room) {
    const bool mayCreate = request.entry == wire::Entry::create || request.entry == wire::Entry::joinOrCreate;
    return mayCreate ? Create(peer, request) : Refusal::noSuchRoom;
  }
  if (request.entry == wire::Entry::create) return Refusal::nameTaken;
  if (request.entry == wire::Entry::rejoin) return Rejoin(peer, *room);
  const std::optional<Refusal> refusal = room->RefusalOfJoin(peer);
  if (!refusal) room->Join(peer, request, false);
  return refusal;
}

std::optional<Refusal> RoomService::Create(Peer& peer, const wire::EnterRoom& request) {
  rooms_.emplace_back(peer.app, request.lobby, request.name, request.options).Join(peer, request, true);
  return std::nullopt;
}

std::optional<Refusal> RoomService::Rejoin(Peer& peer, Room& room) {
  if (!room.KeepsSeatFor(peer)) return Refusal::noKeptSeat;
  if (Peer* stale = room.Rejoin(peer, clock_())) Dismiss(*stale, DisconnectCause::byServerLogic);
  return std::nullopt;
}

Room* RoomService::FindRoom(const AppKey& app, const std::string& name) {
  const double now = clock_();
  const auto found = std::ranges::find_if(rooms_, [&](const Room& room) {
    return room.Name() == name && room.App() == app && !room.HasExpired(now);
  });
  if (found == rooms_.end()) return nullptr;
  found->FreeExpiredSeats(now);
  return &*found;
}

void RoomService::Dismiss(Peer& peer, DisconnectCause cause) {
  Send(peer, wire::Goodbye{cause});
  Lose(peer);
}

void RoomService::DismissUnresponsivePeers(double now) {
  for (auto next = peers_.begin(); next != peers_.end();) {
    Peer& peer = *next++;
    if (now - peer.lastHeard >= kLongestSilence) {
      Dismiss(peer, DisconnectCause::serverTimeout);
    } else if (peer.link->Backlog() > kLargestBacklog) {
      Lose(peer);
    }
  }
}

void RoomService::ExpireSeatsAndRooms(double now) {
  std::set<LobbyKey> changed;
  for (Room& room : rooms_) {
    room.FreeExpiredSeats(now);
    if (room.TakeListingChange()) changed.emplace(room.App(), room.Lobby());
  }
  rooms_.remove_if([now](const Room& room) { return room.HasExpired(now); });
  for (Peer& peer : peers_) {
    if (peer.lobby && changed.contains({peer.app, *peer.lobby})) peer.awaitsRoomList = true;
  }
}

// Every list is complete, so a client that is behind gets only the latest, once it has caught up.
void RoomService::SendChangedRoomLists() {
  std::map<LobbyKey, rooms::Bytes> frames;
  for (Peer& peer : peers_) {
    if (!peer.lobby || !peer.awaitsRoomList || peer.link->Backlog() > 0) continue;
    rooms::Bytes& frame = frames[{peer.app, *peer.lobby}];
    if (frame.empty()) frame = wire::EncodeNotice(ListRooms(peer.app, *peer.lobby));
    peer.link->Send(frame);
    peer.awaitsRoomList = false;
  }
}

void RoomService::SendStatistics() {
  std::map<AppKey, rooms::Bytes> frames;
  for (Peer& peer : peers_) {
    if (!peer.wantsStatistics || peer.room) continue;
    rooms::Bytes& frame = frames[peer.app];
    if (frame.empty()) frame = wire::EncodeNotice(wire::Statistics{Lobbies(&peer.app)});
    peer.link->Send(frame);
  }
}

wire::RoomList RoomService::ListRooms(const AppKey& app, const std::string& lobby) const {
  wire::RoomList list;
  std::size_t budget = kRoomListBudget;
  for (const Room& room : rooms_) {
    if (room.App() != app || room.Lobby() != lobby || !room.IsListed()) continue;
    const std::size_t size = room.Name().size() + room.PropertiesSize();
    if (size > budget) continue;
    budget -= size;
    list.rooms.push_back(room.Info());
  }
  return list;
}

}  // namespace lumen::server
