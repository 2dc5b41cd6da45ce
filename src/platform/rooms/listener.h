#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rooms/wire/records.h"

namespace lumen::rooms {

class Client;
class View;

using PlayerPtr = std::shared_ptr<Player>;

// Hears what happens on a client, from `Client::Dispatch`; the client's state has changed by then.
// Register with `Client::AddListener`. A listener that is destroyed removes itself.
class Listener {
 public:
  Listener() = default;
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  virtual ~Listener();

  virtual void OnConnected() {}
  // After connecting, and again after leaving a lobby or a room.
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause) {}

  virtual void OnJoinedLobby() {}
  virtual void OnLeftLobby() {}
  // Always the complete list.
  virtual void OnRoomListUpdate(const std::vector<RoomInfo>&) {}
  // The list of the lobby that a room was entered from, heard while this player is alone in that room.
  virtual void OnRoomListWhileAlone(const std::vector<RoomInfo>&) {}
  virtual void OnLobbyStatisticsUpdate(const std::vector<LobbyInfo>&) {}

  virtual void OnCreatedRoom() {}
  virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
  virtual void OnLeftRoom() {}

  virtual void OnPlayerEnteredRoom(const PlayerPtr&) {}
  // A player who drops is reported twice: still listed while its seat is kept, then unlisted.
  virtual void OnPlayerLeftRoom(const PlayerPtr&) {}
  virtual void OnMasterSwitched(const PlayerPtr&) {}
  virtual void OnRoomPropertiesUpdate(const Properties& /*changes*/) {}
  virtual void OnPlayerPropertiesUpdate(const PlayerPtr&, const Properties& /*changes*/) {}
  virtual void OnRoomEvent(const RoomEvent&) {}

  // Heard, for every view, on the phone that controls it. Grant with `View::TransferOwnership`.
  virtual void OnOwnershipRequest(View&, const PlayerPtr& /*requester*/) {}
  virtual void OnOwnershipTransferred(View&) {}

 private:
  friend class Client;
  Client* heard_ = nullptr;
};

}  // namespace lumen::rooms
