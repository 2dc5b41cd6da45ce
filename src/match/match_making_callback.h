#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/rooms/wire/records.h"
#include "platform/scene/component.h"

namespace lumen {

namespace rooms {
class View;
}

NAMED_ENUM(MatchMakingState, offline, online, rejoin, ingame, findingMatch, findingOpponent);

NAMED_ENUM(MatchState, none, loadMap, gameStart, warmup, preRoundStart, roundStarted, gameResult,
           waiting_for_others);

// What `MatchMaking` tells its receivers of the room service. A receiver overrides what it needs.
class IMatchMakingCallback {
 public:
  virtual ~IMatchMakingCallback() = default;

  // The connection.
  virtual void OnTimeout() {}
  virtual void OnDisconnect(rooms::DisconnectCause /*reason*/) {}
  virtual void OnConnect() {}

  // Lobbies and rooms.
  virtual void OnJoinLobby() {}
  virtual void OnLobbyUpdated(const std::vector<rooms::LobbyInfo>& /*list*/) {}
  virtual void OnCreateRoom() {}
  virtual void OnjoinRoom() {}
  virtual void OnjoinFail(const std::string& /*reson*/) {}
  virtual void OnLeftTheRoom() {}
  virtual void OnRoomStateChanged(const rooms::Properties& /*propertiesThatChanged*/) {}
  virtual void OnPlayerEnter(const rooms::Player& /*player*/) {}
  virtual void OnPlayerLeft(const rooms::Player& /*player*/) {}
  virtual void OnPlayerStateChanged(const rooms::Player& /*player*/,
                                    const rooms::Properties& /*propertiesThatChanged*/) {}
  virtual void OnEvent(const rooms::RoomEvent& /*event*/) {}

  // The search.
  virtual void OnMatchFound(bool /*isRejoin*/) {}
  virtual void OnNoMatchFound() {}
  virtual void OnTimerTick(float /*timer*/) {}

  // Stages that this game never announces.
  virtual void OnStateChanged(MatchMakingState /*state*/) {}
  virtual void OnMatchStateChanged(MatchState /*state*/) {}
  virtual void OnSearchForMatch() {}
  virtual void OnLoadGameStart() {}
  virtual void OnLoadGameEnd() {}
  virtual void OnGameStart() {}
  virtual void OnWarmupStart() {}
  virtual void OnWarmupEnd() {}
  virtual void OnPreGameStart() {}
  virtual void OnPreGameEnd() {}
  virtual void OnRoundStart(const std::function<void()>& /*result*/) {}
  virtual void OnRoundEnd() {}
  virtual void OnGameEnd() {}
  virtual void OnRejoin() {}
  virtual void OnTimeoutTick(float /*timer*/) {}
};

// A receiver that stands in the scene. `MatchMaking` collects those that exist when it is created.
class MatchMakingCallback : public Component, public IMatchMakingCallback {
 public:
  // For a receiver that sends or takes remote calls.
  Ref<rooms::View> view;
};

}  // namespace lumen
