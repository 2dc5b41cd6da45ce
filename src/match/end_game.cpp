// The end of a game: naming the winner, having the backend verify the match, or walking away from it.

#include <algorithm>

#include "config/config.h"
#include "match/match_keys.h"
#include "match/match_making.h"
#include "match/referee.h"
#include "match/room.h"
#include "match/settlement.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/host/preferences.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_profile.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

constexpr float kPauseBeforeResult = 2;
constexpr float kNoticeSeconds = 1;

constexpr char winningEn[] = "You Win the Game";
constexpr char winningFa[] = "شما برنده شدید";
constexpr char winGameEn[] = "{0} Wins the game";
constexpr char winGameFa[] = " {0} برنده شد";

TurnType WinnerBy(EndGameCondition condition, TurnType seat, TurnType presentWinner) {
  switch (condition) {
    case EndGameCondition::allBallsIn:
    case EndGameCondition::leave:
    case EndGameCondition::nineIn:
      return seat;
    case EndGameCondition::eightBallIn:
    case EndGameCondition::noTime:
    case EndGameCondition::wrongPocketOnEight:
    case EndGameCondition::rejoinLate:
      return OtherSeat(seat);
    default:
      return presentWinner;
  }
}

// The flag goes last, so that a run that dies here leaves no half of a record.
void StorePendingVerification(const Room& room, EndGameCondition condition, TurnType seat) {
  GameManager::SetLastGameoverCondition(condition);
  GameManager::SetLastTurnType(seat);
  GameManager::SetLastMode(room.mode);
  GameManager::SetLastMatch(room.Match);
  GameManager::SetVerifyMatchInProgress(true);
}

void AnnounceWinner(const GameManager& game, const std::shared_ptr<Player>& winner) {
  if (!game.IsPracticeMode() && winner == game.Me())
    return game.uiManager->ShowWinnerPopup(game.IsFarsi() ? winningFa : winningEn);
  game.uiManager->popup->ShowIngameNotice(
      ReplaceAll(game.IsFarsi() ? winGameFa : winGameEn, "{0}", winner->profile->name.value_or("")),
      kNoticeSeconds);
}

void ForgetTable() {
  for (const char* key : {kLastIdleRoomKey, kLastEngineKey, kLastShotKey, kSelectedPocketKey})
    Preferences::Remove(key);
}

void CloseTable(GameManager& game) {
  game.controller->SetEnabled(false);
  game.controller->updateKsEngine = game.controller->isReady = false;
  game.StopAllRoutines();
  ForgetTable();
  game.uiManager->ActiveHandIcon(false);
  // A profile that was never opened has nothing to close.
  for (const Ref<UIProfile>& popup :
       {game.uiManager->userProfile.Built(), game.uiManager->relatedProfile.Built()}) {
    Tell(popup, &UIProfile::Close);
    Tell(popup, &UIProfile::CloseCueListPopup);
  }
}

// True only for the first answer about that room's match: a failure while the match is being paid comes back
// as an error of the request. A match whose room is gone is left for the next login. The stored record of the
// match stays until the paid profile is stored too (see `VerifyMatch`).
bool ClaimPendingVerification(const GameManager& game, const std::shared_ptr<Room>& ended, bool& isClaimed) {
  if (isClaimed || game.room != ended || !GameManager::VerifyMatchInProgress()) return false;
  isClaimed = true;
  game.controller->ResetBallsData();
  game.controller->ClearSavedBallsData();
  return true;
}

void RequestVerification(GameManager& game, EndGameCondition condition, bool isVerificationOnly) {
  const auto isClaimed = std::make_shared<bool>(false);
  const auto onVerified = [&game, ended = game.room, condition, isVerificationOnly,
                           isClaimed](const Respond& respond) {
    const std::shared_ptr<Mode> verified = Mode::FromJson(JsonText(Member(respond.ParseData(), "data")));
    if (!ClaimPendingVerification(game, ended, *isClaimed)) return;
    Log::Info("VerifyMatch > Online");
    game.VerifyMatch(verified, condition, isVerificationOnly);
  };
  const auto onError = [&game, ended = game.room, condition, isVerificationOnly,
                        isClaimed](const Respond& respond) {
    if (!ClaimPendingVerification(game, ended, *isClaimed)) return;
    if (respond.response_type == "403") {
      GameManager::ClearPendingVerification();
      return Settlement(game, ended->mode, condition, isVerificationOnly).Refuse();
    }
    Log::Info("VerifyMatch > local");
    game.VerifyMatch(ended->mode, condition, isVerificationOnly);
  };
  Services::social().VarifyMatchSession(*game.room->mode, WhileAlive(&game, onVerified),
                                        WhileAlive(&game, onError));
}

}  // namespace

