#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/match_making_callback.h"
#include "platform/rooms/listener.h"
#include "platform/rooms/settings.h"
#include "platform/scene/component.h"

namespace lumen {

class MatchMakingConsole;
struct OnlineServer;
struct Room;

// The game's use of the room service: it connects, finds or makes a room for a mode, and passes what the
// service reports on to its receivers. Add those to the scene in the same build as this component.
//
// The flows continue through one-shot callbacks and through routines on this component; cancelling, leaving
// and readying a room stop all of those routines.
class MatchMaking : public Component, private rooms::Listener {
 public:
  using Callback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string& message)>;

  // Stored settings: the joined room's name (encrypted), the joined lobby's, and when the connection or the
  // focus was last lost, in seconds since 1970.
  static constexpr char kRoomKey[] = "room";
  static constexpr char kLobbyKey[] = "lobby";
  static constexpr char kDisconnectTimeKey[] = "disconnectTime";

  static inline Ref<MatchMaking> instance;

  // ---- The connection ----

  // Connects unless connected and ready; then the receivers get `OnConnect`.
  void SwitchOnline();
  // Runs `onConnect` when connected and ready, at once if possible. `onStart` runs only when that takes a
  // new connection.
  void SwitchOnline(const Callback& onStart, Callback onConnect);
  void Disconnect();

  // The active entries of the application config that the player's country may use.
  std::vector<OnlineServer> OnlineServers() const;
  // Nothing when the list is empty, or has shrunk below `nextServer`.
  std::optional<OnlineServer> CurrentServer() const;
  // Seconds that a dropped player keeps the seat, and may come back in: the current server entry's, or
  // `playerTimeout`. Both players of a room must agree, so the served configuration gives it.
  int PlayerTimeout() const;
  // Wraps to the first entry after the last.
  void SetNextServer(int index);

  // ---- Searching ----

  // With a `room_id` the first round joins that room, whatever its mode.
  void SearchForMatch(std::shared_ptr<Room> room, const std::string& room_id = "");
  // Joins the hidden room, or creates it and then runs `onCreateRoom`.
  void StartPrivateRoom(std::shared_ptr<Room> room, const std::string& room_id, Callback onCreateRoom = {});
  // `onReady` runs when the client is outside any lobby and room: at once if it is, or is not connected.
  void CancelMatchfinding(Callback onReady = {});
  // Leaves for good and forgets the room. Does nothing unless connected and ready.
  void Leave();
  // Closes the room and reports the match found, once for each joined room.
  void ReadyupGame();

  // The steps of a search. A lobby counts as joined when its first room list has come.
  void JoinLobby(const std::string& lobbyName, Callback onJoinLobby);
  void JoinGame(const Room& game, Callback onJoin, ErrorCallback onError, const std::string& room_id);
  void CreateRoom(const Room& room);
  void CreatePrivateRoom(const Room& room, const std::string& id, Callback onJoin, ErrorCallback onError);
  void WaitForOthers(Callback onLeaveRoom);
  // A room that this player could join and that was made before its own: of two that wait alone, the later
  // one's player moves to the earlier one. The lobby lists rooms in the order they were made, for both alike.
  std::optional<std::string> EarlierOpenRoom(const std::vector<rooms::RoomInfo>& list) const;
  void WaitForOpponent(Callback onReady);
  void RetryForMatch();

  // ---- Rejoining ----

  // Whether the stored room may still keep this player's seat. If not, it is forgotten.
  bool CheckForRejoin();
  // By this phone's own clock, since it lost the room: whether the room service has given its seat away.
  bool IsSeatTimeOver() const;
  void Rejoin(const std::string& roomName, Callback onJoin, ErrorCallback onFail);

  // ---- Lobbies and the debug panel ----

  static std::string LobbyName(const std::string& modeName, const std::string& matchMakingVersion);
  // The listed room of that name.
  std::optional<rooms::RoomInfo> IsRoomExist(const std::string& name) const;
  int GetLobbyPlayersCount(const std::string& name) const;
  void SetGamedata(std::shared_ptr<Room> game) { room = std::move(game); }
  // The current room's properties; empty outside a room.
  rooms::Properties currentRoom() const;
  void Console(bool active);

  // ---- Settings. Times are in seconds. ----

  bool useServer = false;  // Connect to the following server, whatever the application config says.
  std::string server;
  int serverPort = 0;
  std::string appID;

