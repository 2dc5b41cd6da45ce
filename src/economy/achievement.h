#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/mode_kinds.h"
#include "economy/shop_item.h"

namespace lumen {

// What an achievement counts. The catalogue lists its achievements in this order, because a report finds its
// entry by position; only `playInTarget` and `winTarget` are found by their target.
NAMED_ENUM(AchievementCondition, winAGame, win10Game, win100Game, win1000Game, win10000Game, winAtournament,
           win5tournament, win25tournament, win50tournament, win100tournament, win200tournament,
           win500tournament, put100Ball, put1000Ball, put10000Ball, win5GameRow, win10GameRow, win20GameRow,
           winRogues, winSmartChoiceforSmartOnes, winChallengers, winTheArena, winProsFight,
           playInStretchMeUp, playInAGoodStart, playInChallengeMe, playInMakeAFortune, playInMilinaryRoad,
           playInLetsgobaby, playInImsoClose, playTourInRogues, playTourInSmartChoice, playTourInChallengers,
           playTourInTheArena, playTourInProsFight, ace, winOpponentNoPot, winInMinutes, winWithMaxPower,
           winWithHalfPower, undirectShot, Put3BallsInOneShot, Put5BallsInOneShot, put2BallsInSamePocket,
           put8BallOnBreak, breakSnooker, winHigherRank, tournament2ndRound, tournamentFinalist, getLevel100,
           getLevel200, buyACue, buyMilionaryCue, buyPowerUpCue, owneCueWith3Powers, winWeeklyLeaderboard,
           winHallLeaderboard, winFriendsLeaderboard, winClubLeaderboard, lose10kCoin, finishTutorial,
           UpgradeACue, putBallIn9Ball, winGameIn9Ball, winGameInTarget, playInTarget, putBallInTournament,
           winTarget);

// A long-lived goal: a catalogue entry, or the player's saved progress on one.
struct Achievement {
  using Condition = AchievementCondition;

  static std::shared_ptr<Achievement> FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Achievement>& Fields();
  std::shared_ptr<Achievement> Copy() const;

  bool operator==(const Achievement& other) const {
    return condition == other.condition && title == other.title;
  }
  bool IsComplete() const { return earned >= count; }

  // In the player's language.
  std::string Title() const;
  std::string Name() const;

  // Shows the progress toast.
  void OnUpdate(std::int64_t lastValue, std::int64_t earn) const;
  // Shows the completion toast and grants the prizes.
  void OnComplete() const;

  std::optional<std::string> title;
  std::optional<std::string> name;
  std::optional<std::string> titleFa;
  std::optional<std::string> nameFa;
  bool active = true;
  std::optional<std::string> icon;
  Condition condition = Condition::winAGame;
  GameRules rule = GameRules::none;
  GameMode mode = GameMode::normal;
  std::optional<std::string> target;  // A mode's name.
  int minTargetlevel = 0;
  int min = 0;
  int max = 0;
  std::int64_t count = 0;
  std::int64_t earned = 0;
  std::vector<ShopItem> prizes;
};

}  // namespace lumen
