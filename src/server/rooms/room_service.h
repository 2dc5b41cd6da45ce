#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <span>
#include <vector>

#include "server/rooms/peer.h"
#include "server/rooms/room.h"

namespace lumen::server {

// Who is connected, and which lobbies and rooms exist. It knows nothing of what the rooms are used for.
class RoomService {
 public:
  explicit RoomService(std::function<double()> clock) : clock_(std::move(clock)) {}

  // The peer lives until `Lose` is called or the service closes its link.
  Peer& Admit(int clientPort);
  void Receive(Peer& peer, std::span<const std::uint8_t> frame);
  void Lose(Peer& peer);

  // Does what time has made due, and sends the room lists that have changed.
  void Tick();

  const std::list<Peer>& Peers() const { return peers_; }
  // Of one application, or of all when none is given.
  std::vector<rooms::LobbyInfo> Lobbies(const AppKey* app = nullptr) const;

  std::atomic<int> maxClients = 0;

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

  void DismissUnresponsivePeers(double now);
  void ExpireSeatsAndRooms(double now);
  void SendChangedRoomLists();
  void SendStatistics();
  wire::RoomList ListRooms(const AppKey& app, const std::string& lobby) const;

  std::function<double()> clock_;
  std::list<Peer> peers_;
  // In creation order.
  std::list<Room> rooms_;
  double nextStatistics_ = 0;
};

}  // namespace lumen::server
