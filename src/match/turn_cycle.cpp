// One turn: its clocks, and the shot or the time-out that ends it. Only the shooter's phone counts down; the
// other shows what it is sent.

#include <algorithm>
#include <cmath>

#include "device/audio_manager.h"
#include "fixedpoint/components/keelson_manager.h"
#include "match/room.h"
#include "platform/core/text.h"
#include "platform/math/scalar.h"
#include "platform/rooms/client.h"
#include "platform/rooms/view.h"
#include "platform/scene/time.h"
#include "platform/widgets/slider.h"
#include "servicelib/mono_extentions.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

using Keelson::FP;

constexpr float kTimeoutPause = 1;
constexpr float kNoticeSeconds = 1;
// How much faster than real time the shown clock may catch up with the received one.
constexpr float kGlideSpeed = 2;
// A gap this wide is not the line's jitter but clocks that stalled and came again, as after an outage: the
// shown clock takes the received one at once, or it would still lag when the shot stops it.
constexpr float kStalledGap = 1;
// How far past its full time this phone waits for an opponent that stays connected and does nothing: for the
// shot of its turn, or for its table to come to rest. Twice the room service's time for a silent line, so
// that a phone which only froze for that long has been marked dropped, which stops the count, and an opponent
// whose clock merely lags is never cut short: its clocks count real time (`OwnClockDelta`), and its line
// brings its shot within a round trip that the room client keeps under that silence limit.
constexpr float kSilenceMargin = 10;

constexpr char breakingEn[] = "{0} is breaking!";
constexpr char breakingFa[] = " {0} ضربه اول را میزند";
constexpr char opponentDisconnectedEn[] = "your opponent disconnected please wait ...";
constexpr char opponentDisconnectedFa[] = "حریف شما مشکل در اتصال دارد. لطفا منتظر بمانید...";
constexpr char timeoutEn[] = "you run out time";
constexpr char timeoutFa[] = "زمان شما به پایان رسید";
constexpr char opponentTimeoutEn[] = "{0} ran out of time";
constexpr char opponentTimeoutFa[] = "زمان {0} به پایان رسید";

float FullTurnTime(const Room& room) {
  return static_cast<float>(room.mode->turnTime) + room.Match->CurrentCue()->Time().AsFloat();
}

bool HasOverallClock(const GameManager& game) { return game.room->mode->overallTime > 0; }

void SendClocks(const GameManager& game) {
  game.view->Call("ReceiveRealtimeData", game.Opponent()->roomPlayer, game.room->Match->turnTime.AsFloat(),
                  game.Me()->overallTime.AsFloat());
}

// What this phone's own clocks count for a frame: the real time that it took, so that a phone whose frames
// stall for seconds, but which stays connected, agrees with the other phone, which counted those seconds.
// Past the room service's limit for a silent line this phone has been marked dropped there, which stops the
// other phone's count.
FP OwnClockDelta() {
  const float longest = static_cast<float>(rooms::Client::Main().tuning.disconnectTimeoutMs) / 1000;
  return std::clamp(Time::RealDelta(), 0.f, longest);
}

void CountOwnClocks(GameManager& game, FP delta) {
  game.uiturnTimer = game.room->Match->turnTime -= delta;
  if (HasOverallClock(game)) game.uiOverallTimer = game.Me()->overallTime -= delta;
  if (game.uiturnTimer < game.timeoutWarningtime && !std::exchange(game.isTimeoutAudioplayed, true))
    AudioManager::instance->GameplayTimeout(true);
}

void MirrorOpponentClocks(GameManager& game, FP delta) {
  game.room->Match->turnTime = game.netTurnTimer;
  const float shown = game.uiturnTimer.AsFloat();
  const float received = game.netTurnTimer.AsFloat();
  // A copy still full has heard nothing of this turn yet: the shooter's phone, which judged the last shot
  // first when it keeps the turn, has been counting for a while, and its first clock is no jitter to glide
  // over.
  const bool isFirstWord = shown == FullTurnTime(*game.room) && received < shown;
  game.uiturnTimer = isFirstWord || std::abs(shown - received) > kStalledGap
                         ? received
                         : MoveTowards(shown, received, kGlideSpeed * delta.AsFloat());
  if (HasOverallClock(game)) game.uiOverallTimer = game.Opponent()->overallTime = game.netGameTimer;
}

// This phone's own count of the opponent's turn, for an opponent that sends neither a shot nor its clock. It
// stands still while the opponent is away, or its shot waits for this table.
bool HasOverrunItsTurn(GameManager& game, float& watched, FP delta) {
  if (game.IsMyTrun() || game.room->Match->playerDisconnected || game.controller->isWaitingForShot)
    return false;
  watched += delta.AsFloat();
  if (watched <= FullTurnTime(*game.room) + kSilenceMargin) return false;
  Log::Warning("The opponent has played nothing in its turn, and its time is over here");
  game.room->Match->turnTime = game.netTurnTimer = game.uiturnTimer = 0;
  return true;
}

