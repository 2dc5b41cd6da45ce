/*
 * Settles one match for the local player: it works out XP, prizes, trophy and box, moves
 * statistics, missions and achievements on, and fills the members that the result screen reads.
 * Pay runs the whole course, and its steps depend on each other: the opponent is remembered before
 * a duel is settled, because that sets the rematch flag; pots are counted before their counters
 * are cleared; XP goes in before the rewards show the rank; the save comes last. Refuse and
 * Forfeit are the other endings, and both clear the pot counters and the stored streak.
 */
#include "match/settlement.h"

#include <algorithm>

#include "config/config.h"
#include "economy/achievements.h"
#include "economy/boxes_manager.h"
#include "economy/free_rewards.h"
#include "economy/shop.h"
#include "match/match_making.h"
#include "match/percent.h"
#include "match/referee.h"
#include "match/room.h"
#include "match/tournament_manager.h"
#include "platform/core/json.h"
#include "platform/core/random.h"
#include "platform/host/preferences.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using Feat = AchievementCondition;
using Task = MissionCondition;

// Achieve passes the same amount to each entry of a list like this, so one win moves all five
// milestones on at once.
constexpr std::initializer_list<Feat> kWins = {Feat::winAGame, Feat::win10Game, Feat::win100Game,
                                               Feat::win1000Game, Feat::win10000Game};
constexpr std::initializer_list<Feat> kStreaks = {Feat::win5GameRow, Feat::win10GameRow, Feat::win20GameRow};
constexpr std::initializer_list<Feat> kPots = {Feat::put100Ball, Feat::put1000Ball, Feat::put10000Ball};
constexpr std::initializer_list<Feat> kTournamentWins = {
    Feat::winAtournament,   Feat::win5tournament,   Feat::win25tournament, Feat::win50tournament,
    Feat::win100tournament, Feat::win200tournament, Feat::win500tournament};

// The limit itself still counts: a `matchTime` of 120 is a quick win, 121 is not.
constexpr float kQuickWinSeconds = 120;
constexpr int kWinsBeforeRatePrompt = 3;
// An opponent more than this many ranks ahead counts as a higher rank.
constexpr int kRankGap = 3;

// The chances are thresholds: the draw takes the lowest one that reaches it. Null when none does.
const BoxBase* DrawBox(const std::vector<BoxBase>& prizes) {
  // With chances 10, 40 and 100, a draw of 25 takes the 40 and a draw of 5 takes the 10, so the
  // middle box really comes up for 30 points of the range. With only 10 and 40, a draw of 70 takes
  // nothing. The order of the list matters only between equal chances, where the first one stays.
  const float draw = Random::Range(0.0f, 100.0f);
  const BoxBase* drawn = nullptr;
  for (const BoxBase& prize : prizes) {
    if (prize.chance >= draw && (!drawn || prize.chance < drawn->chance)) drawn = &prize;
  }
  return drawn;
}

}  // namespace

// The mode must not be null, because its name is read here, and from the member, since the
// parameter has been moved from by then. Match and players are held from this moment on, so a
// later change of the room's `Match` does not alter what is being settled.
Settlement::Settlement(GameManager& game, std::shared_ptr<Mode> mode, EndGameCondition condition,
                       bool isReplay)
    : game_(game),
      mode_(std::move(mode)),
      modeName_(mode_->name.value_or("")),
      match_(game.room->Match),
      me_(game.Me()),
      opponent_(game.Opponent()),
      condition_(condition),
      isReplay_(isReplay) {}

