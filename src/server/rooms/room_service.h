#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "server/rooms/peer.h"
#include "server/rooms/room.h"

namespace lumen::server {

// The user id of the account whose token this is, or nothing for an unknown token.
using UserOfToken = std::function<std::optional<std::string>(const std::string& token)>;
// The user ids of the accounts that may not use the service, as they are now.
using BannedUsers = std::function<const std::set<std::string>&()>;

// Who is connected, and which lobbies and rooms exist. It knows nothing of what the rooms are used for.
//
// A hello must prove its user id with that account's token, unless the id is a guest's, and the account
// must not be banned; a player banned later loses the connection, and any seat, within a second. Each address
// may hold only so many connections, rooms and bytes of properties, so that one client cannot crowd out
// the rest; rooms and properties are bounded in all as well, and when the whole is taken, the addresses
// that hold the most give way to a newcomer.
//
// The sender pays: each connection has allowances of requests, of copies sent on its behalf and of their
// bytes, and its link is held back while it has spent them, or while its receivers have not yet taken much
// of what it sent. A receiver that stops reading is cut, and so is a sender that is held back for most of a
// while: it floods. So all rooms share one thread, each connection's turn being a bounded amount of work.
class RoomService {
 public:
  // What may wait for a connection; beyond it the connection is cut at once.
  static constexpr std::size_t kLargestBacklog = 2 * wire::kNoticeLimits.bytes;

  // Without `userOfToken` only guests are welcome; without `bannedUsers` nobody is banned.
  RoomService(std::function<double()> clock, UserOfToken userOfToken, BannedUsers bannedUsers = {});

  // Whether another connection from the address is welcome.
  bool HasRoomFor(const std::string& address) const;
  // The peer lives until `Lose` is called or the service closes its link.
  Peer& Admit(const std::string& address, int clientPort);
  void Receive(Peer& peer, std::span<const std::uint8_t> frame);
  void Lose(Peer& peer);

  // Does what time has made due, and sends the room lists that have changed.
  void Tick();

  const std::list<Peer>& Peers() const { return peers_; }
  // Of one application, or of all when none is given.
  std::vector<rooms::LobbyInfo> Lobbies(const AppKey* app = nullptr) const;

  std::atomic<int> maxClients = 0;
  std::atomic<int> maxClientsPerAddress = 0;
  // The seats of a room, whatever its options ask.
  std::atomic<int> mostSeats = 8;
  // What the properties of rooms that nobody is in may hold in all. They wait for players who may come
  // back, but past this much the largest holders' oldest empty rooms go at once, so that memory comes back
  // soon after a crowd has left rather than when its rooms expire.
  std::atomic<std::size_t> mostHeldByEmptyRooms = 48 * 1024 * 1024;

 private:
  void Handle(Peer& peer, const wire::Hello& hello);
  void Handle(Peer& peer, const wire::Ping& ping);
  void Handle(Peer& peer, const wire::JoinLobby& request);
  void Handle(Peer& peer, const wire::LeaveLobby& request);
  void Handle(Peer& peer, const wire::EnterRoom& request);
  void Handle(Peer& peer, const wire::LeaveRoom& request);
  template <class MemberRequest>
  void Handle(Peer& peer, const MemberRequest& request);

  std::optional<rooms::Refusal> Enter(Peer& peer, const wire::EnterRoom& request);
  std::optional<rooms::Refusal> Create(Peer& peer, const wire::EnterRoom& request);
  std::optional<rooms::Refusal> Rejoin(Peer& peer, Room& room);
  Room* FindRoom(const AppKey& app, const std::string& name);
  void Dismiss(Peer& peer, rooms::DisconnectCause cause);

  bool Proves(const wire::Hello& hello) const;
  bool IsBanned(const std::string& userId) const;
  bool MayCreate(const Peer& peer);

  // Counts the request against the peer's allowances, and holds its link back when it has spent them.
  void Charge(Peer& peer, const wire::Request& request, std::size_t size, double now);
  void Spend(Peer& peer, Work work, double amount, double now);
  // Counts the spell for which the peer was held back, as it ends; false for a peer that floods.
  bool MayStillBeHeld(Peer& peer, double now);
  void ReleaseHeldPeers(double now);
  bool ShedConnectionFor(const std::string& address);
  bool ShedRoomFor(const std::string& address);
  void ShedDataFor(const std::string& address, std::size_t shortBy);
  void ShedDataOfEmptyRooms();
  void RemoveRoom(std::list<Room>::iterator room);

  void DismissUnresponsivePeers(double now);
  void DismissBannedPeers(double now);
  void ExpireSeatsAndRooms(double now);
  void MarkListsStale(const Room& room);
  void SendChangedRoomLists(double now);
  void SendStatistics();
  rooms::Bytes ListRooms(const AppKey& app, const std::string& lobby) const;

  using LobbyKey = std::pair<AppKey, std::string>;
  // A lobby's latest list, built at most a few times a second however often its rooms change.
  struct Listing {
    wire::Link::SharedFrame frame;
    int serial = 0;
    bool isStale = true;
    double nextBuild = 0;
  };

  std::function<double()> clock_;
  UserOfToken userOfToken_;
  BannedUsers bannedUsers_;
  std::list<Peer> peers_;
  std::uint64_t lastSerial_ = 0;
  std::map<std::string, int> connectionsByAddress_;
  int welcomed_ = 0;
  std::map<std::string, int> welcomedByAddress_;
  std::map<std::string, int> welcomedByAccount_;
  std::map<std::string, std::shared_ptr<wire::Charge>> chargesByAddress_;
  Ledger ledger_;
  // In creation order.
  std::list<Room> rooms_;
  // The room that the next tick looks after first.
  std::list<Room>::iterator nextVisit_ = rooms_.end();
  std::map<std::string, int> roomsByAddress_;
  std::map<std::uint64_t, int> roomsByConnection_;
  std::map<LobbyKey, Listing> listings_;
  std::map<LobbyKey, Listing> waitersListings_;
  // Every list built gets a new number, so that a client that moves between lobby and room still hears it.
  int listSerial_ = 0;
  double nextStatistics_ = 0;
  double nextBanCheck_ = 0;
  double nextEmptyCheck_ = 0;
  std::size_t releasedSinceTrim_ = 0;
};

}  // namespace lumen::server
