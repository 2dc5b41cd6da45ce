// The side of a rejoin that comes back: it asks for the table as it stood when the turn began, rebuilds the
// match from that, replays a shot that was played since, and says that it is ready.

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/config.h"
#include "economy/cue_manager.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "match/match_keys.h"
#include "match/match_making.h"
#include "match/referee.h"
#include "match/room.h"
#include "match/tournament_manager.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/host/preferences.h"
#include "platform/rooms/view.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

using LastState = GameManager::LastState;

constexpr float kPauseBeforeReplay = 0.5f;
constexpr int kNoPocket = -1;

// In a tournament that is the player's first match, since no later one can be rejoined. Null without one.
std::shared_ptr<Match> FindOwnMatch(const Room& room, const std::shared_ptr<Profile>& me) {
  const auto found =
      std::ranges::find_if(room.matches, [&me](const auto& match) { return match->IsMyMatch(me); });
  return found == room.matches.end() ? nullptr : *found;
}

bool IsPlayer(const rooms::Player& member, const Player& seat) {
  try {
    return SameProfile(Profile::FromHashtable(member.properties), seat.profile);
  } catch (const std::exception&) {
    return false;
  }
}

void Require(bool condition, const char* complaint) {
  if (!condition) throw std::runtime_error(complaint);
}

// Throws, saying why, unless the match can be rebuilt from it.
void CheckLastState(const LastState& last, const rooms::Player& sender, const GameManager& game) {
  const std::shared_ptr<Match> match = FindOwnMatch(*last.room, game.profile);
  Require(match && IsPlayer(sender, *match->WhoAmI(game.profile)[1]), "it is not from the opponent");
  Require(ParseJson(last.balls).is_array(), "the balls are no list");
  Require(last.lastShot.empty() || game.controller->IsValidShot(ShotData::FromJson(last.lastShot)),
          "the shot cannot be played");
  Require(last.selectedPocket >= kNoPocket && last.selectedPocket < std::ssize(game.controller->pockets),
          "there is no such pocket");
  Require(std::isfinite(last.roundTime + last.player1Time + last.player2Time), "the clocks are no numbers");
}

// JSON makes a separate copy of a player for each seat, and carries no members of the room. A player who has
// left stays without one.
void RelinkSeats(Room& room) {
  for (const auto& player : room.players) {
    for (const rooms::PlayerPtr& member : rooms::Client::Main().Players()) {
      if (IsPlayer(*member, *player)) player->roomPlayer = member;
    }
  }
  const auto relink = [&room](std::shared_ptr<Player>& seat, TurnType turn) {
    const auto listed =
        std::ranges::find_if(room.players, [&seat](const auto& player) { return *player == *seat; });
    if (listed == room.players.end()) return;
    seat = *listed;
    seat->turn = turn;
  };
  for (const auto& match : room.matches) {
    relink(match->player1, TurnType::player1);
    relink(match->player2, TurnType::player2);
  }
}

std::shared_ptr<Mode> ModeToRejoin(const Room& received) {
  std::shared_ptr<Mode> mode;
  const std::string stored = SecureStore::Text("last_mode");
  if (!stored.empty()) Guarded("last_mode", [&] { mode = Mode::FromJson(stored); });
  if (!mode) mode = GameManager::Config().GetModeByName(received.mode->name.value_or(""));
  // Without one of its own the set-up finds the room's record foreign, and leaves.
  return mode ? mode : received.mode->Copy();
}

void RestorePocketCall(const GameManager& game, int pocket) {
  const Mode& mode = *game.room->mode;
  game.room->Match->selectedPocketIndex = pocket;
  game.controller->selectedPocket = nullptr;
  const bool isCalled = (mode.pocketCallOnEight || mode.pocketCallOnAll) && pocket != kNoPocket;
  // Without the markers a call that is still to be made could not be.
  game.uiManager->PocketCall(isCalled || IsPocketToBeCalled(mode, *game.room->Match), game.room->Match->turn);
  if (isCalled) game.controller->SetPocket(pocket);
}

// What this phone knew of its own turn when the opponent's answer came. Nothing in the opponent's turn. A
// game started again knows only what it stored: the table at the start of the turn, and its shot, but not its
// clocks.
struct OwnTurn {
  int storedRound = -1;  // Of the table stored at the start of the turn, which both phones number alike.
  float turnTime = std::numeric_limits<float>::infinity();
  float overallTime = std::numeric_limits<float>::infinity();
  std::string shot;  // Its own shot of this turn, if it took one.
};

OwnTurn RememberOwnTurn(const GameManager& game) {
  OwnTurn own;
  Guarded("Remembering the turn", [&] {
    const std::string stored = SecureStore::Text(kLastIdleRoomKey);
    const std::shared_ptr<Match> storedMatch =
        stored.empty() ? nullptr : FindOwnMatch(*Room::FromJson(stored), game.profile);
    if (!storedMatch) return;
    const bool isPlaying = game.room && game.room->Match && game.room->Match->isStarted;
    if (!isPlaying) {
      // Whose turn it was is settled against the opponent's table, which must be of the same round.
      own = {.storedRound = storedMatch->round, .shot = PlayerController::LoadLastShot()};
      return;
    }
    if (!game.IsMyTrun()) return;
    own = {.storedRound = storedMatch->round,
           .turnTime = game.room->Match->turnTime.AsFloat(),
           .overallTime = game.Me()->overallTime.AsFloat(),
           .shot = PlayerController::LoadLastShot()};
  });
  return own;
}