void Settlement::CountFeatsOnTable() const {
  if (!IsWin()) return;
  // A replay has no balls on a table to look at, so it goes by the list kept with the opponent. A
  // live game counts the table's pocketed balls that carry the opponent's turn.
  const bool hasOpponentPotted =
      isReplay_ ? !opponent_->pocketballs.empty()
                : std::ranges::count(game_.controller->PocketBalls(), opponent_->turn, &BallData::owner) > 0;
  // A run-out takes more balls than one group holds, so clearing the group alone is not enough. It
  // applies to eight-ball only.
  const bool isRunOut =
      game_.room->mode->rule == GameRules::eight && me_->pocketballs.size() > Referee::kGroupSize;
  if (!hasOpponentPotted) Achieve({Feat::winOpponentNoPot});
  if (isRunOut && match_->matchTime <= kQuickWinSeconds) Achieve({Feat::winInMinutes});
  if (PlayerController::IsMaxPowerAppled()) Achieve({Feat::winWithMaxPower});
  if (PlayerController::IsHalfPowerAppled()) Achieve({Feat::winWithHalfPower});
}

void Settlement::Pay() {
  Preferences::Remove(MatchMaking::kRoomKey);
  ReportHistory();
  // Has to come before SettleDuel, which reads `isRematch` to decide on the prize cut, score, box
  // and trophy.
  RememberOpponent();
  if (game_.IsTournoment()) {
    SettleTournament();
  } else if (!game_.IsPracticeMode()) {
    SettleDuel();
  }
  CountGamePlayed();
  // SettleTournament, SettleDuel and CountGamePlayed have all read these counters by now. Clearing
  // them any earlier would report no pots.
  ResetPotCounters();
  // Practice stops at the first test, so no XP is added there. In other games the call is made
  // even when both amounts are 0, as after winning a tournament match before the final.
  const bool isRankUp =
      !game_.IsPracticeMode() && game_.profile->IncreaseXp(static_cast<float>(xp_ + extraXp_));

  if (isReplay_) {
    Log::Info("Previous verification done");
  } else {
    ShowResult(mode_);
    game_.uiManager->ShowMatchRewards(xp_, GameManager::Config().GetXpDetailsByRank(game_.profile->rank),
                                      isRankUp, "", 0, "", extraXp_, coinBack_);
  }
  if (box_) game_.uiManager->AddBoxToSlots(box_, false);
  // Achievements are reported with `save` false on the way, so this one save at the end follows
  // all the changes above.
  game_.Save("VerifyMatch");
}

// The stored streak drops to 0, but missions, achievements and the profile's statistics are left
// alone. The result is shown with a freshly made mode instead of the played one, which matters
// only to the tournament screen, as the duel screen is not given a mode.
void Settlement::Refuse() const {
  Log::Info("Match not authorized");
  ResetPotCounters();
  GameManager::SetWinGameInRow(0);
  if (!isReplay_) ShowResult(std::make_shared<Mode>());
  Preferences::Remove(MatchMaking::kRoomKey);
}

// The counters are read first and cleared last. No XP, prize or screen follows, and the profile's
// Save is not called from here.
void Settlement::Forfeit() const {
  EndStreak();
  CountPots();
  Advance(Task::putBallOnBreak, PlayerController::PotedBallOnBreak());
  if (game_.IsNineBall()) Advance(Task::putBallIn9Ball, PlayerController::PotedBall());
  ResetPotCounters();
}

// Only computes, and does not check that the match was lost. It follows the same rules as
// LoseTournamentMatch and LoseDuel, so a change to what those pay has to be made here too.
int Settlement::LosersPrize() const {
  if (game_.IsTournoment()) {
    const bool isPaid = mode_->prizeType == CurrencyType::coin || mode_->prizeType == CurrencyType::cash;
    return isPaid && match_->stage == MatchStage::final ? mode_->secondPrize : 0;
  }
  if (game_.IsPracticeMode() || mode_->prizeType != CurrencyType::coin || !me_->allowCoinBack) return 0;
  return PercentOf(me_->coinBack, mode_->fee);
}

void Settlement::ReportHistory() const {
  const Json event = {{"is_winner", IsWin()},
                      {"mode", modeName_},
                      {"condition", EnumName(condition_)},
                      {"is_verification_only", isReplay_}};
  Services::social().UpdateClientHistory("match", CompactJson(event));
}

