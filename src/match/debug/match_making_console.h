#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/match_making_callback.h"
#include "platform/scene/scene.h"

namespace lumen {

class AudioClip;
class AudioSource;
class Button;
class Label;
class MatchMaking;
class PopupList;
class TextInput;
class Toggle;

// One room in the matchmaking console's list. It needs a Button on its object.
class UIRoomSelector : public Component {
 public:
  void SetData(const std::string& name, int count, bool islock);
  // Makes this the console's room, and the one marked row.
  void Select();

  Ref<Label> roomNameLbl, playerCountLbl;
  Ref<SceneObject> lockIcon;
  std::string roomName;
};

// A developer's panel that shows matchmaking's state and steers its connection.
class MatchMakingConsole : public MatchMakingCallback {
 public:
  void OnStateChanged(MatchMakingState state) override;
  void OnMatchStateChanged(MatchState state) override;
  void OnTimerTick(float timer) override;

  // What the controls do. A field that holds no fitting number changes nothing.
  void Conncet();
  void JoinLobby();
  void SetRoomRate();
  void SetServer();
  void SetRoomMax();
  void SetLog();
  void SetRoom(const std::string& name);
  // Writes the room client's state to the log.
  void CheckStates();

  void SetConnectBtnState(MatchMakingState state);
  void CreateRoomsList(const std::vector<rooms::RoomInfo>& rooms);

  Ref<MatchMaking> matchMaking;
  Template<UIRoomSelector> roomSelectorPrefab;
  Ref<SceneObject> roomsParent;
  Ref<Button> connectBtn;
  Ref<Label> statusLbl, timerLbl, GameStatusbl;
  Ref<TextInput> inputFieldRoomMax, inputFieldroomRate;
  Ref<PopupList> serverSelect;
  Ref<Toggle> logtoggle;
  int pingError = 0;  // Milliseconds; a longer round trip sounds the warning.
  std::shared_ptr<AudioClip> pingWarningClip;
  Ref<AudioSource> aso;  // Optional.

 protected:
  void OnFrame() override;

 private:
  void WarnOfSlowPing();
  void ShowSettings();
};

// The game itself never announces the states that the console shows. This reads them off the room client and
// tells the console of each change.
class StateAnnouncer : public Component {
 public:
  Ref<MatchMakingConsole> console;

 protected:
  void OnFrame() override;

 private:
  std::optional<MatchMakingState> announced_;
};

}  // namespace lumen
