// The game with the debug consoles over it. A player's scene has none of this.

#include "match/debug/game_manager_console.h"
#include "match/debug/match_making_console.h"
#include "match/match_making.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/host/application.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/text_input.h"
#include "platform/widgets/toggle.h"
#include "scenes/prototypes/prototype_scenes.h"
#include "scenes/scenes.h"
#include "scenes/theme.h"
#include "servicelib/console.h"
#include "session/game_manager.h"
#include "startup/startup.h"

namespace lumen {
namespace {

constexpr float kConsolesDepth = 30;
constexpr int kSlowPingMs = 400;

// The panel's lines have a name on the left and a value or a control beside it.
Place NamedLine(Box& panel, int line, const std::string& name) {
  const float y = 64 + 56 * static_cast<float>(line);
  theme::Caption(panel, name + " caption", TopLeft(24, y, 160, 48), {name}, theme::kNote.Left());
  return TopLeft(192, y, 216, 48);
}

void AddStateLines(Box& panel, MatchMakingConsole& console) {
  const theme::TextStyle style = theme::kHeading.Left();
  console.statusLbl = theme::Value(panel, "Status", NamedLine(panel, 0, "State"), style);
  console.GameStatusbl = theme::Value(panel, "GameStatus", NamedLine(panel, 1, "Match"), style);
  console.timerLbl = theme::Value(panel, "Waited", NamedLine(panel, 2, "Seconds waited"), style, "0");
}

void AddSettingLines(Box& panel, MatchMakingConsole& console) {
  console.inputFieldRoomMax = theme::InputField(panel, "RoomMax", NamedLine(panel, 3, "Most players"));
  console.inputFieldRoomMax->onSubmit.Add(&console, &MatchMakingConsole::SetRoomMax);
  console.inputFieldroomRate = theme::InputField(panel, "RoomRate", NamedLine(panel, 4, "Send rate"));
  console.inputFieldroomRate->onSubmit.Add(&console, &MatchMakingConsole::SetRoomRate);
  // Leaving a field submits it as well, so a typed value takes effect without a separate
  // confirming key.
  console.inputFieldRoomMax->submitsOnLeave = console.inputFieldroomRate->submitsOnLeave = true;

  console.serverSelect =
      theme::DropDown(panel, "ServerSelect", NamedLine(panel, 5, "Server"), {"Configured", "Own"});
  console.serverSelect->onChange.Add(&console, &MatchMakingConsole::SetServer);
  NamedLine(panel, 6, "Detailed log");
  console.logtoggle = theme::ToggleSwitch(panel, "LogToggle", TopLeft(192, 402, 80, 44));
  // SetLog takes no argument, so the lambda drops the toggle's new value.
  console.logtoggle->onChange.Add(&console, [&console](bool) { console.SetLog(); });
}

// Builds one empty row under the given list and returns its selector with the labels and lock
// wired up. The console holds this function as its roomSelectorPrefab, so the signature has to
// suit that field.
UIRoomSelector& MakeRoomRow(SceneObject& list) {
  Box& row = theme::Card(list, "Room", Across(48), theme::kQuiet);
  auto& selector = row.object().Add<UIRoomSelector>();
  // The 96 kept free on the right hold the lock, from 16 to 40, and the player count, from 48 to
  // 88.
  selector.roomNameLbl = theme::Value(row, "Name", Fill(16, 0, 96, 0), theme::kBody.Left());
  selector.playerCountLbl = theme::Value(row, "Players", Right(48, 0, 40, 32));
  selector.lockIcon = theme::Icon(row, "Lock", Right(16, 0, 24, 24), "lock").object();
  theme::Tappable(row, theme::Call(selector, &UIRoomSelector::Select)).pressedColor = theme::kGoColor;
  return selector;
}

void AddButtons(Box& panel, MatchMakingConsole& console) {
  const auto add = [&](int position, const char* name, const theme::Skin& skin,
                       theme::Action action) -> Button& {
    // Each button is 176 wide and they step by 192. Position 3 runs from 600 to 776, which leaves
    // the same margin of 24 in the 800 wide panel as on the left, so a fifth would not fit.
    return theme::TextButton(panel, name, BottomLeft(24 + 192 * static_cast<float>(position), 24, 176, 48),
                             {name}, skin, std::move(action));
  };
  // It gets no action here; the console keeps the button itself.
  console.connectBtn = add(0, "Connect", theme::kPlain, nullptr);
  add(1, "Join lobby", theme::kSky, theme::Call(console, &MatchMakingConsole::JoinLobby));
  // The room list is read when the button is pressed, not when it is made, and WhileAlive ties the
  // call to the console's life.
  add(2, "List rooms", theme::kSky,
      WhileAlive(&console, [&console] { console.CreateRoomsList(console.matchMaking->roomsInfo); }));
  add(3, "Log state", theme::kSky, theme::Call(console, &MatchMakingConsole::CheckStates));
}

void BuildMatchMakingConsole(WidgetRoot& root, MatchMaking& matchMaking) {
  Box& panel = theme::Card(root, "MatchMakingConsole", Center(800, 544));
  // Presses between the controls land on the panel and not on the game beneath it.
  panel.object().Add<HitArea>();
  theme::Caption(panel, "Title", TopLeft(24, 16, 400, 40), {"Matchmaking console"}, theme::kTitle.Left());
  theme::CloseButton(panel, theme::Call(matchMaking, &MatchMaking::Console, false));
  // It hangs from the root and not from the panel, so it stays on show while the panel is closed.
  // Opening and closing both go through MatchMaking::Console.
  theme::TextButton(root, "OpenMatchMaking", BottomLeft(232, 4, 160, 44), {"Matchmaking"}, theme::kQuiet,
                    theme::Call(matchMaking, &MatchMaking::Console, true));

  auto& console = panel.object().Add<MatchMakingConsole>();
  console.matchMaking = matchMaking;
  console.pingError = kSlowPingMs;
  console.pingWarningClip = AudioClip::Find("foul");
  console.aso = panel.object().Add<AudioSource>();
  // The factory itself is stored, and the rows it makes belong under roomsParent, set below to the
  // grid inside the list.
  console.roomSelectorPrefab = MakeRoomRow;
  theme::Well(panel, "RoomsWell", TopRight(24, 72, 344, 376));
  Grid& rows = theme::List(panel, "Rooms", TopRight(32, 80, 328, 360)).grid;
  rows.automatic = true;
  console.roomsParent = rows.object();
  AddStateLines(panel, console);
  AddSettingLines(panel, console);
  AddButtons(panel, console);
  panel.object().Add<StateAnnouncer>().console = console;

  // What the server list's "Own" connects to.
  matchMaking.server = Application::Server().host;
  // The own server is taken to listen one port above the configured one, on the same host: with
  // the application on 5000, this is 5001.
  matchMaking.serverPort = Application::Server().port + 1;
  matchMaking.console = console;
  // The panel starts closed. The console is handed over first, so that matchmaking already has it
  // when told to hide it.
  matchMaking.Console(false);
  // Matchmaking finds only the receivers that are on show.
  matchMaking.receivers.emplace_back(console);
}

void BuildGameManagerConsole(WidgetRoot& root, GameManager& game) {
  // The console lives on a scene object of its own, while its ping label belongs to the shared
  // root.
  auto& console = Scene::Add("GameManagerConsole").Add<GameManagerConsole>();
  console.gm = game;
  console.pingLbl = theme::Value(root, "Ping", BottomLeft(400, 4, 120, 44), theme::kSmall.Left());
  // The window spans 0.1 to 0.9 across and 0.06 to 0.92 down, so the key at 0.935 lies clear of
  // it.
  console.consoleKeyposX = 0.09f;
  console.consoleKeyposY = 0.935f;
  console.consoleKeyWith = 0.034f;
  console.windowPosX = 0.1f;
  console.windowPosY = 0.06f;
  console.windowWith = 0.8f;
  console.windowHeight = 0.86f;
  console.closeBtnWith = 0.12f;
  console.closeBtnHeight = 0.065f;
  console.with = 0.02f;
}

// The state dump goes to the log, so the log's own console is switched on too, folded away.
void EnableLogConsole(Startup& startup) {
  startup.enable_console = true;
  Console& console = *startup.console;
  console.showConsole = false;
  console.toggleKey = Key::backQuote;
  // This key ends at 0.004 + 0.034 = 0.038, left of the game manager console's key, which starts
  // at 0.09 at the same height.
  console.consoleKeyposX = 0.004f;
  console.consoleKeyposY = 0.935f;
  console.consoleKeyWith = 0.034f;
}

}  // namespace

// The game scene has to be built first: the game manager and the matchmaking are looked up in it
// and dereferenced without a check, and so is the manager's startup.
void BuildConsolesScene() {
  BuildGameScene();
  GameManager& game = *Scene::FindFirst<GameManager>();
  WidgetRoot& root = theme::Root("Consoles", kConsolesDepth);
  BuildMatchMakingConsole(root, *Scene::FindFirst<MatchMaking>());
  BuildGameManagerConsole(root, game);
  EnableLogConsole(*game.startup);
}

}  // namespace lumen