void GameManager::EndGame(EndGameCondition condition, TurnType player, bool isVerificationOnly) {
  Match& match = *room->Match;
  // The first end holds; but a late rejoin learns of the winner before its own game has ended.
  if (match.winner != TurnType::none && !isVerificationOnly && condition != EndGameCondition::rejoinLate)
    return;
  state = State::endGame;
  isFeeAtStake_ = false;  // Settled with the game, whether or not it was begun.
  Log::Info("End game called by condition: {}", EnumName(condition));
  match.winner = WinnerBy(condition, player, match.winner);
  StorePendingVerification(*room, condition, player);
  if (IsMyTrun()) match.Report(MatchReport::ended);
  StopAllRoutines();

  if (const std::shared_ptr<Player> winner = match.GetWinner()) {
    ++winner->win;
    if (!isVerificationOnly) AnnounceWinner(*this, winner);
    Log::Info("{} with name: {} win the game", EnumName(match.winner), winner->profile->name.value_or(""));
  }
  if (isVerificationOnly) return GameOver(condition, true);
  c_waitforEnd =
      MonoExtentions::Wait(this, kPauseBeforeResult, [this, condition] { GameOver(condition, false); });
}

void GameManager::GameOver(EndGameCondition condition, bool isVerificationOnly) {
  CloseTable(*this);
  if (IsPracticeMode() || room->Match->winner == TurnType::none) {
    ClearPendingVerification();
    return uiManager->Switch(UIState::mainmenu);
  }
  Settlement(*this, room->mode, condition, isVerificationOnly).CountFeatsOnTable();
  RequestVerification(*this, condition, isVerificationOnly);
}

void GameManager::VerifyMatch(const std::shared_ptr<Mode>& mode, EndGameCondition condition,
                              bool isVerificationOnly) {
  // The paid profile is stored by a wait that the save places on the UI shell. Forgetting the match in that
  // same frame, and not before, means that a game killed in between pays the match at the next login, and one
  // killed later does not pay it again. A failure while paying must not leave the match to be paid twice.
  const auto forgetWithTheSave = [this] {
    const auto isStored = [game = Ref<GameManager>(this)] { return !game || !game->building_; };
    MonoExtentions::Until(uiManager, isStored, WhileAlive(this, [] { ClearPendingVerification(); }));
  };
  try {
    if (room->Match->winner != TurnType::none) Settlement(*this, mode, condition, isVerificationOnly).Pay();
  } catch (...) {
    forgetWithTheSave();
    throw;
  }
  forgetWithTheSave();
}

void GameManager::LeaveGame() {
  // From a cup's waiting room, once asked: the fee is lost, and nobody else's match was begun.
  if (uiManager->state == UIState::tournoment) {
    QuitRoom();
    return uiManager->BackToModeList();
  }
  // Between a cup's matches there is none to forfeit: the last one is settled and the next not begun.
  if (uiManager->state == UIState::tourChart) return AbandonRoom();
  if (c_waitforEnd) return;
  if (!IsPracticeMode()) Settlement(*this, room->mode, EndGameCondition::leave, false).Forfeit();
  AbandonRoom();
}

bool GameManager::IsStillInTheCup() const {
  return std::ranges::none_of(room->matches, [&](const std::shared_ptr<Match>& match) {
    const std::shared_ptr<Player> winner = match->GetWinner();
    if (!winner) return false;
    return match->stage == MatchStage::final ||
           (match->IsMyMatch(profile) && !SameProfile(winner->profile, profile));
  });
}

void GameManager::ClearMatchData() {
  Log::Info("Clearing match Data...");
  for (const char* key : {MatchMaking::kRoomKey, MatchMaking::kLobbyKey, MatchMaking::kDisconnectTimeKey})
    Preferences::Remove(key);
  ForgetTable();
}

}  // namespace lumen
