/*
 * Draws a developer's overlay on each OnDebugGui call: either a button that opens the window, or
 * the window with connection, match and table readings. showConsole decides between the two, and
 * the buttons in both flip it through ShowConsole. Readings are fetched anew on each draw, and
 * positions and sizes are shares of the screen that are turned into pixels each time, so the
 * layout follows a change of screen size.
 */
#include "match/debug/game_manager_console.h"

#include <algorithm>

#include "match/player.h"
#include "match/room.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/render/screen.h"
#include "platform/rooms/client.h"
#include "platform/rooms/view.h"
#include "platform/scene/time.h"
#include "platform/widgets/label.h"
#include "session/game_manager.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using rooms::Client;

void DrawValue(const std::string& caption, const std::string& value, Color color = Color::kYellow) {
  DebugGui::Label(caption);
  DebugGui::SameLine();
  DebugGui::Label(value, color);
}

void DrawFlag(const std::string& caption, bool flag) { DrawValue(caption, BoolText(flag), Color::kCyan); }

void DrawConnection(const Client& client) {
  const std::string statistics = client.StatisticsText();
  // Without a connection or any statistics text, both lines are left out.
  if (!client.IsConnected() || statistics.empty()) return;
  const rooms::Traffic traffic = client.CurrentTraffic();
  // The connection is TCP, which hands over no damaged or foreign packet to count.
  DrawValue("Connection State : ",
            fmt::format("ping : {}   c time : {}  Bytes in : {}  bytes out : {}  pocket loss crc : 0  "
                        "pocket loss ch : 0   {}",
                        client.RoundTripTime(), client.ConnectionTime(), traffic.bytesReceived,
                        traffic.bytesSent, statistics));
  // The same round trip as in the long line above, repeated on a line of its own.
  DrawValue(" ping : ", std::to_string(client.RoundTripTime()), Color::kRed);
}

// The line is left out when the view has no owner or the owner has no nickname.
void DrawOwner(const std::string& caption, const rooms::View& view) {
  const rooms::PlayerPtr owner = view.Owner();
  if (owner && !owner->nickname.empty()) DrawValue(caption, owner->nickname);
}

}  // namespace

void GameManagerConsole::OnDebugGui() {
  const Client& client = Client::Main();
  // The label is refreshed whether or not the window is open, and keeps its last figure while the
  // client is not ready.
  if (client.IsConnectedAndReady()) pingLbl->SetText(fmt::format("ping {}", client.RoundTripTime()));
  // Worked out anew from showConsole on each call, so a value set elsewhere does not last.
  showKeys = !showConsole;
  if (showKeys) return DrawOpeningButton();
  const Vector2 screen = Screen::Size();
  const Rect windowRect{windowPosX * screen.x, windowPosY * screen.y, windowWith * screen.x,
                        windowHeight * screen.y};
  DebugGui::FixedWindow("Game Manager data", windowRect, [this] { DrawWindow(); });
}

void GameManagerConsole::DrawOpeningButton() {
  const Vector2 screen = Screen::Size();
  // The width is a share of the screen's height, and the height a share of its width. On a screen
  // 1000 wide and 2000 high the defaults give 0.146 * 2000 = 292 wide and 0.076 * 1000 = 76 high.
  const Rect place{consoleKeyposX * screen.x, consoleKeyposY * screen.y, consoleKeyHeight * screen.y,
                   consoleKeyWith * screen.x};
  DebugGui::Area(place, [&] {
    if (DebugGui::Button("Game data", place.Size())) ShowConsole();
  });
}

void GameManagerConsole::DrawWindow() {
  const Vector2 screen = Screen::Size();
  // A click flips showConsole at once, but the rest of the window is still drawn in this pass; the
  // opening button follows on the next call.
  if (DebugGui::Button("Close", Scale({closeBtnWith, closeBtnHeight}, screen))) ShowConsole();
  // The default height of 1 asks for the whole screen, while the Close button has already taken
  // some of the window, so the list gets no more than what is left.
  const float listHeight = std::min(height * screen.y, DebugGui::HeightLeft());
  DebugGui::ScrollView(listHeight, with * screen.x, scrollPosition, [this] {
    DrawConnection(Client::Main());
    DrawMatch();
    DrawTable();
    DebugGui::Label(WithoutColorTags(gm->room->ToString()));
  });
}

void GameManagerConsole::DrawMatch() const {
  DrawValue("Is Master : ", BoolText(gm->isMaster()));
  DrawValue("State is : ", EnumName(gm->state));
  DrawValue("I Am : ", EnumName(gm->Me()->turn), Color::kCyan);
  DrawFlag("Is My Turn? : ", gm->IsMyTrun());
  DrawValue("Timne scale is : ", FloatText(Time::Scale()));
}

void GameManagerConsole::DrawTable() const {
  const PlayerController& table = *gm->controller;
  // The phone that controls the table's view is the one that writes to it.
  DrawFlag("Is Writing : ", table.view->IsMine());
  // Needs a room as well, so outside one both this flag and the one above can be off.
  DrawFlag("Is Reading : ", Client::Main().InRoom() && !table.view->IsMine());
  DrawFlag("physics is Idle : ", table.isIdle);
  DrawFlag("opp physics is Idle : ", table.opponentIdle);
  DrawFlag("force opp physics to Idle : ", table.forceOppIdle);
  if (!Client::Main().IsConnected()) return;
  DrawOwner("manager owner is : ", *gm->view);
  DrawOwner("contoller owner is : ", *table.view);
}

}  // namespace lumen
