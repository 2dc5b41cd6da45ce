// What matchmaking does with the room service's news of lobbies, rooms and players.

#include "match/match_making.h"
#include "platform/core/log.h"
#include "platform/host/preferences.h"
#include "platform/rooms/client.h"
#include "session/secure_store.h"

namespace lumen {

using rooms::Client;
using Receiver = IMatchMakingCallback;

// Only logs and stores the lobby name. The callback kept in onJoinLobby waits for
// OnRoomListUpdate, because JoinGame chooses from roomsInfo and needs a list of the new lobby.
void MatchMaking::OnJoinedLobby() {
  const std::string name = Client::Main().CurrentLobby().value_or("");
  Log::Info("MM.Log : {} joined the lobby {}", Client::Main().nickname, name);
  Preferences::SetText(kLobbyKey, name);
}

void MatchMaking::OnLeftLobby() { Log::Info("MM.Log : left the lobby"); }

void MatchMaking::OnRoomListUpdate(const std::vector<rooms::RoomInfo>& list) {
  Log::Info("MM.Log : the lobby lists {} rooms", list.size());
  // Replaced before the callback runs, since that callback leads to ChooseRoom, which reads this
  // copy.
  roomsInfo = list;
  if (logdeep) {
    for (const rooms::RoomInfo& info : list) {
      Log::Info("MM.Log : room {} {} players: {} master: {}", info.name, info.isOpen ? "open" : "closed",
                info.playerCount, info.masterNumber);
    }
  }
  RunAndClear(onJoinLobby);
  TellReceivers(&Receiver::OnJoinLobby);
}

void MatchMaking::OnLobbyStatisticsUpdate(const std::vector<rooms::LobbyInfo>& list) {
  Log::Info("MM.Log : statistics of {} lobbies", list.size());
  lobbiesDetails = list;
  TellReceivers(&Receiver::OnLobbyUpdated, list);
}

void MatchMaking::OnCreatedRoom() {
  Log::Info("MM.Log : room created");
  RunAndClear(onCreateRoom);
  TellReceivers(&Receiver::OnCreateRoom);
}

void MatchMaking::OnCreateRoomFailed(int code, const std::string& message) {
  Log::Info("MM.Log : creating the room failed: {} {}", code, message);
}

void MatchMaking::OnJoinedRoom() {
  Client& client = Client::Main();
  if (!client.InRoom()) return;
  Log::Info("MM.Log : joined the room {}", client.CurrentRoom()->name);
  // A new room starts unreadied. This must come before onJoinRoom runs, because the callback set
  // by Rejoin turns the flag on again.
  isReadied_ = false;
  if (onJoinRoom) {
    // CheckForRejoin offers a rejoin only while this key exists, so it is written before the
    // callback can move the game on.
    SecureStore::SetText(kRoomKey, client.CurrentRoom()->name);
    RunAndClear(onJoinRoom);
  } else {
    // The search was cancelled while the join was under way.
    client.LeaveRoom();
    // Without these two keys CheckForRejoin refuses, so a room the player gave up is not offered
    // again.
    Preferences::Remove(kRoomKey);
    Preferences::Remove(kDisconnectTimeKey);
  }
  // StartPrivateRoom may join a room that already exists, and then no creation is reported.
  // Dropping the callback here keeps it from firing for a later room.
  onCreateRoom = nullptr;
  TellReceivers(&Receiver::OnjoinRoom);
}

void MatchMaking::OnJoinRoomFailed(int code, const std::string& message) {
  Log::Info("MM.Log : joining the room failed: {} {}", code, message);
  // A room that is gone cannot be rejoined, so its stored keys go too. Other messages leave the
  // keys in place.
  if (message == "Game does not exists") ForgetRoom();
  // Receivers hear of the failure before the callback runs, which in a public search starts the
  // next round through RetryForMatch.
  TellReceivers(&Receiver::OnjoinFail, message);
  RunAndClear(onJoinFail, message);
}

void MatchMaking::OnLeftRoom() {
  Log::Info("MM.Log : left the room");
  TellReceivers(&Receiver::OnLeftTheRoom);
}

void MatchMaking::OnPlayerEnteredRoom(const rooms::PlayerPtr& player) {
  // Ends the countdown of WaitForOthers. It also keeps OnRoomListWhileAlone from moving this
  // player away, as that needs the countdown to be running.
  c_waitForOthers.Stop();
  Log::Info("MM.Log : player entered: {}",
            player->nickname.empty() ? std::to_string(player->actorNumber) : player->nickname);
  TellReceivers(&Receiver::OnPlayerEnter, *player);
}

void MatchMaking::OnPlayerLeftRoom(const rooms::PlayerPtr& player) {
  TellReceivers(&Receiver::OnPlayerLeft, *player);
}

void MatchMaking::OnMasterSwitched(const rooms::PlayerPtr& player) {
  Log::Info("MM.Log : the master is now {}", player->userId);
}

void MatchMaking::OnRoomPropertiesUpdate(const rooms::Properties& changes) {
  if (logdeep) Log::Info("MM.Log : room properties changed: {}", rooms::ToString(changes));
  TellReceivers(&Receiver::OnRoomStateChanged, changes);
}

void MatchMaking::OnPlayerPropertiesUpdate(const rooms::PlayerPtr& player, const rooms::Properties& changes) {
  TellReceivers(&Receiver::OnPlayerStateChanged, *player, changes);
  if (logdeep) Log::Info("MM.Log : player properties changed: {}", rooms::ToString(changes));
}

void MatchMaking::OnRoomEvent(const rooms::RoomEvent& event) {
  Log::Info("MM.Log : Event received = {}", event.ToString());
  TellReceivers(&Receiver::OnEvent, event);
}

}  // namespace lumen
