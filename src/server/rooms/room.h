#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/rooms/ledger.h"
#include "server/rooms/peer.h"

namespace lumen::server {

// One room: its seats, its master, and the relaying between its members. It keeps `Peer::room` and
// `Peer::actorNumber` of its members current, and the ledger of what its properties hold.
class Room {
 public:
  // Throws `ProtocolViolation` when the options are out of bounds, and `OverLimit` when the creator's
  // address or the service may hold no more properties.
  // `mostSeats` bounds the seats whatever the options ask.
  Room(Ledger& ledger, const Peer& creator, AppKey app, std::string lobby, std::string name,
       rooms::RoomOptions options, int mostSeats);
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  ~Room();

  // The address and the connection that created the room.
  const std::string& Creator() const { return creator_; }
  std::uint64_t CreatorSerial() const { return creatorSerial_; }
  const AppKey& App() const { return app_; }
  const std::string& Lobby() const { return lobby_; }
  const std::string& Name() const { return name_; }
  int ActivePlayers() const;
  bool IsListed() const { return options_.isVisible && ActivePlayers() > 0; }
  // A listed room that its one player waits in for others. That player still hears its lobby's list, so that
  // two who each opened a room at the same moment can find each other.
  bool IsWaitedInAlone() const { return IsListed() && options_.isOpen && ActivePlayers() == 1; }
  // As the lobby lists it. Listed properties beyond a small share are left out, so that no room can crowd
  // the others out of a list.
  rooms::RoomInfo Info() const;
  // `Info` packed, kept until it changes.
  const rooms::Bytes& PackedInfo() const;
  // Whether the lobby's view of this room has changed since the last call.
  bool TakeListingChange() { return std::exchange(listingChanged_, false); }

  // Gives back at once what an empty room holds in the ledger, and lets it expire, to make way for others.
  void Shed();
  bool IsEmpty() const { return ActivePlayers() == 0; }
  bool IsShed() const { return isShed_; }
  // Empty, and not in the middle of taking a player in.
  bool IsSheddable() const { return IsEmpty() && !isShed_ && !isJoining_; }
  // What its properties hold in the ledger, for its creator's address.
  std::size_t Held() const { return held_ + namesHeld_; }

  std::optional<rooms::Refusal> RefusalOfJoin(const Peer& peer) const;
  // Throws `OverLimit` when the player's properties are more than its address or the service may hold.
  void Join(Peer& peer, const wire::EnterRoom& request, bool created);

  bool KeepsSeatFor(const Peer& peer) const { return KeptSeatNumber(peer) != rooms::kNoActor; }
  // Answers the stale connection that still held the seat, if there was one.
  Peer* Rejoin(Peer& peer, double now);

  void Leave(Peer& peer, double now);
  // The member's connection is gone; its seat is kept for the player time to live.
  void Drop(Peer& peer, double now);

  void FreeExpiredSeats(double now);
  bool HasExpired(double now) const;

  // Those that change properties throw `OverLimit` as `Join` does, and then change nothing.
  void Handle(Peer& sender, const wire::CloseRoom& request);
  void Handle(Peer& sender, const wire::SetRoomProperties& request);
  void Handle(Peer& sender, const wire::SetPlayerProperties& request);
  void Handle(Peer& sender, const wire::SendCall& request);
  void Handle(Peer& sender, const wire::SendEvent& request);
  void Handle(Peer& sender, const wire::StreamUpdate& request);
  void Handle(Peer& sender, const wire::RequestOwnership& request);
  void Handle(Peer& sender, const wire::TransferOwnership& request);

 private:
  struct Seat {
    rooms::Player player;
    std::string secret;
    // Whose share of the ledger the player's properties are, and how much.
    std::string address;
    std::size_t held = 0;
    // Null while the seat is only being kept.
    Peer* peer = nullptr;
    double keptUntil = 0;
  };

  int KeptSeatNumber(const Peer& peer) const;
  bool HasSeat(const std::string& userId) const;
  int SeatsReservedForOthers(const std::string& userId) const;
  rooms::Player Published(const Seat& seat) const;

  void Occupy(Seat& seat, Peer& peer, bool created);
  void Vacate(Seat& seat, double now);
  void Keep(Seat& seat, double now);
  void Remove(int actorNumber);
  void ElectMaster();

  // The view's owner, or the master when it has none.
  int ControllerOf(int viewId) const;

  void NoteListingChange();
  // The sender, when there is one, pays for what it makes the room send on its behalf.
  void SendTo(int actorNumber, const wire::Notice& notice, Peer* sender = nullptr) const;
  void Broadcast(const wire::Notice& notice, int except = rooms::kNoActor, Peer* sender = nullptr) const;

  Ledger& ledger_;
  std::string creator_;
  std::uint64_t creatorSerial_;
  AppKey app_;
  std::string lobby_;
  std::string name_;
  rooms::RoomOptions options_;
  // What the properties, and the lists of names in the options, hold in memory.
  std::size_t held_ = 0;
  std::size_t namesHeld_ = 0;
  std::map<int, Seat> seats_;
  std::map<int, int> viewOwners_;
  int lastActorNumber_ = 0;
  int master_ = rooms::kNoActor;
  double lastVacated_ = 0;
  bool listingChanged_ = false;
  mutable std::optional<rooms::Bytes> packedInfo_;
  int mostSeats_;
  bool isShed_ = false;
  bool isJoining_ = false;
};

// Throws `ProtocolViolation` on an id or a name too long to be one.
void RequireShort(const std::string& name);

// Throws `ProtocolViolation` on a nickname or properties too large to pass on.
void RequireModestPlayer(const wire::EnterRoom& request);

}  // namespace lumen::server
