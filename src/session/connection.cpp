// What the session does when the backend, the room service or the focus comes and goes.

#include "device/ads_manager.h"
#include "match/match_making.h"
#include "match/room.h"
#include "match/ui_connecting_popup.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "platform/input/input.h"
#include "platform/rooms/client.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "services/post.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "social/ui_club.h"
#include "startup/startup.h"
#include "table/player_controller.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using rooms::DisconnectCause;
using StringExtentions::Cyne;
using StringExtentions::Red;

// The service gives the same refusal to the same hello, so asking again at once would only spin.
constexpr float kRefusedRetrySeconds = 1;

bool IsRefusal(DisconnectCause cause) {
  return cause == DisconnectCause::invalidAuthentication ||
         cause == DisconnectCause::customAuthenticationFailed ||
         cause == DisconnectCause::authenticationTicketExpired;
}

}  // namespace

void GameManager::IsConnect(bool isConnect) {
  Log::Info("isConnect: " + BoolText(isConnect));
  GameManager& game = *instance;
  if (!isConnect) return game.OnConnectionLost();
  if (!game.startup->initiated || game.IsInPracticeGame()) return;
  Log::Info("try to connect... ");
  game.Relogin();
}

void GameManager::OnConnectionLost() {
  const bool isPractising = IsInPracticeGame();
  isOnline = false;
  uiManager->SetOnline(false);
  uiManager->connectingPopup->Close();
  uiManager->ShowOfflinePopup(!isPractising);

  c_untilExitPractice.Stop();
  if (isPractising) return;
  const auto disconnect = [this] {
    Disconnect();
    // Disconnecting puts the popup away before anyone could read it.
    uiManager->ShowOfflinePopup(true);
  };
  c_untilExitPractice = MonoExtentions::Until(
      this, [] { return true; }, disconnect);
}

void GameManager::Disconnect() {
  Guarded("Disconnect", [this] { GoOffline(); });
}

void GameManager::GoOffline() {
  Log::Info(Red("Disconnecting..."));
  StopAllRoutines();
  isLeftMatchmaking = false;
  uiManager->ActiveHandIcon(false);
  // A table built later is not ready either.
  if (controller.Built()) controller->isReady = false;
  isOnline = false;
  if (IsInMatch()) room->Match->allowPlaying = false;
  uiManager->SetOnline(false);

  MatchMaking& matchMaking = *MatchMaking::instance;
  matchMaking.retryTimes = 0;
  matchMaking.onLeaveRoom = nullptr;
  matchMaking.CancelMatchfinding({});
  if (Post::instance) Post::Flush();
  // The flush may have taken the poll's request with it.
  if (!c_retryGetOnlineData.IsRunning()) ScheduleOnlineData();
  matchMaking.Disconnect();
  DropUploads();
  // A club screen that was never built has no founding under way.
  Tell(uiManager->club.Built(), &UIClub::AbandonFounding);
}

void GameManager::Relogin() {
  Disconnect();
  startup->CheckApplicationConfig();
}

void GameManager::Reconnect() {
  Disconnect();
  // On the shell, because the room service's answer to the disconnection stops this component's routines.
  MonoExtentions::Until(
      uiManager, [] { return !rooms::Client::Main().IsConnectedAndReady(); },
      WhileAlive(this, [this] { startup->CheckApplicationConfig(); }));
}

void GameManager::OnConnect() {
  if (!isOnline)
    Log::Info(Cyne("The room service is online and the backend is not yet: waiting for its reply"));
  c_untilOnline.Stop();
  c_untilOnline = MonoExtentions::Until(
      this, [this] { return isOnline; }, [this] { RejoinIfAvailable(); });
}

void GameManager::RejoinIfAvailable() {
  if (!IsRejoinAvailable()) return;
  MatchMaking::instance->Rejoin(SecureStore::Text("room"), WhileAlive(this, [this] { Rejoin(); }),
                                WhileAlive(this, [this](const std::string&) { OnRejoinFailed(); }));
}

void GameManager::OnRejoinFailed() {
  PlayerController::SetPotedBall(0);
  controller->PotBallInRow = 0;
  PlayerController::SetPotBallInRowTemp(0);
  PlayerController::SetPotedBallOnBreak(0);
  SetWinGameInRow(0);
  SetWinGameInRowAchiv(0);
  profile->data.winSteak = 0;

  if (IsInPracticeGame()) return;
  TellOfMatchLostWhileAway();
  QuitRoom();
  uiManager->Switch(UIState::mainmenu);
}

void GameManager::OnTimeout() { uiManager->connectingPopup->Close(); }

void GameManager::OnDisconnect(DisconnectCause cause) {
  if (IsInPracticeGame()) return;
  StopAllRoutines();
  Log::Info("Player Disconnect because : " + Red(EnumName(cause)));
  if (uiManager->state == UIState::searchForGame) return uiManager->Switch(UIState::mainmenu);

  room->Match->allowPlaying = false;
  state = State::offline;
  OnRoomServiceLost(cause);
  if (cause == DisconnectCause::serverTimeout || cause == DisconnectCause::clientTimeout) {
    uiManager->ShowOfflinePopup(!IsPracticeMode());
  }
}

void GameManager::OnRoomServiceLost(DisconnectCause cause) {
  if (IsInMatch()) {
    isOnline = false;
    if (Application::IsFocused()) Relogin();
  } else if (cause == DisconnectCause::serverFull) {
    uiManager->ShowOfflinePopup(!IsPracticeMode(), cause);
  } else if (isOnline && IsRefusal(cause)) {
    // Stopped with the manager's other routines, so going offline meanwhile cancels it.
    MonoExtentions::Wait(this, kRefusedRetrySeconds, [this] { SwitchOnlineIfIdle(); });
  } else if (isOnline) {
    MatchMaking::instance->SwitchOnline();
  }
}

// A search may have begun its own connection during the wait, which a new attempt would tear down.
void GameManager::SwitchOnlineIfIdle() {
  if (isOnline && rooms::Client::Main().CurrentState() == rooms::Client::State::disconnected)
    MatchMaking::instance->SwitchOnline();
}

void GameManager::OnFocus(bool hasFocus) {
  if (Application::IsEditor()) return;
  Log::Info(Cyne("focus: ") + BoolText(hasFocus));
  if (isOpeningExternalView || (AdsManager::instance && AdsManager::instance->showAdInProgress)) return;

  // The on-screen keyboard takes the focus and gives it back; the player has not left.
  if (hasFocus) {
    if (!std::exchange(keyboardIsVisible, false)) OnFocusRegained();
  } else if (Input::isKeyboardVisible) {
    keyboardIsVisible = true;
  } else if (!IsPracticeMode()) {
    Disconnect();
  }
}

void GameManager::OnFocusRegained() {
  if (IsPracticeMode()) {
    c_untilmainment.Stop();
    c_untilmainment = MonoExtentions::Until(
        uiManager, [shell = uiManager] { return shell->state == UIState::mainmenu; },
        WhileAlive(this, [this] { Relogin(); }));
  } else if (startup->initiated) {
    startup->CheckApplicationConfig();
  }
}

void GameManager::OnPause(bool paused) {
  if (!Application::IsEditor()) Log::Info(Cyne("pause: ") + BoolText(paused));
}

}  // namespace lumen
