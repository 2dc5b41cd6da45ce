/*
 * Applies each decoded notice to the client and then tells the listeners, who thus find the new
 * state in place. `Handle` picks an `On` by the notice's type; types without one of their own fall
 * to the template, which passes them to `InRoom` if there is a room. Relayed messages go on to
 * `From` with the player who sent them. Listeners may leave or disconnect during a callback, so
 * steps that follow one check the state again.
 */
#include "platform/rooms/notice_handler.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/rooms/view.h"

namespace lumen::rooms {

using State = Client::State;

void NoticeHandler::Handle(const wire::Notice& notice) {
  std::visit([this](const auto& held) { On(held); }, notice);
}

void NoticeHandler::On(const wire::Welcome&) {
  if (client_.state_ != State::connecting) return;
  client_.state_ = State::onMaster;
  client_.Notify(&Listener::OnConnected);
  AnnounceMaster();
}

void NoticeHandler::On(const wire::Goodbye& notice) { client_.Fail(notice.cause); }

void NoticeHandler::On(const wire::Pong& notice) {
  // Taking the ping out also stops it from ageing towards a timeout. An unknown or repeated serial
  // finds nothing and leaves the last value. A ping sent at 12.000 and answered at 12.045 gives
  // 45.
  if (const auto ping = client_.pingsUnderWay_.extract(notice.serial)) {
    client_.roundTripMs_ = static_cast<int>(std::lround((client_.clock_() - ping.mapped()) * 1000));
  }
}

// The answer to a request that a later one has overtaken does not count, and neither does its list.
void NoticeHandler::On(const wire::LobbyJoined& notice) {
  if (client_.requestedLobby_ != notice.name) return;
  // Emptying the request makes a repeated answer fail the comparison above, since an empty
  // optional equals no name.
  client_.lobby_ = std::exchange(client_.requestedLobby_, std::nullopt);
  client_.Notify(&Listener::OnJoinedLobby);
}

// `lobby_` is not touched, as `LeaveLobby` has cleared it already.
void NoticeHandler::On(const wire::LobbyLeft&) {
  client_.Notify(&Listener::OnLeftLobby);
  AnnounceMaster();
}

void NoticeHandler::On(const wire::RoomList& notice) {
  // Returns after the lobby's callback, so one list is never reported in both ways, even if a
  // listener changes the state. With neither a lobby nor a room, the list is dropped.
  if (client_.InLobby())
    return client_.Notify([&](Listener& listener) { listener.OnRoomListUpdate(notice.rooms); });
  if (client_.InRoom())
    client_.Notify([&](Listener& listener) { listener.OnRoomListWhileAlone(notice.rooms); });
}

void NoticeHandler::On(const wire::Statistics& notice) {
  client_.Notify([&](Listener& listener) { listener.OnLobbyStatisticsUpdate(notice.lobbies); });
}

void NoticeHandler::On(const wire::RoomEntered& notice) {
  if (client_.state_ != State::joining) return;
  Room room{notice.name, notice.options, notice.masterNumber, {}, notice.viewOwners};
  for (const Player& listed : notice.players) {
    const auto player = room.players.emplace_back(std::make_shared<Player>(listed));
    // The entry with this client's own number becomes `local_`, the same object as in the room's
    // list, so a change to either shows in both. The user id has to be copied from the old local
    // player before that is replaced.
    if (player->actorNumber != notice.actorNumber) continue;
    player->isLocal = true;
    player->userId = client_.local_->userId;
    client_.local_ = player;
  }
  client_.room_ = std::move(room);
  client_.lobby_.reset();
  client_.state_ = State::inRoom;
  if (notice.created) client_.Notify(&Listener::OnCreatedRoom);
  // A listener of `OnCreatedRoom` may have left already.
  if (client_.InRoom()) client_.Notify(&Listener::OnJoinedRoom);
}

void NoticeHandler::On(const wire::EntryRefused& notice) {
  if (client_.state_ != State::joining) return;
  // Back on the master before the callback, so that a listener can try another room from within
  // it. Joining or creating in one request, and rejoining, are reported as failures to join.
  client_.state_ = State::onMaster;
  const auto failed =
      notice.entry == wire::Entry::create ? &Listener::OnCreateRoomFailed : &Listener::OnJoinRoomFailed;
  const std::string message(Describe(notice.refusal));
  client_.Notify([&](Listener& listener) { (listener.*failed)(static_cast<int>(notice.refusal), message); });
}

void NoticeHandler::On(const wire::RoomLeft&) {
  if (client_.state_ != State::leaving) return;
  client_.state_ = State::onMaster;
  client_.Notify(&Listener::OnLeftRoom);
  AnnounceMaster();
}

template <class RoomNotice>
void NoticeHandler::On(const RoomNotice& notice) {
  // Notices about a room can still arrive after `LeaveRoom` has forgotten it; they end here.
  if (client_.room_) InRoom(*client_.room_, notice);
}

void NoticeHandler::InRoom(Room& room, const wire::RoomClosed&) { room.options.isOpen = false; }

void NoticeHandler::InRoom(Room& room, const wire::PlayerEntered& notice) {
  // A player who returns to a kept seat is overwritten in place, so whoever holds the pointer sees
  // the new values and the position in the list stays.
  PlayerPtr player = room.FindPlayer(notice.player.actorNumber);
  // A newcomer has the highest number so far, which keeps the list ascending.
  if (!player) player = room.players.emplace_back(std::make_shared<Player>());
  *player = notice.player;
  client_.Notify([&](Listener& listener) { listener.OnPlayerEnteredRoom(player); });
}

void NoticeHandler::InRoom(Room& room, const wire::PlayerLeft& notice) {
  // This copy of the pointer keeps the player alive for the listeners after it is erased from the
  // list.
  const PlayerPtr player = room.FindPlayer(notice.actorNumber);
  if (!player) return;
  player->isInactive = notice.keepsSeat;
  if (!notice.keepsSeat) {
    std::erase(room.players, player);
    std::erase_if(room.viewOwners, [&](const auto& entry) { return entry.second == notice.actorNumber; });
  }
  client_.Notify([&](Listener& listener) { listener.OnPlayerLeftRoom(player); });
}

void NoticeHandler::InRoom(Room& room, const wire::MasterSwitched& notice) {
  const PlayerPtr master = room.FindPlayer(notice.actorNumber);
  // An unlisted number leaves the old master in place.
  if (!master) return;
  room.masterNumber = notice.actorNumber;
  client_.Notify([&](Listener& listener) { listener.OnMasterSwitched(master); });
}

void NoticeHandler::InRoom(Room& room, const wire::OwnerChanged& notice) {
  room.viewOwners[notice.viewId] = notice.owner;
  client_.Notify([&](Listener& listener) {
    // Looked up again for each listener, since the one before may have done away with the view.
    if (View* view = FindView(notice.viewId)) listener.OnOwnershipTransferred(*view);
  });
}

template <class Message>
void NoticeHandler::InRoom(Room& room, const wire::Relayed<Message>& notice) {
  // Messages from a sender who is no longer listed are dropped.
  if (const PlayerPtr sender = room.FindPlayer(notice.sender)) From(sender, notice.message);
}

void NoticeHandler::From(const PlayerPtr&, const wire::SetRoomProperties& message) {
  // The room is there, because the template `On` has checked it. `Client::SetRoomProperties` only
  // sends its changes and merges nothing itself.
  Merge(client_.room_->options.properties, message.changes);
  client_.Notify([&](Listener& listener) { listener.OnRoomPropertiesUpdate(message.changes); });
}

void NoticeHandler::From(const PlayerPtr& sender, const wire::SetPlayerProperties& message) {
  Merge(sender->properties, message.changes);
  client_.Notify([&](Listener& listener) { listener.OnPlayerPropertiesUpdate(sender, message.changes); });
}

void NoticeHandler::From(const PlayerPtr& sender, const wire::RemoteCall& message) {
  if (View* view = FindView(message.viewId)) return view->Receive(*sender, message.name, message.arguments);
  Log::Warning("Dropped the remote call \"{}\": there is no view {}", message.name, message.viewId);
}

void NoticeHandler::From(const PlayerPtr& sender, const wire::RawEvent& message) {
  const RoomEvent event{static_cast<std::uint8_t>(message.code), sender->actorNumber, message.content};
  client_.Notify([&](Listener& listener) { listener.OnRoomEvent(event); });
}

void NoticeHandler::From(const PlayerPtr&, const wire::StreamUpdate& message) {
  // Values for an unknown view are dropped without a log entry, unlike a remote call.
  if (View* view = FindView(message.viewId)) view->ReadStream(message.values);
}

void NoticeHandler::From(const PlayerPtr& sender, const wire::RequestOwnership& message) {
  View* requested = FindView(message.viewId);
  // A view that allows takeover is handed over at once, without asking the listeners.
  if (requested && requested->allowsTakeover) {
    requested->TransferOwnership(*sender);
    return;
  }
  client_.Notify([&](Listener& listener) {
    if (View* view = FindView(message.viewId)) listener.OnOwnershipRequest(*view, sender);
  });
}

// Unless a listener of the callback before this one has taken the client elsewhere.
void NoticeHandler::AnnounceMaster() {
  if (client_.IsOnMaster()) client_.Notify(&Listener::OnConnectedToMaster);
}

View* NoticeHandler::FindView(int viewId) const {
  const auto entry = client_.views_.find(viewId);
  return entry == client_.views_.end() ? nullptr : entry->second;
}

}  // namespace lumen::rooms