  int playerTimeout = 10;  // How long a dropped player's seat is kept, unless the server entry says.
  int roomTimeout = 10;    // How long an empty room lives.
  float connectionTimeOut = 5;
  float waitingForOthers = 20;
  int findMatchRetryTimes = 5;
  bool extendRange = false;  // After the retries, widen the rank range rather than give up.
  int extendRangeValue = 10;

  bool CrcCheckEnabled = false;
  bool NetworkStatisticsEnabled = true;
  int sendRate = 15;
  int sendRateOnSerialize = 15;
  int Mtu = 1024;
  float minfloatDeltaChange = 0.001f;
  float minVectorDeltaChange = 1e-8f;
  float minQuaternionDeltaChange = 0.001f;

  bool logdeep = false;
  Ref<MatchMakingConsole> console;

  // ---- State ----

  std::vector<Ref<MatchMakingCallback>> receivers;
  // Receivers that are no components. They hear everything after `receivers`.
  std::vector<std::shared_ptr<IMatchMakingCallback>> IgameCore;

  int nextServer = 0;
  int retryTimes = 0;
  std::shared_ptr<Room> room;        // Null before the first search.
  std::optional<std::string> lobby;  // The one last asked for.
  std::vector<rooms::RoomInfo> roomsInfo;
  std::vector<rooms::LobbyInfo> lobbiesDetails;
  Callback onLeaveRoom;
  RoutineHandle c_connect;

  // Only the debug panel uses these.
  MatchMakingState State = MatchMakingState::offline;
  std::string roomName;

 protected:
  void OnCreate() override;
  void OnFocus(bool hasFocus) override;
  void OnPause(bool paused) override;
  void OnQuit() override;

 private:
  void Initial();
  void Reconnect(Callback onConnected);
  Routine Connect(Callback onconnect);
  rooms::Settings ChooseSettings() const;

  void EnterLobbyOfRoom(Callback onEntered);
  std::optional<std::string> ChooseRoom(const Room& game) const;
  rooms::RoomOptions OptionsFor(const Room& game, bool isVisible) const;
  void OnPublicRoomJoined();
  void OnPrivateRoomFilled();
  // Whoever filled the room may have left again a moment later.
  void AfterSafetyWait(Callback ifStillFull, Callback otherwise);

  void StoreDisconnectTime() const;
  static void ForgetRoom();

  void OnConnected() override;
  void OnConnectedToMaster() override;
  void OnDisconnected(rooms::DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnLeftLobby() override;
  void OnRoomListUpdate(const std::vector<rooms::RoomInfo>& list) override;
  void OnRoomListWhileAlone(const std::vector<rooms::RoomInfo>& list) override;
  void OnLobbyStatisticsUpdate(const std::vector<rooms::LobbyInfo>& list) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const rooms::PlayerPtr& player) override;
  void OnPlayerLeftRoom(const rooms::PlayerPtr& player) override;
  void OnMasterSwitched(const rooms::PlayerPtr& player) override;
  void OnRoomPropertiesUpdate(const rooms::Properties& changes) override;
  void OnPlayerPropertiesUpdate(const rooms::PlayerPtr& player, const rooms::Properties& changes) override;
  void OnRoomEvent(const rooms::RoomEvent& event) override;

  template <class... Parameters, class... Args>
  void TellReceivers(void (IMatchMakingCallback::*operation)(Parameters...), const Args&... args) const {
    for (const Ref<MatchMakingCallback>& receiver : receivers) {
      if (receiver) ((*receiver).*operation)(args...);
    }
    for (const auto& receiver : IgameCore) ((*receiver).*operation)(args...);
  }

  // The slot is cleared after its continuation has run, so one that refills its own slot loses that value.
  template <class Slot, class... Args>
  static void RunAndClear(Slot& slot, const Args&... args) {
    if (const Slot continuation = slot) continuation(args...);
    slot = nullptr;
  }

  Ref<rooms::View> view_;
  // The room joined last has been readied, or was rejoined and so needs no readying.
  bool isReadied_ = false;
  rooms::Settings defaultSetting;
  Callback onConnect, onReady, onJoinLobby, onCreateRoom, onJoinRoom;
  ErrorCallback onJoinFail;
  RoutineHandle c_waitForMaster, c_waitForOthers, c_untilOpponentJoin;
};

}  // namespace lumen
