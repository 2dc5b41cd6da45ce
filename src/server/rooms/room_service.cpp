#include "server/rooms/room_service.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/rooms/wire/link.h"

namespace lumen::server {
namespace {

using rooms::DisconnectCause;
using rooms::Refusal;

constexpr double kLongestSilence = 5;
constexpr double kStatisticsInterval = 5;
// How soon a ban reaches the players that are connected already.
constexpr double kBanCheckInterval = 1;
constexpr std::size_t kLargestBacklog = 2 * wire::kNoticeLimits.bytes;
// Rooms beyond this much listing go unlisted, rather than make the list more than a client reads. The
// rooms of one address take at most an eighth of it.
constexpr std::size_t kRoomListBudget = wire::kNoticeLimits.bytes / 2;
constexpr std::size_t kRoomListShare = kRoomListBudget / 8;
// A lobby member gets a new list at most this often; changes meanwhile are merged into it.
constexpr double kListInterval = 0.25;
constexpr std::size_t kListBytesPerTick = 512 * 1024;

// A room lives up to five minutes after its last player, so these count rooms created over that time.
constexpr int kMostRooms = 10000;
constexpr int kMostRoomsPerAddress = 32;
constexpr int kMostRoomsPerConnection = 8;
// What properties may hold in memory. One address takes at most a sixteenth of the whole.
constexpr std::size_t kMostHeldBytes = 256 * 1024 * 1024;
constexpr std::size_t kMostHeldBytesPerAddress = 16 * 1024 * 1024;

int Count(const std::map<std::string, int>& counts, const std::string& key) {
  const auto entry = counts.find(key);
  return entry == counts.end() ? 0 : entry->second;
}

template <class Key>
void Lower(std::map<Key, int>& counts, const Key& key) {
  if (--counts[key] <= 0) counts.erase(key);
}

void Send(Peer& peer, const wire::Notice& notice) { peer.link->Send(wire::EncodeNotice(notice)); }

}  // namespace

RoomService::RoomService(std::function<double()> clock, UserOfToken userOfToken, BannedUsers bannedUsers)
    : clock_(std::move(clock)),
      userOfToken_(std::move(userOfToken)),
      bannedUsers_(std::move(bannedUsers)),
      ledger_(kMostHeldBytesPerAddress, kMostHeldBytes) {}

bool RoomService::HasRoomFor(const std::string& address) const {
  return Count(connectionsByAddress_, address) < maxClientsPerAddress;
}

Peer& RoomService::Admit(const std::string& address, int clientPort) {
  Peer& peer = peers_.emplace_back();
  peer.address = address;
  peer.clientPort = clientPort;
  peer.serial = ++lastSerial_;
  peer.lastHeard = clock_();
  ++connectionsByAddress_[address];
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
  } catch (const OverLimit&) {
    Dismiss(peer, DisconnectCause::operationNotAllowed);
  }
}

void RoomService::Lose(Peer& peer) {
  peer.link->Close();
  if (peer.room) peer.room->Drop(peer, clock_());
  Lower(connectionsByAddress_, peer.address);
  peers_.remove_if([&](const Peer& each) { return &each == &peer; });
}

void RoomService::Tick() {
  const double now = clock_();
  DismissUnresponsivePeers(now);
  if (now >= nextBanCheck_) {
    nextBanCheck_ = now + kBanCheckInterval;
    DismissBannedPeers(now);
  }
  ExpireSeatsAndRooms(now);
  SendChangedRoomLists(now);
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
  for (const std::string& name : {hello.appId, hello.appVersion, hello.userId, hello.secret, hello.token})
    RequireShort(name);
  if (!Proves(hello)) return Dismiss(peer, DisconnectCause::invalidAuthentication);
  // The backend's own rules refuse the account, as they refuse its requests.
  if (IsBanned(hello.userId)) return Dismiss(peer, DisconnectCause::customAuthenticationFailed);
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
  peer.listSerial = 0;
  Send(peer, wire::LobbyJoined{request.name});
}

// A client may ask this while its entry into a room is under way, and that entry ends the membership itself.
void RoomService::Handle(Peer& peer, const wire::LeaveLobby&) {
  if (std::exchange(peer.lobby, std::nullopt)) Send(peer, wire::LobbyLeft());
}

void RoomService::Handle(Peer& peer, const wire::EnterRoom& request) {
  Require(!peer.room);
  RequireModestPlayer(request);
  std::optional<Refusal> refusal;
  try {
    refusal = Enter(peer, request);
  } catch (const OverLimit&) {
    refusal = Refusal::overLimit;
  }
  if (refusal) Send(peer, wire::EntryRefused{request.entry, *refusal});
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
  if (!MayCreate(peer)) return Refusal::overLimit;
  Room& room = rooms_.emplace_back(ledger_, peer, peer.app, request.lobby, request.name, request.options);
  ++roomsByAddress_[room.Creator()];
  ++roomsByConnection_[room.CreatorSerial()];
  try {
    room.Join(peer, request, true);
  } catch (const OverLimit&) {
    // Nobody has seen the room yet.
    Lower(roomsByAddress_, room.Creator());
    Lower(roomsByConnection_, room.CreatorSerial());
    rooms_.pop_back();
    throw;
  }
  return std::nullopt;
}