// In the returning player's own turn its phone alone counted the clocks, so the opponent's copy, which
// stopped when the line did, would give back time already spent. And a shot that never reached the opponent
// is sent now rather than taken back, so the table that the player saw roll is the one that stands.
LastState Reconciled(LastState last, const OwnTurn& own, const GameManager& game) {
  const std::shared_ptr<Match> match = FindOwnMatch(*last.room, game.profile);
  if (own.storedRound < 0 || !match || match->round != own.storedRound) return last;
  const TurnType seat = match->WhoAmI(game.profile)[0]->turn;
  if (match->turn != seat) return last;
  last.roundTime = std::min(last.roundTime, own.turnTime);
  float& ownTime = seat == TurnType::player1 ? last.player1Time : last.player2Time;
  ownTime = std::min(ownTime, own.overallTime);
  if (last.lastShot.empty() && !own.shot.empty()) {
    last.lastShot = own.shot;
    last.isUndeliveredShot = true;
  }
  return last;
}

// Nothing when no ball was set in motion.
std::optional<ShotData> RestoreLastShot(const std::string& json) {
  if (json.empty()) {
    Log::Info("Rejoin: no shot receive");
    Preferences::Remove(kLastShotKey);
    return std::nullopt;
  }
  const ShotData shot = ShotData::FromJson(json);
  PlayerController::SaveLastShot(shot);
  Log::Info("Rejoin: Last Received Shot is: {}  {}", shot.power.ToString(), shot.aimDirection.ToString());
  return shot.power == Keelson::KSVector::zero ? std::nullopt : std::optional(shot);
}

Routine Replay(Ref<PlayerController> controller, ShotData shot) {
  co_await WaitRealSeconds(kPauseBeforeReplay);
  const Routine replayed = controller->Shot(shot, /*isRejoin=*/true);
  co_await replayed;
}

void GiveTableBack(const GameManager& game) {
  const Match& match = *game.room->Match;
  PlayerController& controller = *game.controller;
  controller.GiveControls(game.IsMyTrun());
  if (game.IsMyTrun() && (match.lastRoundPitok != Pitok::none || match.round == 1))
    controller.SetActiveDragArea();
  controller.ActiveCue(true);
  controller.isReady = true;
}

// The opponent may have moved a ball in hand since the table was stored.
void FetchCueBall(GameManager& game) {
  game.view->Call("RequestLastCueballPos", game.Opponent()->roomPlayer);
  game.onReceiveCueballPos = [&game](Vector3 position) {
    if (!game.controller->isIdle || game.controller->shot) return;
    game.controller->cueBall->tr2D->SetPosition(Keelson::KeelsonExtensions::ToKSVector2(position));
    game.controller->cueBall->tr2D->UpdateMe();
    Log::Info("NoticeOpponentThatPlayerRejoined with no shot");
    game.NoticeOpponentThatPlayerRejoined();
  };
}

}  // namespace

void GameManager::Rejoin() {
  MatchMaking::instance->StopAllRoutines();
  view->Call("RequestLastState", rooms::Target::others, profile->client_id);

  // Nobody answers when the opponent has gone or the game is over.
  c_rejoin_wait.Stop();
  c_rejoin_wait =
      MonoExtentions::Wait(this, static_cast<float>(MatchMaking::instance->PlayerTimeout()), [this] {
        onReceiveLastState = nullptr;
        OnRejoinFailed();
      });

  onReceiveLastState = [this](const LastState& last) {
    Log::Info("Rejoin: on Receive Last State");
    c_rejoin_wait.Stop();
    // Before the set-up below puts a new table and room in place.
    const OwnTurn own = RememberOwnTurn(*this);
    // Whatever was played before this reply is part of it.
    controller->ForgetShotInProgress();
    controller->isReady = false;
    RelinkSeats(*last.room);
    SetMode(ModeToRejoin(*last.room));
    // Copies, because the set-up seats them for the first stage, which some have left behind.
    room->players.clear();
    for (const auto& player : last.room->players) room->players.push_back(std::make_shared<Player>(*player));
    OnMatchFound(true);
    // Winners who advance while the table is being set up must already go into the received bracket.
    if (IsTournoment()) tour->Resume(last.room->players, last.room->matches);
    onSetupGame = [this, last, own] { RestoreMatch(Reconciled(last, own, *this)); };
  };
}

