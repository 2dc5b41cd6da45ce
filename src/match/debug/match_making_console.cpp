/*
 * Runs a developer's panel for matchmaking. StateAnnouncer derives the state from the room client
 * on each frame and tells the console only of changes; the console's handlers write the
 * developer's choices to MatchMaking and to the client's tuning. In the other direction,
 * ShowSettings keeps copying the current settings into the controls. The announcer stores State in
 * MatchMaking before it calls the console, and Conncet later chooses its action by that stored
 * value.
 */
#include "match/debug/match_making_console.h"

#include "match/match_making.h"
#include "match/room.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/rooms/client.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/toggle.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

using rooms::Client;

constexpr char kNoRoom[] = " no room";

struct ButtonLook {
  const char* caption;
  Color color;
};

// States not listed, findingOpponent among them, get the white "..." look.
ButtonLook ConnectLook(MatchMakingState state) {
  switch (state) {
    case MatchMakingState::offline:
      return {"Connect", Color::kGreen};
    case MatchMakingState::rejoin:
      return {"Rejoin", Color::kYellow};
    case MatchMakingState::online:
    case MatchMakingState::ingame:
    case MatchMakingState::findingMatch:
      return {"Disconnect", Color::kRed};
    default:
      return {"...", Color::kWhite};
  }
}

// What is being typed is left alone.
void ShowNumber(TextInput& field, int number) {
  // ShowSettings writes on every frame, so without this test a half-typed number would be replaced
  // before it could be used.
  if (!field.IsFocused()) field.SetValue(std::to_string(number));
}

// The default value lets a heading be logged with nothing after it.
template <class Value = std::string_view>
void Dump(std::string_view caption, const Value& value = {}) {
  Log::Info("MM.Log : {}{}", caption, value);
}

// A string is returned as it stands, and a value of another kind goes through ToString. A missing
// key gives an empty text, so callers need not check for it first.
std::string PropertyText(const rooms::Properties& properties, std::string_view key) {
  if (const auto* text = rooms::Find<std::string>(properties, key)) return *text;
  const auto entry = properties.find(key);
  return entry == properties.end() ? "" : entry->second.ToString();
}

void DumpClient(const Client& client) {
  // Null outside a room; the two lines that need a room then print kNoRoom.
  const rooms::Room* room = client.CurrentRoom();
  Dump("ravlink name : ", client.nickname);
  Dump("ravlink id : ", client.userId);
  Dump("name : ", PropertyText(client.LocalPlayer()->properties, "name"));
  Dump("is master ? : ", BoolText(client.IsMaster()));
  Dump("Last Lobby : ", client.CurrentLobby().value_or(" no lobby"));
  Dump("is in lobby ? : ", BoolText(client.InLobby()));
  Dump("Room : ", room ? room->name : kNoRoom);
  Dump("connection : ", BoolText(client.IsConnectedAndReady()));
  Dump("last game state ", room ? PropertyText(room->options.properties, "gameState") : kNoRoom);
}

void DumpRoom(const rooms::Room& room) {
  Dump("______Room state______");
  Dump("Player count = ", room.PlayerCount());
  Dump("Player need = ", room.options.maxPlayers);
  Dump("is open? = ", BoolText(room.options.isOpen));
  Dump("players ttl = ", room.options.playerTtlMs);
  Dump("room ttl = ", room.options.emptyRoomTtlMs);
  for (const rooms::PlayerPtr& player : room.players) Dump("Player id = ", player->userId);
  // The list of expected players is optional, and entries that are not strings are passed over.
  if (const auto* expected = rooms::Find<rooms::Value::Array>(room.options.properties, "players")) {
    for (const rooms::Value& entry : *expected) {
      if (const auto* id = entry.As<std::string>()) Dump("expected id = ", *id);
    }
  }
  Dump("_____________________");
}

// The order of the tests matters: connection first, then room, then lobby. A client in a room
// gives ingame or findingOpponent without its lobby being asked; one that is connected but in
// neither room nor lobby gives online. The rejoin state is never an answer here.
MatchMakingState PresentState() {
  const Client& client = Client::Main();
  if (!client.IsConnected()) return MatchMakingState::offline;
  if (client.InRoom())
    return GameManager::instance->IsInMatch() ? MatchMakingState::ingame : MatchMakingState::findingOpponent;
  return client.InLobby() ? MatchMakingState::findingMatch : MatchMakingState::online;
}

// A coarse reading: ingame gives roundStarted for as long as it lasts, whatever happens within the
// match, and states outside a room give none.
MatchState MatchStateIn(MatchMakingState state) {
  if (state == MatchMakingState::ingame) return MatchState::roundStarted;
  return state == MatchMakingState::findingOpponent ? MatchState::waiting_for_others : MatchState::none;
}

}  // namespace

// The panel is optional; without one the call does nothing.
void MatchMaking::Console(bool active) {
  if (console) console->object().SetActive(active);
}

void UIRoomSelector::SetData(const std::string& name, int count, bool islock) {
  roomName = name;
  roomNameLbl->SetText(name);
  playerCountLbl->SetText(std::to_string(count));
  lockIcon->SetActive(islock);
}

void UIRoomSelector::Select() {
  MatchMaking::instance->console->SetRoom(roomName);
  const Ref<Button> own = object().Get<Button>();
  const Color normal = own->NormalColor();
  // The loop repaints this row along with the others under the parent, so the mark has to be set
  // after it.
  for (Button* row : object().Parent()->GetAllInChildren<Button>()) row->SetNormalColor(normal);
  own->SetNormalColor(own->pressedColor);
}