bool RoomService::MayCreate(const Peer& peer) const {
  const auto byConnection = roomsByConnection_.find(peer.serial);
  return std::ssize(rooms_) < kMostRooms && Count(roomsByAddress_, peer.address) < kMostRoomsPerAddress &&
         (byConnection == roomsByConnection_.end() || byConnection->second < kMostRoomsPerConnection);
}

// An account's id needs that account's token. A guest's id needs none, and no account has one.
bool RoomService::Proves(const wire::Hello& hello) const {
  if (hello.token.empty()) return hello.userId.starts_with(wire::kGuestPrefix);
  return userOfToken_ && userOfToken_(hello.token) == hello.userId;
}

bool RoomService::IsBanned(const std::string& userId) const {
  return bannedUsers_ && bannedUsers_().contains(userId);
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

// A banned player gives up its seat as well: it may not come back to take it.
void RoomService::DismissBannedPeers(double now) {
  if (!bannedUsers_) return;
  const std::set<std::string>& banned = bannedUsers_();
  if (banned.empty()) return;
  for (auto next = peers_.begin(); next != peers_.end();) {
    Peer& peer = *next++;
    if (!peer.isWelcomed || !banned.contains(peer.userId)) continue;
    if (peer.room) peer.room->Leave(peer, now);
    Dismiss(peer, DisconnectCause::customAuthenticationFailed);
  }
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
  for (Room& room : rooms_) {
    room.FreeExpiredSeats(now);
    if (room.TakeListingChange() || room.HasExpired(now)) {
      if (const auto listing = listings_.find({room.App(), room.Lobby()}); listing != listings_.end()) {
        listing->second.isStale = true;
      }
    }
  }
  rooms_.remove_if([&](const Room& room) {
    if (!room.HasExpired(now)) return false;
    Lower(roomsByAddress_, room.Creator());
    Lower(roomsByConnection_, room.CreatorSerial());
    return true;
  });
}

// Every list is complete, so a client that is behind gets only the latest, once it has caught up. A
// lobby's list is rebuilt at most every `kListInterval`, and each member gets it at most that often.
void RoomService::SendChangedRoomLists(double now) {
  std::set<LobbyKey> attended;
  std::vector<std::pair<Peer*, const Listing*>> due;
  for (Peer& peer : peers_) {
    if (!peer.lobby) continue;
    const LobbyKey key{peer.app, *peer.lobby};
    attended.insert(key);
    Listing& listing = listings_[key];
    if (listing.isStale && now >= listing.nextBuild) {
      listing.frame = wire::EncodeNotice(ListRooms(peer.app, *peer.lobby));
      listing.isStale = false;
      listing.nextBuild = now + kListInterval;
      ++listing.serial;
    }
    if (peer.listSerial == listing.serial || now < peer.nextList || peer.link->Backlog() > 0) continue;
    due.emplace_back(&peer, &listing);
  }
  // Copying big lists to many members at once would hold up the relaying, so each tick sends only so
  // much, to those who have waited longest.
  std::ranges::stable_sort(due, {}, [](const auto& each) { return each.first->nextList; });
  std::size_t sent = 0;
  for (const auto& [peer, listing] : due) {
    if (sent > 0 && sent + listing->frame.size() > kListBytesPerTick) break;
    peer->link->Send(listing->frame);
    peer->listSerial = listing->serial;
    peer->nextList = now + kListInterval;
    sent += listing->frame.size();
  }
  std::erase_if(listings_, [&](const auto& entry) { return !attended.contains(entry.first); });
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

// Each address's first room comes before any address's second, and no address gets more than its share,
// so no one can crowd the others out of the list. The budget counts the entries as they are sent.
wire::RoomList RoomService::ListRooms(const AppKey& app, const std::string& lobby) const {
  std::vector<std::pair<int, const Room*>> ranked;
  std::map<std::string, int> ranks;
  for (const Room& room : rooms_) {
    if (room.App() == app && room.Lobby() == lobby && room.IsListed()) {
      ranked.emplace_back(ranks[room.Creator()]++, &room);
    }
  }
  std::ranges::stable_sort(ranked, {}, &std::pair<int, const Room*>::first);
  wire::RoomList list;
  std::size_t budget = kRoomListBudget;
  std::map<std::string, std::size_t> shares;
  for (const auto& [rank, room] : ranked) {
    rooms::RoomInfo info = room->Info();
    const std::size_t size = wire::PackedSize(rooms::ToValue(info));
    std::size_t& share = shares[room->Creator()];
    if (size > budget || share + size > kRoomListShare) continue;
    budget -= size;
    share += size;
    list.rooms.push_back(std::move(info));
  }
  return list;
}

}  // namespace lumen::server