// Meeting a recent opponent again counts as a rematch, however it came about.
void Settlement::RememberOpponent() const {
  const std::string& id = opponent_->profile->client_id;
  const int kept = GameManager::Config().keepOpponentIdCount;
  std::vector<std::string>& recent = Statistics().lastOpponents;
  if (id.empty()) return;
  // The search must run before the insert below, or each opponent would be found as its own
  // rematch.
  if (std::ranges::count(recent, id) > 0) match_->isRematch = true;
  // Measured before the insert, so that the list keeps its length once full. With 2 kept, meeting
  // B again turns A, B into B, A, B and then B, A. With 0 kept, the new id goes in and straight
  // out again.
  const bool isFull = std::ssize(recent) >= kept;
  recent.insert(recent.begin(), id);
  if (isFull) recent.pop_back();
}

void Settlement::SettleTournament() {
  ++Statistics().tournomentsPlayed;
  Statistics().ballsPoted += PlayerController::PotedBall();
  IsWin() ? WinTournamentMatch() : LoseTournamentMatch();
  Advance(Task::playGameInTournament);
  AdvanceInMode(Task::playTournomentInTarget);
  Advance(Task::putBallInTournament, PlayerController::PotedBall());
  AchieveInMode(Feat::playInTarget);
}

// XP is earned here only through WinTournament, so a win before the final leaves `xp_` at 0, while
// a loss at any stage earns the mode's `loseXp`. A quarter-final win announces the semifinal, and
// the other stage short of the final announces the final.
void Settlement::WinTournamentMatch() {
  game_.tour->AnnounceWin(match_->index);
  if (match_->stage == MatchStage::final) {
    WinTournament();
  } else {
    const bool toSemiFinal = match_->stage == MatchStage::quarter;
    bracketNews_ = game_.IsFarsi() ? (toSemiFinal ? "به نیمه نهایی رفتید!" : "به فینال رفتید!")
                                   : (toSemiFinal ? "You moved to semifinal !" : "You moved to final!");
  }
  CountWin();
  Achieve(kStreaks);
  AchieveInMode(Feat::winTarget);
  if (!game_.isChallengingFriend) ++Statistics().tournomentsWon;
  CountAce();
}

void Settlement::WinTournament() {
  const std::string from = "tour_win:" + modeName_;
  EarnXp(/*isWin=*/true);
  GiveTournamentPrize(from, mode_->firstPrize);
  RollBox(from);
  Achieve(kTournamentWins);
  AdvanceInMode(Task::winTournoment);
  trophy_ = game_.profile->AddTrophy(mode_->trophy, 1);
}

void Settlement::LoseTournamentMatch() {
  EarnXp(/*isWin=*/false);
  // Only the loser of the final is paid; going out earlier brings no prize.
  if (match_->stage == MatchStage::final) GiveTournamentPrize("tour_win2nd:" + modeName_, mode_->secondPrize);
  Achieve({Feat::lose10kCoin}, mode_->fee);
  EndStreak();
}

void Settlement::SettleDuel() {
  Statistics().ballsPoted += PlayerController::PotedBall();
  EarnXp(IsWin());
  IsWin() ? WinDuel() : LoseDuel();
}

void Settlement::WinDuel() {
  const bool isRematch = match_->isRematch;
  const int prize = mode_->firstPrize;
  // A negative fee in the config is raised to 0, so it cannot make a rematch pay more than the
  // full prize.
  const int keptBack = isRematch ? PercentOf(std::max(GameManager::Config().rematchExtraFee, 0), prize) : 0;
  if (keptBack > 0) Log::Info("{}  {}", prize, prize - keptBack);
  const std::string from = AgainstOpponent("match_win:");
  GivePrize(from, prize - keptBack);
  if (!match_->isChallenged && !isRematch) game_.profile->AddScore(prize, from);
  Statistics().totalWinning += prize;
  Advance(Task::winCoin, prize);
  if (match_->isChallenged) ++Statistics().hallWins;

  CountWin();
  // Beating a recent opponent again brings no box, trophy or streak achievement, though the win
  // itself has been counted above.
  if (!isRematch) {
    RollBox("match_win:" + modeName_);
    trophy_ = game_.profile->AddTrophy(mode_->trophy, 1);
    Achieve(kStreaks);
    if (game_.isChallengingFriend) Advance(Task::winFriend);
  }
  if (game_.IsNineBall()) Advance(Task::winGameIn9Ball);
  AdvanceInMode(Task::winGameInTarget);
  CountAce();
  // The comparison is strict: rank 5 gets this for beating rank 9, but not for beating rank 8.
  if (game_.profile->rank + kRankGap < opponent_->profile->rank) Achieve({Feat::winHigherRank});
}