void MatchMakingConsole::OnStateChanged(MatchMakingState state) {
  statusLbl->SetText(EnumName(state));
  SetConnectBtnState(state);
}

void MatchMakingConsole::OnMatchStateChanged(MatchState state) { GameStatusbl->SetText(EnumName(state)); }

void MatchMakingConsole::OnTimerTick(float timer) { timerLbl->SetText(FloatText(timer)); }

void MatchMakingConsole::SetConnectBtnState(MatchMakingState state) {
  const ButtonLook look = ConnectLook(state);
  connectBtn->SetCaption(look.caption);
  connectBtn->SetNormalColor(look.color);
  connectBtn->SetInteractable(true);
  // This runs at every change of state, so without the clearing the handlers would pile up and one
  // click would call Conncet several times.
  connectBtn->onClick.Clear();
  connectBtn->onClick.Add(this, &MatchMakingConsole::Conncet);
}

void MatchMakingConsole::Conncet() {
  matchMaking->c_connect.Stop();
  // Both tests use this one copy. If SwitchOnline changed State to online, a fresh read would go
  // straight on to Disconnect in the same click.
  const MatchMakingState state = matchMaking->State;
  if (state == MatchMakingState::offline) matchMaking->SwitchOnline();
  if (state == MatchMakingState::online || state == MatchMakingState::ingame) matchMaking->Disconnect();
}

void MatchMakingConsole::JoinLobby() {
  if (Client::Main().IsConnectedAndReady() && matchMaking->lobby)
    Client::Main().JoinLobby(*matchMaking->lobby);
}

void MatchMakingConsole::SetRoomRate() {
  // Text that is no number counts as 0, and is turned away below together with zero and negative
  // rates.
  const int rate = ParseNumber<int>(inputFieldroomRate->Value()).value_or(0);
  if (rate <= 0) return;
  rooms::Tuning& tuning = Client::Main().tuning;
  // One number sets both of the client's rates as well as sendRate, which is the one that
  // ShowSettings puts back into the field.
  matchMaking->sendRate = tuning.sendRate = tuning.serializationRate = rate;
}

// The first entry means no server and any other means server; ShowSettings maps the flag back to
// entry 0 or 1.
void MatchMakingConsole::SetServer() { matchMaking->useServer = serverSelect->Index() != 0; }

void MatchMakingConsole::SetRoomMax() {
  // Parsed as an 8-bit number, so 255 is the highest that fits; 256 gives no value and leaves
  // maxPlayers alone.
  const std::optional<std::uint8_t> most = ParseNumber<std::uint8_t>(inputFieldRoomMax->Value());
  if (most && matchMaking->room) matchMaking->room->mode->maxPlayers = *most;
}

void MatchMakingConsole::SetLog() { matchMaking->logdeep = logtoggle->IsOn(); }

void MatchMakingConsole::SetRoom(const std::string& name) {
  if (matchMaking->logdeep) Log::Info(name);
  matchMaking->roomName = name;
}

void MatchMakingConsole::CheckStates() {
  const Client& client = Client::Main();
  Dump("========= player state ==========");
  DumpClient(client);
  if (client.InLobby()) Dump("Rooms count = ", matchMaking->roomsInfo.size());
  if (const rooms::Room* room = client.CurrentRoom()) DumpRoom(*room);
  Dump("========= ------------ ==========");
}

void MatchMakingConsole::CreateRoomsList(const std::vector<rooms::RoomInfo>& rooms) {
  // Without a template the old rows stay, since this returns before they are destroyed.
  if (!roomSelectorPrefab) return;
  roomsParent->DestroyChildren();
  for (const rooms::RoomInfo& room : rooms)
    Instantiate(roomSelectorPrefab, *roomsParent).SetData(room.name, room.playerCount, !room.isOpen);
  // An empty list still gets one row, unlocked and with 0 players, so that there is a name to
  // select.
  if (rooms.empty()) Instantiate(roomSelectorPrefab, *roomsParent).SetData("Default Room", 0, false);
}

void MatchMakingConsole::OnFrame() {
  if (!matchMaking) return;
  WarnOfSlowPing();
  ShowSettings();
}

void MatchMakingConsole::WarnOfSlowPing() {
  // A clip that is still playing is not restarted, so a lasting slow connection repeats it from
  // end to end instead of starting it anew on each frame. The limit itself is still quiet: with
  // pingError at 150, a round trip of 150 gives no sound and 151 does.
  if (!aso || aso->IsPlaying() || Client::Main().RoundTripTime() <= pingError) return;
  aso->clip = pingWarningClip;
  aso->Play();
}

void MatchMakingConsole::ShowSettings() {
  // The player limit belongs to the room's mode, so without a room the field keeps what it shows.
  if (matchMaking->room) ShowNumber(*inputFieldRoomMax, matchMaking->room->mode->maxPlayers);
  serverSelect->Select(matchMaking->useServer ? 1 : 0);
  ShowNumber(*inputFieldroomRate, matchMaking->sendRate);
}

void StateAnnouncer::OnFrame() {
  const MatchMakingState state = PresentState();
  // Stores the new state and compares the old one in a single step. announced_ starts empty, which
  // equals no state, so the first frame always announces.
  if (std::exchange(announced_, state) == state) return;
  // State is set before the console is told, so the button's caption and the action that Conncet
  // picks rest on the same state.
  console->matchMaking->State = state;
  console->OnStateChanged(state);
  console->OnMatchStateChanged(MatchStateIn(state));
}

}  // namespace lumen
