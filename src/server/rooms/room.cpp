/*
 * Runs one room: who sits in it, who is master, who owns which view, and what is relayed to whom.
 * Requests arrive through the Handle overloads, which check them, change the state and then send
 * notices through SendTo or Broadcast, both ending in Deliver. A seat outlives its connection when
 * the room keeps seats: Vacate parts the two, Keep starts the seat's time limit and Remove ends
 * it. What the room and its seats hold in memory is charged to the ledger before it is stored, and
 * must be given back exactly once.
 */
#include "server/rooms/room.h"

#include <algorithm>

#include "platform/rooms/wire/link.h"

namespace lumen::server {
namespace {

using rooms::kNoActor;
using rooms::Refusal;

// Together with the seats, at most 64, these keep the description of the fullest room within what a client
// reads in one frame.
constexpr int kMostSeats = 64;
constexpr std::size_t kLongestName = 256;
constexpr std::size_t kLargestRoomProperties = 256 * 1024;
constexpr std::size_t kLargestPlayerProperties = 64 * 1024;

// A room's entry in its lobby's list shows its listed properties only while they are this small. A
// tournament of eight lists about 31 KiB.
constexpr std::size_t kLargestListing = 64 * 1024;

constexpr int kLongestTtlMs = 5 * 60 * 1000;

// Time limits come in milliseconds, while the `now` passed to the room counts seconds.
double Seconds(int milliseconds) { return milliseconds / 1000.0; }

// Measures the packed form, which bounds what goes over the wire; HeldSize measures what the
// ledger is charged. Exceeding this limit costs the sender its connection.
void RequireSize(const rooms::Properties& properties, std::size_t limit) {
  Require(wire::PackedSize(rooms::ToValue(properties)) <= limit);
}

// What a value takes in memory, roughly: a small value packs into one byte but takes a whole `Value`.
std::size_t HeldSize(const rooms::Value& value) {
  std::size_t size = sizeof(rooms::Value);
  if (const auto* text = value.As<std::string>()) size += text->size();
  if (const auto* bytes = value.As<rooms::Bytes>()) size += bytes->size();
  if (const auto* values = value.As<rooms::Value::Array>()) {
    for (const rooms::Value& each : *values) size += HeldSize(each);
  }
  return size;
}

std::size_t HeldSize(const rooms::Properties& properties) {
  // A map's node besides its key and value.
  constexpr std::size_t kNodeSize = 48;
  std::size_t size = 0;
  // A two-letter key with a plain number costs 48 + 2 bytes and one `Value`, however few bytes it
  // packs into.
  for (const auto& [key, value] : properties) size += kNodeSize + key.size() + HeldSize(value);
  return size;
}

// Leaves the table as it was when the result would be too large, or more than the ledger allows.
void MergeWithin(std::size_t limit, rooms::Properties& properties, const rooms::Properties& changes,
                 Ledger& ledger, const std::string& address, std::size_t& held) {
  // Works on a copy, because both the size check and the ledger can throw. The charge, the
  // recorded size and the table then change together.
  rooms::Properties merged = properties;
  rooms::Merge(merged, changes);
  RequireSize(merged, limit);
  const std::size_t size = HeldSize(merged);
  ledger.Change(address, held, size);
  held = size;
  properties = std::move(merged);
}

void RequireViewId(int viewId) { Require(viewId >= 1 && viewId <= rooms::kLargestViewId); }

void Deliver(Peer& receiver, const wire::Link::SharedFrame& frame, Peer* sender);

}  // namespace

void RequireShort(const std::string& name) { Require(name.size() <= kLongestName); }

// To be called before Join, which charges and stores the nickname and properties without checking
// their size itself.
void RequireModestPlayer(const wire::EnterRoom& request) {
  RequireShort(request.nickname);
  RequireSize(request.playerProperties, kLargestPlayerProperties);
}

Room::Room(Ledger& ledger, const Peer& creator, AppKey app, std::string lobby, std::string name,
           rooms::RoomOptions options, int mostSeats)
    : ledger_(ledger),
      creator_(creator.address),
      creatorSerial_(creator.serial),
      app_(std::move(app)),
      lobby_(std::move(lobby)),
      name_(std::move(name)),
      options_(std::move(options)),
      mostSeats_(std::clamp(mostSeats, 1, kMostSeats)) {
  RequireShort(lobby_);
  RequireShort(name_);
  Require(options_.maxPlayers >= 0);
  RequireSize(options_.properties, kLargestRoomProperties);
  options_.playerTtlMs = std::clamp(options_.playerTtlMs, 0, kLongestTtlMs);
  options_.emptyRoomTtlMs = std::clamp(options_.emptyRoomTtlMs, 0, kLongestTtlMs);
  // The lists of names count too: there could be a great many.
  std::size_t names = 0;
  for (const auto* list : {&options_.listedProperties, &options_.expectedUsers}) {
    for (const std::string& each : *list) names += sizeof(std::string) + each.size();
  }
  const std::size_t held = HeldSize(options_.properties);
  // The charge comes last of all that can refuse the room. A constructor that throws runs no
  // destructor, so a charge made before a failing check would never be given back.
  ledger_.Change(creator_, 0, names + held);
  namesHeld_ = names;
  held_ = held;
}

Room::~Room() { Shed(); }

// Gives back all that the room and its seats are charged for, once, whether called early or by the
// destructor. The seats keep their `held` figures, which is why Remove looks at `isShed_` before
// it returns a share. Shrinking a share neither calls the shedder nor throws OverLimit.
void Room::Shed() {
  if (std::exchange(isShed_, true)) return;
  ledger_.Change(creator_, namesHeld_ + held_, 0);
  for (const auto& [actorNumber, seat] : seats_) ledger_.Change(seat.address, seat.held, 0);
  NoteListingChange();
}

int Room::ActivePlayers() const {
  return static_cast<int>(
      std::ranges::count_if(seats_, [](const auto& entry) { return entry.second.peer != nullptr; }));
}

rooms::RoomInfo Room::Info() const {
  rooms::RoomInfo info{.name = name_,
                       .isOpen = options_.isOpen,
                       .playerCount = static_cast<int>(seats_.size()),
                       .maxPlayers = options_.maxPlayers,
                       .masterNumber = master_,
                       .properties = {}};
  for (const std::string& key : options_.listedProperties) {
    const auto entry = options_.properties.find(key);
    if (entry != options_.properties.end()) info.properties.insert(*entry);
  }
  // Too large a listing loses all its properties rather than some, and the room is still listed.
  if (wire::PackedSize(rooms::ToValue(info.properties)) > kLargestListing) info.properties.clear();
  return info;
}

// Packs the entry on first use and reuses it until NoteListingChange drops it, so the reference
// must not be held past the next change.
const rooms::Bytes& Room::PackedInfo() const {
  if (!packedInfo_) {
    packedInfo_.emplace();
    wire::Pack(rooms::ToValue(Info()), *packedInfo_);
  }
  return *packedInfo_;
}

// Whatever changes something that Info reports must call this, or PackedInfo goes on returning the
// old entry.
void Room::NoteListingChange() {
  listingChanged_ = true;
  packedInfo_.reset();
}

// A player who already has a seat is told so even when the room is closed or full. With 4 places,
// 2 seats taken and 2 expected users still absent, a stranger finds 2 + 2 and is refused as full,
// while either expected user finds 2 + 1 and may enter.
std::optional<Refusal> Room::RefusalOfJoin(const Peer& peer) const {
  const int capacity = options_.maxPlayers == 0 ? mostSeats_ : std::min(options_.maxPlayers, mostSeats_);
  if (HasSeat(peer.userId)) return Refusal::alreadySeated;
  if (!options_.isOpen) return Refusal::closed;
  if (std::ssize(seats_) + SeatsReservedForOthers(peer.userId) >= capacity) return Refusal::full;
  return std::nullopt;
}

void Room::Join(Peer& peer, const wire::EnterRoom& request, bool created) {
  const std::size_t held = HeldSize(request.playerProperties);
  // Making way for the player's properties must not shed this very room.
  isJoining_ = true;
  try {
    // Charged before the seat exists, so that a refusal leaves no seat behind.
    ledger_.Change(peer.address, 0, held);
  } catch (const OverLimit&) {
    isJoining_ = false;
    throw;
  }
  isJoining_ = false;
  // Numbers only go up, so one that belonged to a removed seat does not come to mean another
  // player.
  Seat& seat = seats_[++lastActorNumber_];
  seat.address = peer.address;
  seat.held = held;
  seat.player = {.actorNumber = lastActorNumber_,
                 .userId = peer.userId,
                 .nickname = request.nickname,
                 .properties = request.playerProperties};
  seat.secret = peer.secret;
  Occupy(seat, peer, created);
}

// The caller must know that KeptSeatNumber finds a seat for this peer, as `at` throws otherwise.
// If an older connection still sits there, it is put out first and returned, already without a
// room, for the caller to deal with; otherwise the result is null. A master displaced this way
// loses the role if anyone else is connected.
Peer* Room::Rejoin(Peer& peer, double now) {
  Seat& seat = seats_.at(KeptSeatNumber(peer));
  Peer* stale = seat.peer;
  if (stale) Keep(seat, now);
  Occupy(seat, peer, false);
  return stale;
}

void Room::Leave(Peer& peer, double now) {
  // Copied first, because Vacate resets the peer's number.
  const int actorNumber = peer.actorNumber;
  Vacate(seats_.at(actorNumber), now);
  Remove(actorNumber);
}

void Room::Drop(Peer& peer, double now) {
  // Without a time to keep seats, a lost connection is the same as leaving.
  if (options_.playerTtlMs == 0) return Leave(peer, now);
  Keep(seats_.at(peer.actorNumber), now);
}

void Room::FreeExpiredSeats(double now) {
  for (auto entry = seats_.begin(); entry != seats_.end();) {
    // Steps on before Remove erases the entry, which would invalidate the iterator.
    const auto& [actorNumber, seat] = *entry++;
    if (!seat.peer && now >= seat.keptUntil) Remove(actorNumber);
  }
}

bool Room::HasExpired(double now) const {
  // Kept seats do not hold the room open. If the last player drops at 100 s, with seats kept for
  // 60 s and an empty room for 10 s, the room expires at 110 s.
  return isShed_ || (ActivePlayers() == 0 && now >= lastVacated_ + Seconds(options_.emptyRoomTtlMs));
}

void Room::Handle(Peer& sender, const wire::CloseRoom&) {
  // Closing a closed room announces nothing.
  if (!std::exchange(options_.isOpen, false)) return;
  NoteListingChange();
  Broadcast(wire::RoomClosed(), kNoActor, &sender);
}

void Room::Handle(Peer& sender, const wire::SetRoomProperties& request) {
  // Charged to the room's creator, whichever player sends the change. The others hear of it only
  // once the merge has succeeded.
  MergeWithin(kLargestRoomProperties, options_.properties, request.changes, ledger_, creator_, held_);
  NoteListingChange();
  Broadcast(wire::Relayed<wire::SetRoomProperties>{sender.actorNumber, request}, kNoActor, &sender);
}

void Room::Handle(Peer& sender, const wire::SetPlayerProperties& request) {
  Seat& seat = seats_.at(sender.actorNumber);
  MergeWithin(kLargestPlayerProperties, seat.player.properties, request.changes, ledger_, seat.address,
              seat.held);
  Broadcast(wire::Relayed<wire::SetPlayerProperties>{sender.actorNumber, request}, kNoActor, &sender);
}

void Room::Handle(Peer& sender, const wire::SendCall& request) {
  const wire::Notice call = wire::Relayed<wire::RemoteCall>{sender.actorNumber, request.call};
  if (request.receiver) return SendTo(*request.receiver, call, &sender);
  // Calls sent to all by way of the server come back to the sender too, in the same order as
  // everyone else gets them; for other targets the sender is left out.
  Broadcast(call, request.target == rooms::Target::allViaServer ? kNoActor : sender.actorNumber, &sender);
}

void Room::Handle(Peer& sender, const wire::SendEvent& request) {
  Require(std::in_range<std::uint8_t>(request.event.code));
  const wire::Notice event = wire::Relayed<wire::RawEvent>{sender.actorNumber, request.event};
  if (!request.receivers) return Broadcast(event, sender.actorNumber, &sender);
  // Packed once for all of them.
  const auto frame = std::make_shared<const rooms::Bytes>(wire::EncodeNotice(event));
  // Goes through the seats rather than the receivers, so a number listed twice gets the event
  // once, and numbers without a connected seat are passed over.
  for (const auto& [actorNumber, seat] : seats_) {
    if (actorNumber != sender.actorNumber && seat.peer &&
        std::ranges::count(*request.receivers, actorNumber) > 0) {
      Deliver(*seat.peer, frame, &sender);
    }
  }
}

void Room::Handle(Peer& sender, const wire::StreamUpdate& request) {
  // Dropped without a penalty, since ownership can change while an update is on its way.
  if (ControllerOf(request.viewId) != sender.actorNumber) return;
  Broadcast(wire::Relayed<wire::StreamUpdate>{sender.actorNumber, request}, sender.actorNumber, &sender);
}

void Room::Handle(Peer& sender, const wire::RequestOwnership& request) {
  // Changes nothing by itself: the view changes hands when its controller answers with a
  // TransferOwnership.
  SendTo(ControllerOf(request.viewId), wire::Relayed<wire::RequestOwnership>{sender.actorNumber, request},
         &sender);
}

void Room::Handle(Peer& sender, const wire::TransferOwnership& request) {
  // The check bounds the owner table, which gains an entry for each view handed over.
  RequireViewId(request.viewId);
  if (ControllerOf(request.viewId) != sender.actorNumber || !seats_.contains(request.owner)) return;
  viewOwners_[request.viewId] = request.owner;
  Broadcast(wire::OwnerChanged{request.viewId, request.owner}, kNoActor, &sender);
}

// A user id is public, so a seat goes back only to the installation that took it.
int Room::KeptSeatNumber(const Peer& peer) const {
  // A seat whose old connection has not yet been dropped matches as well; Rejoin handles that
  // case.
  for (const auto& [actorNumber, seat] : seats_) {
    if (seat.player.userId == peer.userId && seat.secret == peer.secret) return actorNumber;
  }
  return kNoActor;
}

bool Room::HasSeat(const std::string& userId) const {
  return std::ranges::any_of(seats_, [&](const auto& entry) { return entry.second.player.userId == userId; });
}

// Counts the expected users who have no seat yet. Those who are seated are already in the seat
// count, and the asker's own reservation must not stand in their way.
int Room::SeatsReservedForOthers(const std::string& userId) const {
  return static_cast<int>(std::ranges::count_if(
      options_.expectedUsers, [&](const std::string& user) { return user != userId && !HasSeat(user); }));
}

// What others see of a seat. User ids are left out unless the room's options publish them.
rooms::Player Room::Published(const Seat& seat) const {
  rooms::Player player = seat.player;
  player.isInactive = seat.peer == nullptr;
  if (!options_.publishUserIds) player.userId.clear();
  return player;
}

void Room::Occupy(Seat& seat, Peer& peer, bool created) {
  const int actorNumber = seat.player.actorNumber;
  seat.peer = &peer;
  peer.room = this;
  peer.actorNumber = actorNumber;
  peer.lobby.reset();
  // The first player in, or the first back after all had gone, becomes master. This has to be
  // settled before the snapshot below is built.
  if (master_ == kNoActor) master_ = actorNumber;
  NoteListingChange();

  wire::RoomEntered entered{created, name_, options_, actorNumber, master_, {}, viewOwners_};
  // The newcomer gets the whole room, itself included, and the others get just the newcomer.
  for (const auto& [number, each] : seats_) entered.players.push_back(Published(each));
  SendTo(actorNumber, entered);
  Broadcast(wire::PlayerEntered{Published(seat)}, actorNumber);
}

// Parts a connected peer from its seat, which stays in the table for Keep or Remove to deal with.
// The seat's peer must not be null.
void Room::Vacate(Seat& seat, double now) {
  seat.peer->room = nullptr;
  seat.peer->actorNumber = kNoActor;
  seat.peer = nullptr;
  lastVacated_ = now;
  NoteListingChange();
  // Runs after the peer is cleared, or the player who is going could be elected again.
  if (master_ == seat.player.actorNumber) ElectMaster();
}

void Room::Keep(Seat& seat, double now) {
  Vacate(seat, now);
  seat.keptUntil = now + Seconds(options_.playerTtlMs);
  Broadcast(wire::PlayerLeft{.actorNumber = seat.player.actorNumber, .keepsSeat = true});
}

void Room::Remove(int actorNumber) {
  const auto seat = seats_.find(actorNumber);
  // Expects an existing, vacated seat. After Shed its share has already been returned, and a
  // second return would corrupt the ledger's counts.
  if (!isShed_) ledger_.Change(seat->second.address, seat->second.held, 0);
  seats_.erase(seat);
  // Views without an owner entry fall to the master, as ControllerOf has it.
  std::erase_if(viewOwners_, [&](const auto& entry) { return entry.second == actorNumber; });
  NoteListingChange();
  Broadcast(wire::PlayerLeft{.actorNumber = actorNumber, .keepsSeat = false});
}

void Room::ElectMaster() {
  const auto first =
      std::ranges::find_if(seats_, [](const auto& entry) { return entry.second.peer != nullptr; });
  // With nobody connected the room has no master until the next Occupy.
  master_ = first == seats_.end() ? kNoActor : first->first;
  Broadcast(wire::MasterSwitched{master_});
}

int Room::ControllerOf(int viewId) const {
  const auto entry = viewOwners_.find(viewId);
  return entry == viewOwners_.end() ? master_ : entry->second;
}

void Room::SendTo(int actorNumber, const wire::Notice& notice, Peer* sender) const {
  const auto entry = seats_.find(actorNumber);
  // A number without a connected seat, such as `kNoActor` from ControllerOf, drops the notice
  // quietly.
  if (entry == seats_.end() || !entry->second.peer) return;
  Deliver(*entry->second.peer, std::make_shared<const rooms::Bytes>(wire::EncodeNotice(notice)), sender);
}

void Room::Broadcast(const wire::Notice& notice, int except, Peer* sender) const {
  // Encoded once and shared by all receivers. Passing `kNoActor` as `except` leaves nobody out.
  const auto frame = std::make_shared<const rooms::Bytes>(wire::EncodeNotice(notice));
  for (const auto& [actorNumber, seat] : seats_) {
    if (seat.peer && actorNumber != except) Deliver(*seat.peer, frame, sender);
  }
}

namespace {

void Deliver(Peer& receiver, const wire::Link::SharedFrame& frame, Peer* sender) {
  // Notices without a sender are the service's own and count against no one. Otherwise each
  // receiver adds to the sender's tally: a 200-byte frame to 10 players makes 10 deliveries and
  // 2000 bytes.
  if (!sender) return receiver.link->Send(frame);
  ++sender->deliveries;
  sender->deliveredBytes += frame->size();
  receiver.link->Send(frame, sender->charge);
}

}  // namespace

}  // namespace lumen::server