void Settlement::LoseDuel() {
  if (me_->allowCoinBack) {
    // Kept in a member because Pay hands it to the reward screen after the settling is done.
    coinBack_ = PercentOf(me_->coinBack, mode_->fee);
    Log::Info("coinback from losing: mode.fee: {} coinback: {}", mode_->fee, coinBack_);
  }
  if (mode_->prizeType == CurrencyType::coin) GivePrize(AgainstOpponent("match_lose:"), coinBack_);
  Achieve({Feat::lose10kCoin}, mode_->fee);
  EndStreak();
}

// A mode with any other prize type hands out nothing here, and the callers need not check for it.
void Settlement::GivePrize(const std::string& from, int amount) const {
  if (mode_->prizeType == CurrencyType::coin) Shop::instance->Give(Itemtype::coin, from, amount);
  if (mode_->prizeType == CurrencyType::cash) Shop::instance->Give(Itemtype::cash, from, amount);
}

void Settlement::GiveTournamentPrize(const std::string& from, int amount) const {
  GivePrize(from, amount);
  game_.profile->AddScore(amount, from);
  Statistics().totalWinning += amount;
  Advance(Task::winCoin, amount);
}

// Without a free slot there is no draw at all, so the win brings no box. A drawn box without items
// is dropped as well. `box_` then stays null, and Pay skips putting it into the slots on screen.
void Settlement::RollBox(const std::string& from) {
  BoxesManager& boxes = *Shop::instance->BoxesManager;
  if (mode_->boxPrizes.empty() || !boxes.HaveEmptySlot()) return;
  const BoxBase* drawn = DrawBox(mode_->boxPrizes);
  if (!drawn || drawn->Items.empty()) return;
  box_ = boxes.CreateBox(*drawn, modeName_, ReceiveType::match, /*isLock=*/true);
  boxes.AddBox(box_, from);
}

// The extra is a share of the base XP, so `xp_` has to be set first. Without the allowance
// `extraXp_` keeps its 0.
void Settlement::EarnXp(bool isWin) {
  xp_ = isWin ? mode_->winXp : mode_->loseXp;
  if (!me_->allowExtraXp) return;
  extraXp_ = PercentOf(me_->currentExtraXp, xp_);
  Log::Info("{}{} extraxp: {}",
            isWin ? "extraxp from winnig: mode.winXp: " : "extraxp from losing: mode.loseXp: ", xp_,
            extraXp_);
}

// The streak is raised before AskForRating reads it, so a stored 2 becomes 3 and meets the limit
// on this very win. Games against a challenged friend leave streak and `gamesWon` as they were.
void Settlement::CountWin() const {
  Advance(Task::winGame);
  Achieve(kWins);
  if (!game_.isChallengingFriend) {
    GameManager::SetWinGameInRow(GameManager::WinGameInRow() + 1);
    ++Statistics().winSteak;
    ++Statistics().gamesWon;
  }
  AskForRating();
  Advance(Task::winGameInRow);
}

// Whether the opponent ever shot is not stored, so a replay cannot tell.
void Settlement::CountAce() const {
  if (isReplay_ || game_.controller->isOpponentShot) return;
  // A win in round 1 is no ace, nor is one that ended with `leave`.
  if (match_->round != 1 && condition_ != EndGameCondition::leave) Achieve({Feat::ace});
}

// Earning nothing resets these.
void Settlement::EndStreak() const {
  // The streak lives in three places, the secure store, the profile's statistics and the mission
  // and achievement progress, and all have to be reset together.
  GameManager::SetWinGameInRow(0);
  Statistics().winSteak = 0;
  Advance(Task::winGameInRow, 0);
  Achieve(kStreaks, 0);
}