void GameManager::OnReceiveLastState(const rooms::Player& sender, const rooms::Bytes& idleRoom,
                                     const std::string& ballStates, const std::string& lastShot,
                                     float roundTime, int selectedPocket, const std::string& engine,
                                     float player1Time, float player2Time, bool isIdle) {
  LastState last{nullptr, ballStates,  lastShot,    roundTime, selectedPocket,
                 engine,  player1Time, player2Time, isIdle};
  try {
    Require(onReceiveLastState && c_rejoin_wait.IsRunning(), "nobody asked for it");
    last.room = Room::FromPeer(std::string(idleRoom.begin(), idleRoom.end()));
    CheckLastState(last, sender, *this);
  } catch (const std::exception& error) {
    return Log::Warning("The last state is dropped: {}", error.what());
  }
  std::exchange(onReceiveLastState, nullptr)(last);
}

void GameManager::RestoreMatch(const LastState& last) {
  // The rules stay those of this game's catalogue, which the set-up has just checked the room against.
  last.room->mode = room->mode;
  room = last.room;
  const std::shared_ptr<Match> match = room->Match = FindOwnMatch(*room, profile);
  match->playerDisconnected = false;  // That was the sender's view of this phone.
  // No clock of this mode holds more than its full time.
  const auto overall = static_cast<float>(room->mode->overallTime);
  match->player1->overallTime = std::clamp(last.player1Time, 0.f, overall);
  match->player2->overallTime = std::clamp(last.player2Time, 0.f, overall);
  Me()->profile->data.cue = profile->data.cue;
  for (const auto& player : room->players)
    Log::Info("Rejoin Players: {}", player->profile->name.value_or(""));

  if (match->winner != TurnType::none && !MatchMaking::instance->IsSeatTimeOver()) {
    // Only this phone's own clock can tell that it came back too late; before that the game goes on, and a
    // game that was won meanwhile is decided again by the shot that won it.
    Log::Warning("Rejoin: the opponent names {} the winner before this seat's time is over",
                 EnumName(match->winner));
    match->winner = TurnType::none;
  }
  if (match->winner != TurnType::none) {
    Log::Info("Rejoin to late !Room winner is: {}", EnumName(match->winner));
    return EndGame(EndGameCondition::rejoinLate, Me()->turn, false);
  }
  controller->SetBallsData(ParseJson(last.balls));
  c_rejoin_until2.Stop();
  c_rejoin_until2 = MonoExtentions::Until(
      this, [this] { return controller->setBallsdata; }, [this, last] { RestoreTable(last); });
}

void GameManager::RestoreTable(const LastState& last) {
  Match& match = *room->Match;
  state = State::gaming;
  match.isStarted = true;
  const float fullTurn = static_cast<float>(room->mode->turnTime) + match.CurrentCue()->Time().AsFloat();
  match.turnTime = netTurnTimer = uiturnTimer = std::clamp(last.roundTime, 0.f, fullTurn);
  opponentTurnWatched_ = 0;
  netGameTimer = uiOverallTimer = match.CurrentPlayer()->overallTime;

  Log::Info("Rejoin: set cue visual to: {}", match.CurrentCue()->name);
  CueManager::instance->SetCueVisuals(match.CurrentCue());
  controller->SetTrajectoriesColor();
  Log::Info("Rejoin: opponent is idls? {}", BoolText(last.isIdle));
  controller->opponentIdle = last.isIdle;
  RestorePocketCall(*this, last.selectedPocket);
  controller->ActivePowerSlider(false);
  controller->ActiveCue(false);

  c_rejoin_shot.Stop();
  c_turnTimer.Stop();
  controller->onIdle.Add(this, &GameManager::NoticeOpponentThatPlayerRejoined);
  Keelson::KeelsonManager::instance->InitEngine();
  // What this phone stored may be a turn behind, and the opponent may be the next to drop.
  SaveLastIdleRound(false);
  if (const std::optional<ShotData> shot = RestoreLastShot(last.lastShot)) {
    if (last.isUndeliveredShot) {
      Log::Info("Rejoin: the opponent never got this phone's shot, which is sent now");
      controller->TellShot(*shot);
    }
    c_rejoin_shot = Start(Replay(controller, *shot));
  } else {
    GiveTableBack(*this);
    if (!controller->isWaitingForShot) {
      RestartTurnTimer();
      FetchCueBall(*this);
    }
  }
  uiManager->Switch(UIState::ingame);
  UpdateUI();
}

void GameManager::OnReceiveLastCueballPos(Vector3 pos) {
  if (!onReceiveCueballPos || !std::isfinite(pos.x + pos.y))
    return Log::Warning("A cue ball position is dropped");
  std::exchange(onReceiveCueballPos, nullptr)(pos);
}

void GameManager::NoticeOpponentThatPlayerRejoined() {
  c_waitOpponentReady.Stop();
  c_waitOpponentReady = MonoExtentions::Until(
      uiManager, [game = Ref(*this)] { return game && !game->room->Match->playerDisconnected; },
      [this] {
        // Were it to come now, the position would move a ball that a later shot has put elsewhere.
        onReceiveCueballPos = nullptr;
        view->Call("OnPlayerJoined", Opponent()->roomPlayer);
        controller->onIdle.Remove(this, &GameManager::NoticeOpponentThatPlayerRejoined);
        uiManager->popup->CloseIngameNotice();
      });
}

}  // namespace lumen
