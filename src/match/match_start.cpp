// Setting a game up on the table.

#include "economy/cue_manager.h"
#include "match/match_keys.h"
#include "match/room.h"
#include "platform/host/preferences.h"
#include "platform/rooms/client.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// StartMatch calls this for a new game only; on a rejoin the saved data of the running game stays.
void ForgetLastGame(const PlayerController& controller) {
  for (const char* key : {kLastIdleRoomKey, kLastEngineKey, kLastShotKey}) Preferences::Remove(key);
  controller.ClearSavedBallsData();
}

// The turn stays, so in a rematch the last shooter breaks.
void ResetMatch(Match& match, const Mode& mode) {
  match.isStarted = match.isBreak = match.isShooted = match.isSetTargetball = false;
  match.allowPlaying = match.shot = false;
  match.round = 0;
  match.nineBallTarget = 1;
  match.matchTime = 0;
  match.winner = TurnType::none;
  match.lastRoundPitok = Pitok::none;
  match.lastBallsInPocket.clear();
  match.cueball = std::make_shared<BallData>();
  for (const auto& seat : {match.player1, match.player2}) {
    seat->overallTime = mode.overallTime;
    seat->Reset();
  }
}

// The seat shares the profile's cue, so that the charge spent in the game is saved.
void HandOutCues(const GameManager& game) {
  const Data& own = game.profile->data;
  game.Me()->profile->data.cue = own.cue;
  // In practice one person plays both seats, so both use the same cue object.
  if (game.IsPracticeMode()) game.Opponent()->profile->data.cue = own.cue;
  own.cue->isRechargePopupShown = false;
  for (const auto& cue : own.cues) cue->isRechargePopupShown = false;
}

// Keeps the order of the start positions, so a ball's index stays the same.
std::vector<Keelson::KSVector2> Rack(const Match& match) {
  std::vector<Keelson::KSVector2> rack;
  for (const Vector2& spot : match.ballStartPoses) rack.push_back({spot.x, spot.y});
  return rack;
}

// Runs once the controller has set up the table. A new game opens the first turn here; a rejoin
// does not begin a turn and runs onSetupGame instead, if one is set.
void OnTableRacked(GameManager& game, bool isRejoin) {
  if (!isRejoin) CueManager::instance->SetCueVisuals(game.room->Match->CurrentCue());
  game.uiManager->Switch(UIState::ingame);
  game.UpdateUI();
  game.controller->ActivePowerSlider(false);

  if (!isRejoin) {
    game.controller->SetActiveDragArea();
    game.TurnBegin();
    game.onTurnChanged(game.room->Match->turn);
  } else if (!game.IsPracticeMode() && game.onSetupGame) {
    // The field is emptied before the call, so the callback runs once and may set a new one
    // itself.
    std::exchange(game.onSetupGame, nullptr)();
  }
  if (!game.IsPracticeMode()) game.SendRealtimeData();
  // Set last, so code that tests it does not see a started match before the turn and the interface
  // are ready.
  game.room->Match->isStarted = true;
}

}  // namespace

void GameManager::StartMatch(bool isRejoin) {
  isFeeAtStake_ = false;
  if (!isRejoin) {
    ForgetLastGame(*controller);
    // A rejoin continues a game that was already counted.
    ++profile->data.totalGamePlayed;
  }
  // Happens on a rejoin too, so any restored state must be put in afterwards, as onSetupGame can
  // do.
  ResetMatch(*room->Match, *room->mode);
  isRematchRequested = isRematchTriangleSet = playerDisconnectedOnRematch = isTurnChecked = false;
  netGameTimer = room->mode->overallTime;
  c_waitforEnd = waitForRematchRespond = nullptr;

  controller->onIdle.Remove(this, &GameManager::NoticeOpponentThatPlayerRejoined);
  controller->onIdle.Add(this, &GameManager::OnIdle);
  uiManager->ActiveHandIcon(false);
  HandOutCues(*this);
  // The table is finished later, so steps that need the balls in place belong in OnTableRacked,
  // not after this call.
  controller->Initial(Rack(*room->Match), isRejoin, IsNineBall(),
                      WhileAlive(this, [this, isRejoin] { OnTableRacked(*this, isRejoin); }));
}

void GameManager::SetCustomProperties() { rooms::Client::Main().SetPlayerProperties(profile->ToHashtable()); }

}  // namespace lumen
