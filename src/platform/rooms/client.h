#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/listener.h"
#include "platform/rooms/settings.h"

namespace lumen::rooms {

class Connection;

namespace wire {
enum class Entry;
}

// The room a client is in.
struct Room {
  std::string name;
  // As they are now: closing the room and changing its properties show here.
  RoomOptions options;
  int masterNumber = kNoActor;
  // Ascending by actor number, with the players whose seats are only being kept.
  std::vector<PlayerPtr> players;
  std::map<int, int> viewOwners;

  int PlayerCount() const { return static_cast<int>(players.size()); }
  bool IsFull() const { return PlayerCount() == options.maxPlayers; }
  // Null when no such player is listed.
  PlayerPtr FindPlayer(int actorNumber) const;
};

// The client of the room service.
//
// An operation answers whether it was accepted; in the wrong state it is refused and nothing else happens.
// What is accepted waits for `Flush` at the end of the frame, and listeners hear the outcome in a later
// `Dispatch`, never inside the call that caused it.
class Client {
 public:
  enum class State { disconnected, connecting, onMaster, joining, inRoom, leaving };

  // The game's one client, which the frame loop drives on the scene's real time.
  static Client& Main();

  // The clock gives seconds from any fixed moment.
  explicit Client(std::function<double()> clock);
  ~Client();

  // Read by `Connect`.
  Settings settings;
  Tuning tuning;
  // Serves whoever connects without naming a server. With no host, that is the port after the backend's.
  Address nameServer;
  // A client without one connects as a guest, under a random id.
  std::string userId;
  // The backend's token, which proves `userId` to the service. Only a guest goes without one.
  std::string token;
  // A kept seat is given back only with the secret that took it. Empty means this installation's own.
  std::string secret;
  // Others see the nickname that a player had when it joined.
  std::string nickname;

  void AddListener(Listener& listener);
  void RemoveListener(Listener& listener);

  // Each frame: `Dispatch` before the scene's updates, `Flush` after them.
  void Dispatch();
  void Flush();

  State CurrentState() const { return state_; }
  bool IsConnected() const { return state_ != State::disconnected && state_ != State::connecting; }
  bool IsConnectedAndReady() const { return IsOnMaster() || InRoom(); }
  bool IsOnMaster() const { return state_ == State::onMaster; }
  bool InLobby() const { return lobby_.has_value(); }
  bool InRoom() const { return state_ == State::inRoom; }
  bool IsMaster() const { return room_ && room_->masterNumber == local_->actorNumber; }
  const std::optional<std::string>& CurrentLobby() const { return lobby_; }
  // Null unless `InRoom`. Do not keep it: leaving or disconnecting ends it at once.
  const Room* CurrentRoom() const { return room_ ? &*room_ : nullptr; }
  // Empty outside a room.
  std::vector<PlayerPtr> Players() const { return room_ ? room_->players : std::vector<PlayerPtr>(); }
  // Never null; outside a room it has no actor number.
  const PlayerPtr& LocalPlayer() const { return local_; }

  bool Connect();
  bool ConnectToMaster(const Address& server, const std::string& appId);
  // Discards what has not been flushed, so a seat given up in the same frame is kept after all. Listeners
  // hear of it only when the connection had been made.
  void Disconnect();

  bool JoinLobby(const std::string& name);
  bool LeaveLobby();

  bool CreateRoom(const std::string& name, const RoomOptions& options, const std::string& lobby);
  bool JoinRoom(const std::string& name);
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const std::string& lobby);
  bool RejoinRoom(const std::string& name);
  // For good: the seat is not kept.
  bool LeaveRoom();
  bool CloseRoom();

  bool SetRoomProperties(const Properties& changes);
  // Outside a room they are kept, and published on joining one.
  void SetPlayerProperties(const Properties& changes);

  // To the listed actors, or to all others. The sender never gets a copy.
  bool RaiseEvent(std::uint8_t code, const Bytes& content,
                  const std::optional<std::vector<int>>& receivers = std::nullopt);

  // In milliseconds.
  int RoundTripTime() const { return roundTripMs_; }
  int ConnectionTime() const;
  Traffic CurrentTraffic() const;
  // Empty unless connected with `tuning.networkStatistics` on.
  std::string StatisticsText() const;

  // For whoever drives the network by hand. `Poll` moves bytes without calling any listener.
  void Poll();
  void SetConditions(const Conditions& conditions);
  // Breaks the connection as a failing network would; both ends notice at once.
  void Sever();

 private:
  friend class View;
  friend class NoticeHandler;

  bool Open(const Address& server, const std::string& appId);
  void Close();
  void Fail(DisconnectCause cause);
  void ForgetRoom();
  void HandleNotices();
  std::optional<DisconnectCause> FindFailure() const;
  void KeepAlive();
  void WriteStreams();

  bool Queue(Bytes frame);
  bool QueueInRoom(Bytes frame) { return InRoom() && Queue(std::move(frame)); }
  bool Enter(wire::Entry entry, const std::string& name, const RoomOptions& options = {},
             const std::string& lobby = {});

  // Neither a listener that throws nor one that is removed meanwhile disturbs the rest.
  void Notify(const std::function<void(Listener&)>& callback);

  std::function<double()> clock_;
  std::unique_ptr<Connection> connection_;
  std::vector<Listener*> listeners_;
  std::map<int, View*> views_;

  State state_ = State::disconnected;
  std::vector<Bytes> unsent_;
  bool owesDisconnectNotice_ = false;
  std::optional<std::string> lobby_;
  std::optional<std::string> requestedLobby_;
  std::optional<Room> room_;
  PlayerPtr local_;

  double openedAt_ = 0;
  double lastHeard_ = 0;
  double nextPing_ = 0;
  double nextStream_ = 0;
  int pingSerial_ = 0;
  std::map<int, double> pingsUnderWay_;
  int roundTripMs_ = 0;
};

}  // namespace lumen::rooms
