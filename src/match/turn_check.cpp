// Acting on the referee's verdict: the groups, the foul, the score and who shoots next.

#include <algorithm>

#include "device/audio_manager.h"
#include "economy/achievements.h"
#include "economy/cue_manager.h"
#include "match/referee.h"
#include "match/room.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Built anew for each question, because `CheckTurn` changes the match between them: groups, break
// flag and scores move on while one shot is judged.
Referee RefereeOf(const GameManager& game) {
  const PlayerController& controller = *game.controller;
  Referee::Table table;
  table.pocketed = controller.PocketBalls();
  table.isCushionTouched = std::ranges::any_of(
      controller.inBalls, [](const Ref<Ball>& ball) { return ball->ballData->isCollideWithBound; });
  if (controller.selectedPocket) table.calledPocket = controller.selectedPocket->name;
  return {*game.room->mode, *game.room->Match, std::move(table)};
}

Player& Seat(const Match& match, TurnType turn) {
  return turn == TurnType::player1 ? *match.player1 : *match.player2;
}

// `ownerBall` is filled once and then kept. A player on solids who moves on to the eight has
// `targetBall` eight but `ownerBall` solid, so `ScoreEightBall` still recognises the group.
void Aim(Player& player, BallType target) {
  player.targetBall = target;
  if (player.ownerBall == BallType::none) player.ownerBall = target;
}

// A number already listed is skipped, so scoring may go over the same balls again and the list's
// size remains a count of different balls.
void Credit(Player& player, int number) {
  if (std::ranges::count(player.pocketballs, number) == 0) player.pocketballs.push_back(number);
}

void AssignGroups(GameManager& game) {
  Match& match = *game.room->Match;
  if (game.IsNineBall()) {
    match.isSetTargetball = true;
  } else if (const std::optional<BallType> group = RefereeOf(game).GroupWon()) {
    game.SetTargetBall(match.turn, *group);
  }
}

void CountLegalShot(const GameManager& game) {
  const Referee::BallRecords& potted = game.room->Match->lastBallsInPocket;
  game.controller->CheckPotedBalls(potted);
  if (game.controller->IsSnooker && !game.IsPracticeMode())
    game.achievements->CheckAchievement(AchievementCondition::breakSnooker, 1, /*incremental=*/true,
                                        /*save=*/true);
  game.controller->CheckPotInRawMission(potted);
}

// Copies the cue's bonuses into the seat; a bonus of zero leaves its flag false.
void FixCueBonuses(Player& seat) {
  const CueParameters& cue = *seat.profile->data.cue;
  seat.allowExtraXp = cue.exteraXp > 0;
  seat.currentExtraXp = cue.exteraXp;
  seat.allowCoinBack = cue.coinBack > 0;
  seat.coinBack = cue.coinBack;
}

void ScoreNineBall(Match& match, const Referee& referee) {
  for (const auto& ball : referee.NineBallsScored()) Credit(Seat(match, ball->owner), ball->ballNumber);
  if (match.isBreak) match.nineBallTarget = referee.NineBallTarget();
}

// Both players are checked for each ball, since a shot can pot the opponent's ball too.
void ScoreEightBall(GameManager& game) {
  const Match& match = *game.room->Match;
  for (const auto& ball : game.controller->PocketBalls()) {
    for (const auto& player : {match.player1, match.player2}) {
      if (ball->type == player->ownerBall) Credit(*player, ball->ballNumber);
      // Comes before the test for the eight, so a group completed earlier in this pass already
      // lets the eight count. With the eight credited the size passes `kGroupSize`, and this no
      // longer fires.
      if (player->pocketballs.size() == Referee::kGroupSize)
        game.SetTargetBall(player->turn, BallType::eight);
      const bool isOwnEight = ball->ballNumber == Referee::kEight && ball->owner == player->turn;
      if (isOwnEight && player->targetBall == BallType::eight) Credit(*player, Referee::kEight);
    }
  }
}

// The turn is already the next shooter's.
void AnnounceVerdict(GameManager& game) {
  Match& match = *game.room->Match;
  game.onPitok(match.lastRoundPitok);
  match.shot = false;
  game.uiManager->PocketCall(IsPocketToBeCalled(*game.room->mode, match), match.turn);
  // `CheckTurn` takes an empty list as a shot that potted nothing, so this shot's balls must be
  // gone before the next one.
  match.lastBallsInPocket.clear();
  CueManager::instance->SetCueVisuals(match.CurrentCue());
  game.UpdateUI();
}

}  // namespace

