/*
 * Sorts the server's notices by type through three sets of overloads. Notices about the
 * connection, the lobby, and entering or leaving a room have an `On` of their own, and the other
 * types fall to the `On` template. `InRoom` takes such a notice together with its room, and `From`
 * takes a relayed message together with the player who sent it.
 */
#pragma once

#include "platform/rooms/client.h"
#include "platform/rooms/wire/messages.h"

namespace lumen::rooms {

// Applies what the server says to the client's state, and then tells the listeners and views.
class NoticeHandler {
 public:
  // Keeps only a reference, so the client must outlive the handler.
  explicit NoticeHandler(Client& client) : client_(client) {}

  void Handle(const wire::Notice& notice);

 private:
  void On(const wire::Welcome& notice);
  void On(const wire::Goodbye& notice);
  void On(const wire::Pong& notice);
  void On(const wire::LobbyJoined& notice);
  void On(const wire::LobbyLeft& notice);
  void On(const wire::RoomList& notice);
  void On(const wire::Statistics& notice);
  void On(const wire::RoomEntered& notice);
  void On(const wire::EntryRefused& notice);
  void On(const wire::RoomLeft& notice);

  // News of a room that the client has left meanwhile is dropped.
  template <class RoomNotice>
  void On(const RoomNotice& notice);
  // A notice type without its own `On` needs an `InRoom` that accepts it, either here or through
  // the template for relayed messages.
  void InRoom(Room& room, const wire::RoomClosed& notice);
  void InRoom(Room& room, const wire::PlayerEntered& notice);
  void InRoom(Room& room, const wire::PlayerLeft& notice);
  void InRoom(Room& room, const wire::MasterSwitched& notice);
  void InRoom(Room& room, const wire::OwnerChanged& notice);

  template <class Message>
  void InRoom(Room& room, const wire::Relayed<Message>& notice);
  void From(const PlayerPtr& sender, const wire::SetRoomProperties& message);
  void From(const PlayerPtr& sender, const wire::SetPlayerProperties& message);
  void From(const PlayerPtr& sender, const wire::RemoteCall& message);
  void From(const PlayerPtr& sender, const wire::RawEvent& message);
  void From(const PlayerPtr& sender, const wire::StreamUpdate& message);
  void From(const PlayerPtr& sender, const wire::RequestOwnership& message);

  void AnnounceMaster();
  View* FindView(int viewId) const;

  Client& client_;
};

}  // namespace lumen::rooms
