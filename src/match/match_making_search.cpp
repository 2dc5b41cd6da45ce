// Matchmaking's searches: from a mode's lobby to a full, readied room.

#include <algorithm>
#include <cstdlib>

#include "match/match_making.h"
#include "match/room.h"
#include "platform/core/log.h"
#include "platform/rooms/view.h"
#include "servicelib/mono_extentions.h"

namespace lumen {
namespace {

using rooms::Client;

constexpr float kSafetyWait = 1;

int PlayerCount() { return static_cast<int>(Client::Main().Players().size()); }

// False outside a room, so a player who dropped out during a wait counts as not full.
bool IsRoomFull() {
  const rooms::Room* current = Client::Main().CurrentRoom();
  return current && current->IsFull();
}

bool Suits(const Mode& mine, const rooms::RoomInfo& info, const Mode& theirs) {
  // Only the searcher's own range counts: rank 10 with range 3 accepts rooms ranked 7 to 13,
  // whatever range they carry. Subtracting in 64 bits avoids overflow for extreme ranks.
  const bool isWithinRange = std::abs(std::int64_t{theirs.rank} - mine.rank) <= mine.rankRange;
  return info.isOpen && isWithinRange && theirs == mine && info.playerCount != mine.maxPlayers;
}

void LogCandidate(const rooms::RoomInfo& info, const Room& record) {
  std::string matchIds;
  for (const auto& match : record.matches) matchIds += " " + std::to_string(match->id);
  Log::Info("MM.Log : room {} {} players: {} master: {} rank: {} matches:{}", info.name,
            info.isOpen ? "open" : "closed", info.playerCount, info.masterNumber, record.mode->rank,
            matchIds);
}

void LogJoinError(const std::string& message) { Log::Info("Error joinig room : {}", message); }

}  // namespace

// The version is part of the name, so players with different matchmaking versions search in
// different lobbies: "classic" and "3" give "classic 3".
std::string MatchMaking::LobbyName(const std::string& modeName, const std::string& matchMakingVersion) {
  return modeName + " " + matchMakingVersion;
}

// Waits for the master, enters the mode's lobby, then joins or creates a room. An empty room_id
// leaves the choice to ChooseRoom. A failed join counts as a round in RetryForMatch.
void MatchMaking::SearchForMatch(std::shared_ptr<Room> room, const std::string& room_id) {
  this->room = std::move(room);
  const auto onError = [this](const std::string& message) {
    LogJoinError(message);
    RetryForMatch();
  };
  EnterLobbyOfRoom([this, room_id, onError] {
    JoinGame(
        *this->room, [this] { OnPublicRoomJoined(); }, onError, room_id);
  });
}

// Both sides pass the same id and then wait until the room is full. Unlike a public search, a
// failure here is not retried.
void MatchMaking::StartPrivateRoom(std::shared_ptr<Room> room, const std::string& room_id,
                                   Callback onCreateRoom) {
  this->room = std::move(room);
  this->onCreateRoom = std::move(onCreateRoom);
  const auto onJoin = [this] { WaitForOpponent([this] { OnPrivateRoomFilled(); }); };
  const auto onError = [](const std::string& message) {
    LogJoinError(message);
    Client::Main().LeaveRoom();
  };
  EnterLobbyOfRoom(
      [this, room_id, onJoin, onError] { CreatePrivateRoom(*this->room, room_id, onJoin, onError); });
}

void MatchMaking::EnterLobbyOfRoom(Callback onEntered) {
  const auto joinLobby = [this, onEntered = std::move(onEntered)] {
    const std::string name = LobbyName(room->mode->name.value_or(""), room->matchMakingVersion);
    Log::Info("MM: try join lobby: {}", name);
    JoinLobby(name, onEntered);
  };
  // A newer search replaces the wait of an older one, so that only one of them goes on to join a
  // lobby.
  c_waitForMaster.Stop();
  // Right after leaving a room or reconnecting the client is not yet on the master, so joining the
  // lobby has to wait.
  c_waitForMaster = MonoExtentions::Until(
      this, [] { return Client::Main().IsOnMaster(); }, joinLobby);
}

void MatchMaking::JoinLobby(const std::string& lobbyName, Callback onJoinLobby) {
  this->onJoinLobby = std::move(onJoinLobby);
  lobby = lobbyName;
  // The lobby is already the right one, so there is no join to wait for. The callback works with
  // the roomsInfo received last.
  if (Client::Main().CurrentLobby() == lobbyName) return RunAndClear(this->onJoinLobby);
  Client::Main().JoinLobby(lobbyName);
}

void MatchMaking::JoinGame(const Room& game, Callback onJoin, ErrorCallback onError,
                           const std::string& room_id) {
  Client& client = Client::Main();
  // Reported before the callbacks are stored, so a refused call does not disturb a join that is
  // under way.
  if (!client.InLobby()) return onError(client.InRoom() ? "already is in room" : "first join lobby");
  // Must be set before the request goes out, because OnJoinedRoom takes an empty onJoinRoom for a
  // cancelled search and leaves the room.
  onJoinRoom = std::move(onJoin);
  onJoinFail = std::move(onError);
  // A given id is used without testing whether the room suits. Only with no id and no suitable
  // room is one created.
  if (const auto name = room_id.empty() ? ChooseRoom(game) : room_id) {
    client.JoinRoom(*name);
  } else {
    CreateRoom(game);
  }
}

// Takes the first suitable room in the order of the list, not the nearest in rank. Rooms whose
// properties cannot be read are passed over.
std::optional<std::string> MatchMaking::ChooseRoom(const Room& game) const {
  for (const rooms::RoomInfo& info : roomsInfo) {
    const std::shared_ptr<Room> record = Room::TryFromProperties(info.properties);
    if (!record) continue;
    if (logdeep) LogCandidate(info, *record);
    if (Suits(*game.mode, info, *record->mode)) return info.name;
  }
  return std::nullopt;
}

void MatchMaking::CreateRoom(const Room& room) {
  Log::Info("MM.Log : Creating room ..");
  Client::Main().CreateRoom(NewRoomId(), OptionsFor(room, true), lobby.value_or(""));
}

void MatchMaking::CreatePrivateRoom(const Room& room, const std::string& id, Callback onJoin,
                                    ErrorCallback onError) {
  Log::Info("MM.Log : Creating private room ..");
  onJoinRoom = std::move(onJoin);
  onJoinFail = std::move(onError);
  // Whoever comes first creates the room and the other joins it by id. It is invisible, so public
  // searches do not find it in the list.
  Client::Main().JoinOrCreateRoom(id, OptionsFor(room, false), lobby.value_or(""));
}

rooms::RoomOptions MatchMaking::OptionsFor(const Room& game, bool isVisible) const {
  // Timeouts are kept in seconds and sent in milliseconds: 60 becomes 60000. Only the listed
  // property "room" shows in the lobby, and ChooseRoom needs it to read a room's mode and rank.
  return {.isVisible = isVisible,
          .publishUserIds = true,
          .maxPlayers = game.mode->maxPlayers,
          .playerTtlMs = PlayerTimeout() * 1000,
          .emptyRoomTtlMs = roomTimeout * 1000,
          .properties = game.ToHashtableLong(),
          .listedProperties = {"room"},
          .expectedUsers = game.expectedUsers};
}

// Whoever fills the room readies it for everybody.
void MatchMaking::OnPublicRoomJoined() {
  const auto waitForOthers = [this] { WaitForOthers([this] { RetryForMatch(); }); };
  // The player who created the room normally ends up here, waiting for somebody to fill it.
  if (!IsRoomFull()) return waitForOthers();
  AfterSafetyWait([this] { view_->Call("ReadyupGame", rooms::Target::allViaServer); }, waitForOthers);
}

// Each phone of a private room readies itself.
void MatchMaking::OnPrivateRoomFilled() {
  Log::Info("MM.Log : safety wait");
  const auto leave = [] {
    Client::Main().LeaveRoom();
    Log::Info("MM.Log : LeaveRoom on not enough player");
  };
  // No remote call is needed, as each side runs its own wait for a full room and its own check.
  AfterSafetyWait([this] { ReadyupGame(); }, leave);
}

// Pauses, then looks again whether the room is full, because a player may drop out in between.
// onLeaveRoom is cleared first so that a return to the master does not start a retry.
void MatchMaking::AfterSafetyWait(Callback ifStillFull, Callback otherwise) {
  onLeaveRoom = nullptr;
  // Has to come before the new wait starts, or it would stop that one as well.
  StopAllRoutines();
  MonoExtentions::Wait(this, kSafetyWait,
                       [ifStillFull, otherwise] { IsRoomFull() ? ifStillFull() : otherwise(); });
}

void MatchMaking::WaitForOthers(Callback onLeaveRoom) {
  Log::Info("Waiting");
  Log::Info("player count : {}", PlayerCount());
  // Not run when the time is up, but from OnConnectedToMaster once the room has been left.
  this->onLeaveRoom = std::move(onLeaveRoom);
  const auto tick = [this](float elapsed) { TellReceivers(&IMatchMakingCallback::OnTimerTick, elapsed); };
  const auto leaveIfAlone = [] {
    // If somebody joined in the meantime, the room is kept.
    if (PlayerCount() == 1 && Client::Main().LeaveRoom()) Log::Info("Leaving");
  };
  c_waitForOthers.Stop();
  c_waitForOthers = MonoExtentions::Timer(this, waitingForOthers, tick, leaveIfAlone);
}

// Two players who searched at the same moment each found no room and made one. Each still hears the lobby's
// list while alone in it, and the one whose room came later joins the other's.
void MatchMaking::OnRoomListWhileAlone(const std::vector<rooms::RoomInfo>& list) {
  // Moves only while the countdown runs and nobody else is in the room, so no opponent is left
  // behind.
  if (!c_waitForOthers.IsRunning() || !onLeaveRoom || PlayerCount() != 1) return;
  const std::optional<std::string> earlier = EarlierOpenRoom(list);
  if (!earlier) return;
  Log::Info("MM.Log : the earlier room {} is open too: moving there", *earlier);
  // Otherwise the countdown could end during the move and leave a room again.
  c_waitForOthers.Stop();
  // Replaces the retry set by WaitForOthers, so the return to the master leads to the named room
  // and does not count as a round.
  onLeaveRoom = [this, name = *earlier] { SearchForMatch(room, name); };
  Client::Main().LeaveRoom();
}

std::optional<std::string> MatchMaking::EarlierOpenRoom(const std::vector<rooms::RoomInfo>& list) const {
  const rooms::Room* current = Client::Main().CurrentRoom();
  if (!current || !room) return std::nullopt;
  for (const rooms::RoomInfo& info : list) {
    // The list's order decides who moves. With A before B, the player in B finds A and goes there,
    // while the player in A meets their own room first and stays. Without this stop the two could
    // swap rooms.
    if (info.name == current->name) return std::nullopt;
    const std::shared_ptr<Room> record = Room::TryFromProperties(info.properties);
    if (record && Suits(*room->mode, info, *record->mode)) return info.name;
  }
  return std::nullopt;
}

void MatchMaking::WaitForOpponent(Callback onReady) {
  Log::Info("Waiting for opponent to join");
  Log::Info("player count : {}", PlayerCount());
  c_untilOpponentJoin.Stop();
  // Sets no time limit: the wait lasts until the room is full or the routine is stopped, for
  // instance by CancelMatchfinding.
  c_untilOpponentJoin = MonoExtentions::Until(this, IsRoomFull, std::move(onReady));
}

void MatchMaking::RetryForMatch() {
  // With findMatchRetryTimes at 3, the first three calls search again with the same range. The
  // fourth resets the count and either gives up or widens the range.
  if (++retryTimes > findMatchRetryTimes) {
    retryTimes = 0;
    if (!extendRange) {
      StopAllRoutines();
      return TellReceivers(&IMatchMakingCallback::OnNoMatchFound);
    }
    // Changes the mode of the kept room, so the wider range holds for later rounds and grows
    // further: 100 plus 50 gives 150, then 200.
    room->mode->rankRange += extendRangeValue;
  }
  SearchForMatch(room);
}

// Being readied costs the entry fee, and any member can send this call as often as it likes.
void MatchMaking::ReadyupGame() {
  // The exchange sets the flag and returns its old value, so repeated calls end here. The room is
  // tested first, so a call outside a room does not use up the flag.
  if (!Client::Main().InRoom() || std::exchange(isReadied_, true)) return;
  Log::Info("MM.Log : ReadyupGame");
  StopAllRoutines();
  onLeaveRoom = nullptr;
  // Suits rejects closed rooms, so other searches no longer pick this one.
  Client::Main().CloseRoom();
  TellReceivers(&IMatchMakingCallback::OnMatchFound, false);
}

void MatchMaking::CancelMatchfinding(Callback onReady) {
  StopAllRoutines();
  // Clearing onJoinRoom is what tells OnJoinedRoom that the search was cancelled, should the join
  // still succeed.
  this->onReady = onLeaveRoom = onJoinRoom = onJoinLobby = nullptr;
  // A join that is under way may still fail, and must not start the next round then.
  onJoinFail = nullptr;
  retryTimes = 0;

  Client& client = Client::Main();
  // There is a room or lobby to leave, so onReady is kept for OnConnectedToMaster. When
  // disconnected, or on the master outside a lobby, it runs at once.
  if (client.IsConnected() && (!client.IsOnMaster() || client.InLobby())) {
    client.LeaveRoom();
    client.LeaveLobby();
    this->onReady = std::move(onReady);
  } else if (onReady) {
    onReady();
  }
}

void MatchMaking::Leave() {
  Client& client = Client::Main();
  if (!client.IsConnectedAndReady()) return;
  StopAllRoutines();
  retryTimes = 0;
  onLeaveRoom = nullptr;
  client.LeaveLobby();
  client.LeaveRoom();
  // Leaving for good gives up the seat, so no rejoin is offered afterwards.
  ForgetRoom();
}

// Searches only the list received last, so a room that is invisible or newer than that list is not
// found.
std::optional<rooms::RoomInfo> MatchMaking::IsRoomExist(const std::string& name) const {
  const auto found = std::ranges::find(roomsInfo, name, &rooms::RoomInfo::name);
  return found == roomsInfo.end() ? std::nullopt : std::optional(*found);
}

// Zero stands both for an empty lobby and for one missing from the last statistics.
int MatchMaking::GetLobbyPlayersCount(const std::string& name) const {
  const auto found = std::ranges::find(lobbiesDetails, name, &rooms::LobbyInfo::name);
  return found == lobbiesDetails.end() ? 0 : found->playerCount;
}

rooms::Properties MatchMaking::currentRoom() const {
  const rooms::Room* current = Client::Main().CurrentRoom();
  return current ? current->options.properties : rooms::Properties();
}

}  // namespace lumen