// Null while both have time left.
std::shared_ptr<Player> OutOfOverallTime(const GameManager& game) {
  if (!HasOverallClock(game)) return nullptr;
  if (game.Me()->overallTime <= 0) return game.Me();
  return game.Opponent()->overallTime <= 0 ? game.Opponent() : nullptr;
}

void LoseOnTime(GameManager& game, const std::shared_ptr<Player>& loser) {
  const bool isMe = loser == game.Me();
  Log::Info("{} : {} end with overtime {}", isMe ? "me" : "opp", loser->profile->client_id,
            loser->overallTime.ToString());
  if (isMe) SendClocks(game);
  game.EndGame(EndGameCondition::noTime, loser->turn, false);
}

void JudgeWhenBothRest(GameManager& game) {
  game.sendRoundTime = false;
  game.UpdateRoomData();
  if (game.room->Match->playerDisconnected) {
    game.uiManager->popup->ShowIngameNotice(game.IsFarsi() ? opponentDisconnectedFa : opponentDisconnectedEn,
                                            UIPopupManager::kStay);
  }
  game.WaitForOpponentReady([&game] {
    game.CheckTurn(false);
    game.ChangeTurn();
  });
}

void TakeTableAway(GameManager& game) {
  AudioManager::instance->GameplayTimeout(false);
  game.onTimeout();
  game.room->Match->allowPlaying = false;
  game.state = GameState::turnChanged;
  game.controller->ActiveCue(false);
  game.controller->powerSlider->SetEnabled(false);
}

// Whose turn ran out was decided when the clock did: by the end of the pause the turn may have moved on.
void AnnounceTimeout(const GameManager& game, bool wasMyTurn) {
  UIManager& shell = *game.uiManager;
  shell.ActiveHandIcon(false);
  shell.PocketCall(false, game.Me()->turn);
  if (wasMyTurn) {
    game.room->Match->Report(MatchReport::lostTurn);
    shell.popup->ShowIngameNotice(game.IsFarsi() ? timeoutFa : timeoutEn, kNoticeSeconds);
  } else {
    const std::string shooter = game.Opponent()->profile->name.value_or("");
    shell.popup->ShowIngameNotice(
        ReplaceAll(game.IsFarsi() ? opponentTimeoutFa : opponentTimeoutEn, "{0}", shooter), kNoticeSeconds);
  }
  if (game.room->Match->isBreak) return;
  const std::string breaker = game.NextPlayer()->profile->name.value_or("");
  shell.popup->ShowIngameNotice(ReplaceAll(game.IsFarsi() ? breakingFa : breakingEn, "{0}", breaker),
                                kNoticeSeconds);
}

}  // namespace

void GameManager::TurnBegin() {
  Match& match = *room->Match;
  Log::Info("============== turn changed ====================");
  Log::Info("Change Turn to : {} i am: {} round is :{}", EnumName(match.turn), EnumName(Me()->turn),
            match.round);
  isTurnChecked = false;
  Keelson::KeelsonManager::instance->InitEngine();
  if (match.lastRoundPitok == Pitok::none) AudioManager::instance->GameplayTurnChanged();
  if (!match.isBreak && IsMyTrun()) match.Report(MatchReport::breaking);

  state = State::gaming;
  ++match.round;
  match.allowPlaying = true;
  match.turnTime = netTurnTimer = uiturnTimer = FullTurnTime(*room);
  opponentTurnWatched_ = 0;
  isTimeoutAudioplayed = false;
  AudioManager::instance->GameplayTimeout(false);
  RestartTurnTimer();
}

void GameManager::RestartTurnTimer() {
  sendRoundTime = true;
  c_turnTimer.Stop();
  c_turnTimer = Start(TurnTimer());
}