void Settlement::CountPots() const {
  Advance(Task::puttBallInRow, game_.controller->PotBallInRow);
  Advance(Task::putBall, PlayerController::PotedBall());
  AdvanceInMode(Task::putBallInTarget, PlayerController::PotedBall());
}

void Settlement::CountGamePlayed() const {
  if (game_.IsNineBall()) {
    Advance(Task::playGameIn9Ball);
    Advance(Task::putBallIn9Ball, PlayerController::PotedBall());
  }
  if (game_.isChallengingFriend && !match_->isRematch) Advance(Task::challengeFriend);
  // Practice leaves only here, so the nine-ball and friend missions above do move on in practice,
  // and the general ones below do not.
  if (game_.IsPracticeMode()) return;
  Advance(Task::playGame);
  AdvanceInMode(Task::playGameInTarget);
  CountPots();
  // Reporting none would wipe the count of all earlier games.
  if (const int potted = PlayerController::PotedBallLegally(); potted > 0) Achieve(kPots, potted);
  AchieveInMode(Feat::playInTarget);
}

void Settlement::ResetPotCounters() const {
  game_.controller->PotBallInRow = 0;
  PlayerController::SetPotBallInRowTemp(0);
  PlayerController::SetPotedBall(0);
  PlayerController::SetPotedBallOnBreak(0);
}

void Settlement::AskForRating() const {
  if (isReplay_ || GameManager::WinGameInRow() < kWinsBeforeRatePrompt || GameManager::IsRatePopupShowed())
    return;
  // The wait can outlast this object, so the callbacks hold their own reference to the UI and
  // never touch `this`.
  const Ref<UIManager> shell = game_.uiManager;
  MonoExtentions::Until(
      shell, [shell] { return shell->state == UIState::mainmenu; },
      [shell] {
        // Each win of a tournament or of a run of rematches has left such a wait.
        if (GameManager::IsRatePopupShowed()) return;
        shell->ShowRatePopup();
        GameManager::SetIsRatePopupShowed(true);
      });
}

void Settlement::ShowResult(const std::shared_ptr<Mode>& shown) const {
  UIManager& shell = *game_.uiManager;
  // By the seat in this match: a winner's own `turn` changes as it moves up the bracket.
  const TurnType seat = me_ == match_->player1 ? TurnType::player1 : TurnType::player2;
  if (game_.IsTournoment()) {
    shell.ShowTournomentMatchResult(match_->winner, seat, shown, trophy_, bracketNews_, match_->stage);
  } else {
    shell.ShowMatchResult(match_->winner, seat, trophy_, condition_, box_, match_->isRematch,
                          static_cast<float>(GameManager::Config().rematchExtraFee));
  }
}

void Settlement::Achieve(Feats conditions, std::int64_t earned) const {
  for (const Feat condition : conditions)
    game_.achievements->CheckAchievement(condition, earned, /*incremental=*/true, /*save=*/false);
}

void Settlement::AchieveInMode(Feat condition) const {
  game_.achievements->CheckAchievement(condition, 1, /*incremental=*/true, /*save=*/false, modeName_);
}

void Settlement::Advance(Task condition, int earned) {
  FreeRewards::instance->UpdateMission(condition, earned, 0, "");
}

void Settlement::AdvanceInMode(Task condition, int earned) const {
  FreeRewards::instance->UpdateMission(condition, earned, mode_->availableAtLevel, modeName_);
}

// Compares the objects themselves, which works because `me_` was taken from the same match. A
// match without a winner counts as not won.
bool Settlement::IsWin() const { return match_->GetWinner() == me_; }

// Gives a changeable reference into the profile, which is how the const methods here still update
// statistics.
Data& Settlement::Statistics() const { return game_.profile->data; }

std::string Settlement::AgainstOpponent(const std::string& tag) const {
  return tag + modeName_ + " opponent:" + opponent_->profile->client_id;
}

}  // namespace lumen
