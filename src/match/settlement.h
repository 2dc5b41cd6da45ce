#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "economy/achievement.h"
#include "economy/mission.h"
#include "economy/trophy.h"
#include "match/match_kinds.h"

namespace lumen {

class GameManager;
struct Data;
struct ItemBox;
struct Match;
struct Mode;
struct Player;

// What the manager's present match comes to for the local player: prizes, statistics, missions, achievements
// and the result screen. Make one for each use. The amounts and names are those of the mode that it is given,
// while the room's own mode says what kind of game it was.
class Settlement {
 public:
  // `isReplay` is for a match of an earlier run, whose table is gone and which shows no screens.
  Settlement(GameManager& game, std::shared_ptr<Mode> mode, EndGameCondition condition, bool isReplay);

  // The achievements for how the game was won. Call it before the table is cleared.
  void CountFeatsOnTable() const;
  // Grants everything, shows the result and saves.
  void Pay();
  // The backend would not verify the match: the result shows, and nothing is granted.
  void Refuse() const;
  // The player walked away from the game.
  void Forfeit() const;
  // What losing the match pays the local player, in the mode's prize currency: a cup's second prize after its
  // final, or a duel's coin back.
  int LosersPrize() const;

 private:
  using Feats = std::initializer_list<AchievementCondition>;

  void ReportHistory() const;
  void RememberOpponent() const;

  void SettleTournament();
  void WinTournamentMatch();
  void WinTournament();
  void LoseTournamentMatch();
  void SettleDuel();
  void WinDuel();
  void LoseDuel();

  void GivePrize(const std::string& from, int amount) const;
  void GiveTournamentPrize(const std::string& from, int amount) const;
  void RollBox(const std::string& from);
  void EarnXp(bool isWin);
  void CountWin() const;
  void CountAce() const;
  void EndStreak() const;
  void CountPots() const;
  void CountGamePlayed() const;
  void ResetPotCounters() const;
  void AskForRating() const;
  void ShowResult(const std::shared_ptr<Mode>& shown) const;

  void Achieve(Feats conditions, std::int64_t earned = 1) const;
  void AchieveInMode(AchievementCondition condition) const;
  static void Advance(MissionCondition condition, int earned = 1);
  void AdvanceInMode(MissionCondition condition, int earned = 1) const;

  bool IsWin() const;
  Data& Statistics() const;
  std::string AgainstOpponent(const std::string& tag) const;

  GameManager& game_;
  const std::shared_ptr<Mode> mode_;
  const std::string modeName_;
  const std::shared_ptr<Match> match_;
  const std::shared_ptr<Player> me_, opponent_;
  const EndGameCondition condition_;
  const bool isReplay_;

  // What has been earned, for the result screen.
  int xp_ = 0;
  int extraXp_ = 0;
  int coinBack_ = 0;
  std::optional<Trophy> trophy_;
  std::shared_ptr<ItemBox> box_;
  std::string bracketNews_;
};

}  // namespace lumen