Routine GameManager::TurnTimer() {
  const std::shared_ptr<Match> match = room->Match;
  float& watched = opponentTurnWatched_;
  // The first step runs as the turn begins, so the frame before it passed before the turn did.
  for (bool isFirstStep = true; match->turnTime > 0; isFirstStep = false) {
    const FP delta = isFirstStep ? FP::Zero : Clock::DeltaTime();
    match->isTimeout = false;
    match->matchTime += delta.AsFloat();
    IsMyTrun() ? CountOwnClocks(*this, isFirstStep ? FP::Zero : OwnClockDelta())
               : MirrorOpponentClocks(*this, delta);
    if (HasOverrunItsTurn(*this, watched, delta)) break;
    if (const std::shared_ptr<Player> loser = OutOfOverallTime(*this)) {
      LoseOnTime(*this, loser);
      co_return;
    }
    UpdateUITurnTimer(Me()->overallTime.AsInt(), Opponent()->overallTime.AsInt(), FullTurnTime(*room),
                      uiturnTimer.AsFloat());
    co_await NextFrame();
  }

  const bool wasMyTurn = IsMyTrun();
  TakeTableAway(*this);
  // The clocks are still being sent, which is how the other phone learns of the time-out.
  co_await WaitSeconds(kTimeoutPause);
  AnnounceTimeout(*this, wasMyTurn);
  match->isTimeout = true;
  JudgeWhenBothRest(*this);
}

void GameManager::UpdateUITurnTimer(int meGametimer, int oppGametimer, float turnTime, float timer) {
  uiManager->SetTurnTimer(meGametimer, oppGametimer, room->Match->turn, turnTime, timer);
}

void GameManager::OnPlayerShot(bool isRejoin) {
  Match& match = *room->Match;
  AudioManager::instance->GameplayTimeout(false);
  if (!IsPracticeMode() && !isRejoin) match.CurrentCue()->ReductCharge(1, IsMyTrun());
  c_turnTimer.Stop();
  sendRoundTime = match.allowPlaying = false;
  match.isStarted = match.shot = match.isShooted = true;
  // The shooter's last clock came just before the shot; the mirror stops on it, not on its glide.
  if (!IsMyTrun() && !IsPracticeMode()) {
    uiturnTimer = netTurnTimer;
    UpdateUITurnTimer(Me()->overallTime.AsInt(), Opponent()->overallTime.AsInt(), FullTurnTime(*room),
                      uiturnTimer.AsFloat());
  }
}

void GameManager::OnIdle() {
  // A game that was decided while the balls rolled has nothing left to judge.
  if (room->Match->winner == TurnType::none) JudgeWhenBothRest(*this);
}

void GameManager::WaitForOpponentReady(Callback onReady) {
  c_waitForOpponent.Stop();
  if (isTurnChecked) return Log::Info("turn checked already");
  Log::Info("Opponent link state: {}", room->Match->playerDisconnected ? "Disconnected" : "Connected");
  Log::Info("Opponent Idle state: {}", controller->opponentIdle ? "Idle" : "Not idle");
  const auto isReady = [this, silent = 0.f]() mutable {
    if (room->Match->playerDisconnected) return false;
    if (controller->opponentIdle) return true;
    silent += Clock::DeltaTime().AsFloat();
    if (silent <= FullTurnTime(*room) + kSilenceMargin) return false;
    Log::Warning("The opponent's table has not come to rest in a whole turn; this one goes on");
    return controller->opponentIdle = true;
  };
  c_waitForOpponent = MonoExtentions::Until(this, isReady, [onReady = std::move(onReady)] {
    Log::Info("Opponent link state: Connected and is Idle");
    onReady();
  });
}

void GameManager::SendRealtimeData() {
  c_Update.Stop();
  if (IsMyTrun()) {
    Log::Info("me over time on start sending is : {} and match turn time is: {}",
              Me()->overallTime.ToString(), room->Match->turnTime.ToString());
  }
  c_Update = MonoExtentions::Update(this, controller->syncUpdateRate, [this] {
    if (IsMyTrun() && sendRoundTime && !IsPracticeMode()) SendClocks(*this);
  });
}

void GameManager::ReceiveRealtimeData(float turntime, float overallTime) {
  if (!std::isfinite(turntime) || !std::isfinite(overallTime))
    return Log::Warning("The opponent's clocks are no numbers");
  netTurnTimer = turntime;
  netGameTimer = overallTime;
}

void GameManager::StopSendData() {
  c_Update.Stop();
  // A table built later is off, and sends nothing.
  if (controller.Built() && controller->IsEnabled()) controller->StopRealtimeData();
}

void GameManager::OnPlayerJoined() {
  Match& match = *room->Match;
  Log::Info("Player join and is ready");
  match.playerDisconnected = false;
  match.isStarted = controller->opponentIdle = true;
  uiManager->popup->CloseIngameNotice();
  // After a shot or a verdict there is no clock to start again.
  if (match.shot || isTurnChecked || match.winner != TurnType::none) return;

  // A time-out that the opponent missed is played again from its start, so that it hears of it.
  c_waitForOpponent.Stop();
  match.allowPlaying = true;
  RestartTurnTimer();
  const bool isClockSpent = match.turnTime == 0 || (HasOverallClock(*this) && Me()->overallTime == 0);
  if (!IsMyTrun() && isClockSpent) SendClocks(*this);
}

}  // namespace lumen
