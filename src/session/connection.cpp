// What the session does when the backend, the room service or the focus comes and goes.

#include <algorithm>

#include "device/ads_manager.h"
#include "match/match_making.h"
#include "match/room.h"
#include "match/ui_connecting_popup.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "platform/http/http_client.h"
#include "platform/input/input.h"
#include "platform/rooms/client.h"
#include "platform/scene/time.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "services/network_listener.h"
#include "services/post.h"
#include "services/services.h"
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

// While a seat is kept, how often the game asks the backend whether the line is back.
constexpr double kComeBackAskSeconds = 1;
// The most questions left unanswered at once, which is one for each second of their time-out: a line that
// holds them delivers them all when it comes back.
constexpr size_t kComeBackQuestions = 10;

bool IsRefusal(DisconnectCause cause) {
  return cause == DisconnectCause::invalidAuthentication ||
         cause == DisconnectCause::customAuthenticationFailed ||
         cause == DisconnectCause::authenticationTicketExpired;
}

bool IsAnswered(const HttpTransfer& question) {
  const HttpResponse& response = question.Response();
  return !response.IsError() && !response.body.empty();
}

// The road back is taken only after an answer, so it should reach the login; a line that drops again on
// the way fails its requests within their time-out, and the start-up tries again by itself.
double RoadPatience() { return 2.0 * std::max(1.0f, Services::setting().timeout); }

// A road already on its way is left to finish unless it waits for a request sent before the line was known to
// be up again, which may have been lost in the outage. One that waits for nothing is no longer on its way.
bool IsRoadStale(double lineUpAt) {
  const std::optional<double> waiting = Post::OldestWaitingSince();
  return !waiting || *waiting < lineUpAt;
}

// The way back shows the start-up page, and ends on the table.
bool IsOnTheWayBack(const UIManager& shell) {
  return shell.state == UIState::startup || shell.state == UIState::ingame;
}

}  // namespace

// Runs on the UI shell, which a disconnection leaves alone, until the session is online again, the seat is no
// longer kept, or the player has chosen to play offline. It asks the backend every second, whatever the probe
// thinks, and takes the start-up road again at the first answer, since a road begun during the outage may
// wait for the time-out of a request that was lost.
Routine GameManager::ComeBack(Ref<GameManager> game) {
  struct Question {
    std::shared_ptr<HttpTransfer> transfer;
    double sentAt;
  };
  std::vector<Question> questions;
  double nextAskAt = 0;
  double roadSince = -RoadPatience();
  co_await NextFrame();
  for (; game && !game->isOnline && IsOnTheWayBack(*game->uiManager); co_await NextFrame()) {
    const double now = Time::RealNow();
    // The line was up when the earliest question that has been answered was sent.
    std::optional<double> lineUpAt;
    for (const Question& question : questions) {
      if (question.transfer->IsDone() && IsAnswered(*question.transfer))
        lineUpAt = std::min(lineUpAt.value_or(question.sentAt), question.sentAt);
    }
    std::erase_if(questions, [](const Question& question) { return question.transfer->IsDone(); });
    const bool isDue = now >= nextAskAt;
    if (isDue) {
      if (!game->IsRejoinAvailable()) break;
      nextAskAt = now + kComeBackAskSeconds;
    }
    // A minimised game stays away, as it would in a match; it looks again when it is restored.
    if (!Application::IsFocused() || now - roadSince < RoadPatience()) continue;
    if (lineUpAt) {
      roadSince = now;
      if (!IsRoadStale(*lineUpAt)) continue;
      Log::Info(Cyne("The backend answers again: coming back to the match"));
      game->Relogin();
    } else if (isDue && questions.size() < kComeBackQuestions) {
      Log::Info(Cyne("Trying to come back to the match..."));
      questions.push_back({HttpClient::Send({.url = Services::setting().GetApiLink(RequestType::check),
                                             .timeout = RoadPatience()}),
                           now});
    }
  }
  for (const Question& question : questions) question.transfer->Abort();
}

bool GameManager::IsComingBack() const { return c_comeBack.IsRunning(); }

void GameManager::KeepComingBack() {
  if (IsComingBack() || !IsInMatch()) return;
  Log::Info(Cyne("The seat in the match is kept: trying to come back every second"));
  c_comeBack = uiManager->Start(ComeBack(Ref(*this)));
}

void GameManager::IsConnect(bool isConnect) {
  Log::Info("isConnect: " + BoolText(isConnect));
  GameManager& game = *instance;
  // The way back to a kept seat does not wait for the probe, nor may the probe tear it down.
  if (game.IsComingBack()) return Log::Info("Coming back to the match: the probe changes nothing");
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
  KeepComingBack();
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
  NetworkListener::instance()->OnConnectionProven();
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
