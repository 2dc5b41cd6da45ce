#include "server/rooms/room_service.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <type_traits>

#include "platform/rooms/wire/link.h"

namespace lumen::server {
namespace {

using rooms::DisconnectCause;
using rooms::Refusal;

constexpr double kLongestSilence = 5;
constexpr double kStatisticsInterval = 5;
// How soon a ban reaches the players that are connected already.
constexpr double kBanCheckInterval = 1;
constexpr double kEmptyRoomsCheckInterval = 1;
// The allocator keeps what rooms freed for the next rooms; once this much has gone, it goes back to the
// system, at the next check of the empty rooms.
constexpr std::size_t kReleasedBeforeTrim = 4 * 1024 * 1024;
// A receiver that has taken nothing of its backlog for this long has stopped reading, and is cut.
constexpr double kLongestStall = 5;
// What one connection's frames, and those of all connections from one address, may hold in the outboxes
// of others before it is held back; it goes on once its receivers have taken half.
constexpr std::size_t kMostInFlight = 2 * 1024 * 1024;
constexpr std::size_t kMostInFlightPerAddress = 8 * 1024 * 1024;
// Connections of one account. One installation needs one, and a second while a lost one times out.
constexpr int kMostConnectionsPerAccount = 4;

// Each connection's allowances, a second and saved up. A game sends its turn data 15 times a second, and
// a tournament of eight relays each to seven others; its largest requests, a profile or a room's record, take
// a few kilobytes. A large request costs a few copies of itself, so their bytes are what keeps the others
// waiting.
struct Rate {
  double perSecond;
  double saved;
};
constexpr std::array<Rate, static_cast<std::size_t>(Work::count)> kRates{{
    {200, 400},                          // calls
    {200, 400},                          // events
    {200, 400},                          // stream updates
    {50, 100},                           // property changes
    {20, 40},                            // lobbies and rooms entered or left
    {50, 100},                           // everything else, such as pings
    {1024 * 1024, 2 * 1024 * 1024},      // the bytes of all requests
    {2000, 4000},                        // copies sent to others
    {4 * 1024 * 1024, 8 * 1024 * 1024},  // their bytes
}};

Work WorkOf(const wire::Request& request) {
  return std::visit(
      [](const auto& message) {
        using T = std::decay_t<decltype(message)>;
        if constexpr (std::is_same_v<T, wire::SendCall>) return Work::call;
        if constexpr (std::is_same_v<T, wire::SendEvent>) return Work::event;
        if constexpr (std::is_same_v<T, wire::StreamUpdate>) return Work::stream;
        if constexpr (std::is_same_v<T, wire::SetRoomProperties> ||
                      std::is_same_v<T, wire::SetPlayerProperties>)
          return Work::property;
        if constexpr (std::is_same_v<T, wire::JoinLobby> || std::is_same_v<T, wire::LeaveLobby> ||
                      std::is_same_v<T, wire::EnterRoom> || std::is_same_v<T, wire::LeaveRoom>)
          return Work::lobby;
        return Work::other;
      },
      request);
}
// A game that plays is never held back for its allowances; one that is, for most of a while, floods its
// receivers, and loses its connection rather than have them wait on it. It may be held this long at once,
// and for one second in four of a long run.
constexpr Rate kHolding{0.25, 30};
// A connection that is let go and overdraws again within this is held without a break.
constexpr double kLongestHoldingGap = 0.1;

// Rooms beyond this much listing go unlisted, rather than make the list more than a client reads. The
// rooms of one address take at most an eighth of it.
constexpr std::size_t kRoomListBudget = wire::kNoticeLimits.bytes / 2;
constexpr std::size_t kRoomListShare = kRoomListBudget / 8;
// A lobby member gets a new list at most this often, and at most so many bytes of lists a second; changes
// meanwhile are merged into it.
constexpr double kListInterval = 0.25;
// One who waits alone in a room hears its lobby's list only to find an earlier room that waits too.
constexpr double kWaitersListInterval = 1;
constexpr double kListBytesPerSecond = 1024 * 1024;
// A large list is built less often too, so that building it takes a small part of the service's time.
constexpr double kListBuildBytesPerSecond = 4 * 1024 * 1024;
constexpr std::size_t kListBytesPerTick = 512 * 1024;

// A room lives up to five minutes after its last player, so these count rooms created over that time.
constexpr int kMostRooms = 10000;
constexpr int kMostRoomsPerAddress = 32;
constexpr int kMostRoomsPerConnection = 8;
// How many rooms each tick looks after: all of the full 10,000 in 0.4 seconds.
constexpr std::size_t kRoomsVisitedPerTick = 500;
// What properties may hold in memory, so that the service stays well under 300 MB when they are all taken.
// One address takes at most a twelfth of the whole.
constexpr std::size_t kMostHeldBytes = 192 * 1024 * 1024;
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
      ledger_(kMostHeldBytesPerAddress, kMostHeldBytes) {
  ledger_.SetShedder(
      [this](const std::string& address, std::size_t shortBy) { ShedDataFor(address, shortBy); });
}

bool RoomService::HasRoomFor(const std::string& address) const {
  return Count(connectionsByAddress_, address) < maxClientsPerAddress;
}

Peer& RoomService::Admit(const std::string& address, int clientPort) {
  const double now = clock_();
  Peer& peer = peers_.emplace_back();
  peer.address = address;
  peer.clientPort = clientPort;
  peer.serial = ++lastSerial_;
  peer.lastHeard = now;
  peer.lastProgress = now;
  ++connectionsByAddress_[address];
  std::shared_ptr<wire::Charge>& ofAddress = chargesByAddress_[address];
  if (!ofAddress) ofAddress = std::make_shared<wire::Charge>();
  peer.charge = std::make_shared<wire::Charge>(wire::Charge{.parent = ofAddress});
  for (std::size_t work = 0; work < kRates.size(); ++work) peer.allowances[work] = {kRates[work].saved, now};
  peer.holding = {kHolding.saved, now};
  return peer;
}

void RoomService::Receive(Peer& peer, std::span<const std::uint8_t> frame) {
  const double now = clock_();
  peer.lastHeard = now;
  try {
    const std::optional<wire::Request> request = wire::DecodeRequest(frame);
    const bool isHello = request && std::holds_alternative<wire::Hello>(*request);
    Require(request && isHello != peer.isWelcomed);
    peer.deliveries = 0;
    peer.deliveredBytes = 0;
    std::visit([&](const auto& message) { Handle(peer, message); }, *request);
    // A hello may have dismissed the peer, and costs nothing else.
    if (!isHello) Charge(peer, *request, frame.size(), now);
  } catch (const ProtocolViolation&) {
    Dismiss(peer, DisconnectCause::byServerLogic);
  } catch (const OverLimit&) {
    Dismiss(peer, DisconnectCause::operationNotAllowed);
  }
}

void RoomService::Lose(Peer& peer) {
  peer.link->Close();
  if (peer.room) peer.room->Drop(peer, clock_());
  if (peer.isWelcomed) {
    --welcomed_;
    Lower(welcomedByAddress_, peer.address);
    if (peer.isProved) Lower(welcomedByAccount_, peer.userId);
  }
  Lower(connectionsByAddress_, peer.address);
  if (!connectionsByAddress_.contains(peer.address)) chargesByAddress_.erase(peer.address);
  peers_.remove_if([&](const Peer& each) { return &each == &peer; });
}

void RoomService::Tick() {
  const double now = clock_();
  ReleaseHeldPeers(now);
  DismissUnresponsivePeers(now);
  if (now >= nextBanCheck_) {
    nextBanCheck_ = now + kBanCheckInterval;
    DismissBannedPeers(now);
  }
  if (now >= nextEmptyCheck_) {
    nextEmptyCheck_ = now + kEmptyRoomsCheckInterval;
    ShedDataOfEmptyRooms();
    if (releasedSinceTrim_ >= kReleasedBeforeTrim) {
      releasedSinceTrim_ = 0;
      malloc_trim(0);
    }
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
  const bool isProved = !hello.token.empty();
  if (isProved && Count(welcomedByAccount_, hello.userId) >= kMostConnectionsPerAccount) {
    return Dismiss(peer, DisconnectCause::serverFull);
  }
  if (welcomed_ >= maxClients && !ShedConnectionFor(peer.address)) {
    return Dismiss(peer, DisconnectCause::serverFull);
  }
  peer.isWelcomed = true;
  peer.isProved = isProved;
  ++welcomed_;
  ++welcomedByAddress_[peer.address];
  if (isProved) ++welcomedByAccount_[hello.userId];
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
  Room& room =
      rooms_.emplace_back(ledger_, peer, peer.app, request.lobby, request.name, request.options, mostSeats);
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

bool RoomService::MayCreate(const Peer& peer) {
  const auto byConnection = roomsByConnection_.find(peer.serial);
  if (Count(roomsByAddress_, peer.address) >= kMostRoomsPerAddress ||
      (byConnection != roomsByConnection_.end() && byConnection->second >= kMostRoomsPerConnection)) {
    return false;
  }
  return std::ssize(rooms_) < kMostRooms || ShedRoomFor(peer.address);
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

// A peer that is held back is not silent. A receiver is cut when it has taken nothing for a while: it
// could otherwise hold back its senders for ever.
void RoomService::DismissUnresponsivePeers(double now) {
  for (auto next = peers_.begin(); next != peers_.end();) {
    Peer& peer = *next++;
    const std::uint64_t written = peer.link->BytesSent() - peer.link->Backlog();
    if (peer.link->Backlog() == 0 || written != peer.written) {
      peer.written = written;
      peer.lastProgress = now;
    }
    if (now - peer.lastProgress >= kLongestStall) {
      Lose(peer);
    } else if (!peer.link->IsPaused() && now - peer.lastHeard >= kLongestSilence) {
      Dismiss(peer, DisconnectCause::serverTimeout);
    }
  }
}

void RoomService::Charge(Peer& peer, const wire::Request& request, std::size_t size, double now) {
  Spend(peer, WorkOf(request), 1, now);
  Spend(peer, Work::receivedByte, static_cast<double>(size), now);
  Spend(peer, Work::delivery, peer.deliveries, now);
  Spend(peer, Work::deliveredByte, static_cast<double>(peer.deliveredBytes), now);
  if (peer.charge->inFlight > kMostInFlight || peer.charge->parent->inFlight > kMostInFlightPerAddress) {
    peer.link->Pause();
  }
}

void RoomService::Spend(Peer& peer, Work work, double amount, double now) {
  if (amount <= 0) return;
  const Rate& rate = kRates[static_cast<std::size_t>(work)];
  Allowance& allowance = peer.allowances[static_cast<std::size_t>(work)];
  allowance.left =
      std::min(rate.saved, allowance.left + (now - allowance.filledAt) * rate.perSecond) - amount;
  allowance.filledAt = now;
  if (allowance.left >= 0) return;
  peer.heldUntil = std::max(peer.heldUntil, now - allowance.left / rate.perSecond);
  if (!peer.heldSince) {
    // Let go only to be held again at once, it was held all along.
    const bool goesOn = peer.releasedAt && now - *peer.releasedAt <= kLongestHoldingGap;
    peer.heldSince = goesOn ? *peer.releasedAt : now;
  }
  peer.link->Pause();
}

bool RoomService::MayStillBeHeld(Peer& peer, double now) {
  if (!peer.heldSince) return true;
  Allowance& holding = peer.holding;
  holding.left = std::min(kHolding.saved, holding.left + (now - holding.filledAt) * kHolding.perSecond) -
                 (now - *peer.heldSince);
  holding.filledAt = now;
  peer.heldSince.reset();
  peer.releasedAt = now;
  return holding.left >= 0;
}

void RoomService::ReleaseHeldPeers(double now) {
  for (auto next = peers_.begin(); next != peers_.end();) {
    Peer& peer = *next++;
    if (!peer.link->IsPaused() || now < peer.heldUntil || peer.charge->inFlight > kMostInFlight / 2 ||
        peer.charge->parent->inFlight > kMostInFlightPerAddress / 2) {
      continue;
    }
    if (!MayStillBeHeld(peer, now)) {
      Dismiss(peer, DisconnectCause::operationNotAllowed);
      continue;
    }
    peer.lastHeard = now;
    peer.link->Resume();
  }
}

// The address that holds the most connections gives one up, if it holds more than the newcomer's would.
bool RoomService::ShedConnectionFor(const std::string& address) {
  const auto largest =
      std::ranges::max_element(welcomedByAddress_, {}, &std::pair<const std::string, int>::second);
  if (largest == welcomedByAddress_.end() || largest->second <= Count(welcomedByAddress_, address) + 1)
    return false;
  const std::string holder = largest->first;
  // Its newest, and one outside a room if it has one.
  Peer* victim = nullptr;
  for (Peer& each : peers_) {
    if (each.isWelcomed && each.address == holder && (!victim || !each.room || victim->room)) victim = &each;
  }
  Dismiss(*victim, DisconnectCause::serverFull);
  return true;
}

// The address that holds the most rooms gives up its oldest empty one, if it holds more than the
// newcomer's would.
bool RoomService::ShedRoomFor(const std::string& address) {
  std::map<std::string, std::list<Room>::iterator> oldestEmpty;
  for (auto room = rooms_.begin(); room != rooms_.end(); ++room) {
    if (room->IsSheddable()) oldestEmpty.try_emplace(room->Creator(), room);
  }
  const int own = Count(roomsByAddress_, address);
  const auto largest = std::ranges::max_element(
      oldestEmpty, {}, [&](const auto& entry) { return Count(roomsByAddress_, entry.first); });
  if (largest == oldestEmpty.end() || Count(roomsByAddress_, largest->first) <= own + 1) return false;
  RemoveRoom(largest->second);
  return true;
}

// Called while a room changes, so the rooms given up stay in the list, empty, until the next tick.
void RoomService::ShedDataFor(const std::string& address, std::size_t shortBy) {
  std::size_t freed = 0;
  while (freed < shortBy) {
    Room* chosen = nullptr;
    std::size_t most = ledger_.HeldBy(address);
    for (Room& room : rooms_) {
      if (!room.IsSheddable() || room.Held() == 0 || room.Creator() == address) continue;
      const std::size_t share = ledger_.HeldBy(room.Creator());
      if (share > most) {
        most = share;
        chosen = &room;
      }
    }
    if (!chosen) return;
    const std::size_t before = ledger_.Held();
    chosen->Shed();
    freed += before - ledger_.Held();
  }
}

void RoomService::ShedDataOfEmptyRooms() {
  // Each creator's empty rooms that hold anything, oldest first.
  std::map<std::string, std::deque<Room*>> emptyByCreator;
  std::size_t held = 0;
  for (Room& room : rooms_) {
    if (!room.IsSheddable() || room.Held() == 0) continue;
    held += room.Held();
    emptyByCreator[room.Creator()].push_back(&room);
  }
  while (held > mostHeldByEmptyRooms && !emptyByCreator.empty()) {
    const auto largest = std::ranges::max_element(
        emptyByCreator, {}, [&](const auto& entry) { return ledger_.HeldBy(entry.first); });
    Room& room = *largest->second.front();
    largest->second.pop_front();
    if (largest->second.empty()) emptyByCreator.erase(largest);
    held -= room.Held();
    room.Shed();
  }
}

void RoomService::RemoveRoom(std::list<Room>::iterator room) {
  if (nextVisit_ == room) ++nextVisit_;
  MarkListsStale(*room);
  Lower(roomsByAddress_, room->Creator());
  Lower(roomsByConnection_, room->CreatorSerial());
  releasedSinceTrim_ += room->Held();
  rooms_.erase(room);
}

// Only so many rooms a tick, in turn, so that many rooms cannot hold up the relaying: a room that is used
// is brought up to date when it is found, and a change of its listing makes any list of its lobby stale.
void RoomService::ExpireSeatsAndRooms(double now) {
  const std::size_t visits = std::min(kRoomsVisitedPerTick, rooms_.size());
  for (std::size_t visited = 0; visited < visits; ++visited) {
    if (nextVisit_ == rooms_.end()) nextVisit_ = rooms_.begin();
    const auto room = nextVisit_++;
    room->FreeExpiredSeats(now);
    const bool hasExpired = room->HasExpired(now);
    if (room->TakeListingChange() || hasExpired) MarkListsStale(*room);
    if (hasExpired) RemoveRoom(room);
  }
}

void RoomService::MarkListsStale(const Room& room) {
  for (std::map<LobbyKey, Listing>* lists : {&listings_, &waitersListings_}) {
    if (const auto listing = lists->find({room.App(), room.Lobby()}); listing != lists->end()) {
      listing->second.isStale = true;
    }
  }
}

// Every list is complete, so a client that is behind gets only the latest, once it has caught up. A
// lobby's list is rebuilt at most every `kListInterval`, and each member gets it at most that often. One
// who waits alone in a room of the lobby hears it too, less often and after the lobby's members, from a
// list of its own, so that the members' lists stay as fresh as they were.
void RoomService::SendChangedRoomLists(double now) {
  std::set<LobbyKey> attended;
  std::set<LobbyKey> waitedIn;
  struct Due {
    bool isWaiter;
    double since;
    Peer* peer;
    const Listing* listing;
  };
  std::vector<Due> due;
  for (Peer& peer : peers_) {
    const bool isWaiter = !peer.lobby && peer.room && peer.room->IsWaitedInAlone();
    if (!peer.lobby && !isWaiter) continue;
    const std::string& lobby = isWaiter ? peer.room->Lobby() : *peer.lobby;
    const LobbyKey key{peer.app, lobby};
    (isWaiter ? waitedIn : attended).insert(key);
    Listing& listing = (isWaiter ? waitersListings_ : listings_)[key];
    const double interval = isWaiter ? kWaitersListInterval : kListInterval;
    if (listing.isStale && now >= listing.nextBuild) {
      listing.frame = std::make_shared<const rooms::Bytes>(ListRooms(peer.app, lobby));
      listing.isStale = false;
      listing.nextBuild = now + std::max(interval, listing.frame->size() / kListBuildBytesPerSecond);
      listing.serial = ++listSerial_;
    }
    if (peer.listSerial == listing.serial || now < peer.nextList || peer.link->Backlog() > 0) continue;
    due.push_back({isWaiter, peer.nextList, &peer, &listing});
  }
  // Copying big lists to many members at once would hold up the relaying, so each tick sends only so
  // much, to those who have waited longest.
  std::ranges::stable_sort(due, {}, [](const Due& each) { return std::pair(each.isWaiter, each.since); });
  std::size_t sent = 0;
  for (const Due& each : due) {
    const std::size_t size = each.listing->frame->size();
    if (sent > 0 && sent + size > kListBytesPerTick) break;
    const double interval = each.isWaiter ? kWaitersListInterval : kListInterval;
    each.peer->link->Send(each.listing->frame);
    each.peer->listSerial = each.listing->serial;
    each.peer->nextList = now + std::max(interval, static_cast<double>(size) / kListBytesPerSecond);
    sent += size;
  }
  std::erase_if(listings_, [&](const auto& entry) { return !attended.contains(entry.first); });
  std::erase_if(waitersListings_, [&](const auto& entry) { return !waitedIn.contains(entry.first); });
}

void RoomService::SendStatistics() {
  std::map<AppKey, wire::Link::SharedFrame> frames;
  for (Peer& peer : peers_) {
    if (!peer.wantsStatistics || peer.room) continue;
    wire::Link::SharedFrame& frame = frames[peer.app];
    if (!frame)
      frame = std::make_shared<const rooms::Bytes>(wire::EncodeNotice(wire::Statistics{Lobbies(&peer.app)}));
    peer.link->Send(frame);
  }
}

// The list is filled as water fills vessels: an address's rooms come in, in their order, before the bytes
// of any other address's would pass theirs, so those who list the least are listed first and no one can
// crowd the others out. No address gets more than its share either. The chosen rooms keep their creation
// order, the order in which clients look through them.
rooms::Bytes RoomService::ListRooms(const AppKey& app, const std::string& lobby) const {
  struct Entry {
    std::size_t filled;
    std::size_t order;
    const Room* room;
  };
  std::vector<Entry> entries;
  std::map<std::string, std::size_t> filled;
  for (const Room& room : rooms_) {
    if (room.App() != app || room.Lobby() != lobby || !room.IsListed()) continue;
    std::size_t& share = filled[room.Creator()];
    share += room.PackedInfo().size();
    entries.push_back({share, entries.size(), &room});
  }
  std::ranges::sort(entries, {}, [](const Entry& entry) { return std::pair(entry.filled, entry.order); });
  std::size_t budget = kRoomListBudget;
  std::map<std::string, std::size_t> shares;
  std::vector<const Entry*> chosen;
  for (const Entry& entry : entries) {
    const std::size_t size = entry.room->PackedInfo().size();
    std::size_t& share = shares[entry.room->Creator()];
    if (size > budget || share + size > kRoomListShare) continue;
    budget -= size;
    share += size;
    chosen.push_back(&entry);
  }
  std::ranges::sort(chosen, {}, &Entry::order);
  std::vector<const rooms::Bytes*> packed;
  for (const Entry* entry : chosen) packed.push_back(&entry->room->PackedInfo());
  return wire::EncodeRoomList(packed);
}

}  // namespace lumen::server