void GameManager::CheckTurn(bool /*isRejoin*/) {
  const std::shared_ptr<Match> match = room->Match;
  // From here `WaitForOpponentReady` refuses to start another judgement, until `TurnBegin` clears
  // the flag.
  isTurnChecked = true;
  if (IsMyTrun() && match->lastBallsInPocket.empty()) match->Report(MatchReport::lostTurn);

  AssignGroups(*this);
  // Read after the groups are assigned but before `SetScore`, which may move the shooter on to the
  // eight: whether the turn is kept depends on the target during this shot.
  const BallType target = match->CurrentPlayer()->targetBall;
  controller->CheckPotedBallsMission(match->lastBallsInPocket);
  const Pitok foul = match->lastRoundPitok = CheckRules();
  if (foul == Pitok::none) CountLegalShot(*this);
  // Ends the game before any scoring, with the turn still the shooter's.
  if (foul == Pitok::eightPocket) return EndGame(EndGameCondition::eightBallIn, match->turn, false);

  if (match->isBreak && match->round == 1 && !IsPracticeMode()) {
    FixCueBonuses(*Me());
    FixCueBonuses(*Opponent());
  }
  if (foul != Pitok::none) AudioManager::instance->GameplayPitok();
  SetScore();
  if (CheckEndGameCondition()) return;

  // The seat changes only after scoring and the end check, which need the shooter's turn, and
  // before `AnnounceVerdict`, which shows the next one's.
  if (!RefereeOf(*this).KeepsTable(target)) match->turn = OtherSeat(match->turn);
  AnnounceVerdict(*this);
}

Pitok GameManager::CheckRules() {
  Match& match = *room->Match;
  if (IsNineBall()) Log::Info("{}  {}", match.cueball->firstBallCollisionNumber, match.nineBallTarget);
  // Judged before `isBreak` is set below, so the opening shot is not yet treated as one after the
  // break.
  const Referee::Foul foul = RefereeOf(*this).FindFoul();
  if (match.isStarted && !match.isBreak && match.cueball->isCollideWithBall) {
    match.isBreak = true;
    match.breakRound = match.round;
  }
  if (log && !foul.reason.empty())
    Log::Info(StringExtentions::Red(foul.reason + std::to_string(match.round)));
  return foul.kind;
}

// Giving one player a group gives the other its opposite: strip for player1 makes player2 solid.
// The eight concerns one player alone, so it returns before the opponent's target or the notice is
// touched.
void GameManager::SetTargetBall(TurnType player, BallType target) {
  Match& match = *room->Match;
  Aim(Seat(match, player), target);
  match.isSetTargetball = true;
  if (target == BallType::eight) return;
  if (target == BallType::strip) Aim(Seat(match, OtherSeat(player)), BallType::solid);
  if (target == BallType::solid) Aim(Seat(match, OtherSeat(player)), BallType::strip);
  uiManager->ShowPlayerBallTypeNotice(Me()->targetBall);
}

void GameManager::SetScore() {
  if (IsNineBall()) {
    ScoreNineBall(*room->Match, RefereeOf(*this));
  } else if (room->Match->isSetTargetball) {
    ScoreEightBall(*this);
  } else {
    return;
  }
  // The reports beyond `downTo1` are no counts.
  const auto progress = static_cast<MatchReport>(Me()->pocketballs.size());
  // The turn has not passed on yet, so only the phone of the player who just shot reports.
  if (IsMyTrun() && progress <= MatchReport::downTo1) room->Match->Report(progress);
}

bool GameManager::CheckEndGameCondition() {
  const std::optional<Referee::Ending> ending = RefereeOf(*this).FindEnding();
  if (ending) EndGame(ending->condition, ending->seat, false);
  return ending.has_value();
}

// `JudgeWhenBothRest` calls this even after `CheckTurn` has ended the game, hence the first test.
// Stopping the earlier wait keeps two of them from each beginning a turn.
void GameManager::ChangeTurn() {
  if (state == State::endGame) return;
  c_changeTurn.Stop();
  c_changeTurn = MonoExtentions::Until(
      this, [this] { return !controller->isMovingBalls; },
      [this] {
        TurnBegin();
        onTurnChanged(room->Match->turn);
      });
}

void GameManager::UpdateUI() {
  uiManager->InitiateInGameUI(Me(), Opponent(), room->Match->isRematch, room->mode);
  uiManager->ResetTurnTimer();
  uiManager->SetBalls();
}

}  // namespace lumen
