#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/mode_kinds.h"
#include "economy/item_kinds.h"
#include "platform/core/json_fwd.h"

namespace lumen {

// What a mission counts. Nothing reports the conditions from `ace` on.
NAMED_ENUM(MissionCondition, playGame, playGameInTarget, playGameInTournament, playGameIn9Ball, winCoin,
           challengeFriend, winFriend, winTournoment, playTournomentInTarget, putBallInTarget, puttBallInRow,
           putBall, putBallInTournament, putBallOnBreak, putBallIn9Ball, UpgradeACue, winGame, winGameInRow,
           winGameIn9Ball, winGameInTarget, ace, winOpponentNoPot, winInMinutes, winWithMaxPower,
           undirectShot, PutBallsInOneShot, putBallsInSamePocket, put8BallOnBreak, breakSnooker,
           winWithHalfPower, winHigherRank, tournamentFinalist, getLevel, finishTutorial, tournamentRound,
           buyACue, buyMilionaryCue, buyPowerUpCue, owneCueWith3Powers, winWeeklyLeaderboard,
           winHallLeaderboard, winFriendsLeaderboard, winClubLeaderboard, loseCoin, winTournomentAtTarget);

// A daily mission, of the catalogue or held by the player; shared by the profile and the mission's row.
struct Mission {
  // One prize tier of a catalogue mission.
  struct Reward {
    struct Prize {
      static Prize FromJson(std::string_view json);
      Json ToJson() const;
      static const FieldTable<Prize>& Fields();

      Itemtype type = Itemtype::coin;
      BoxType boxType = BoxType::none;
      std::string boxName{};
      int count = 0;
    };

    static Reward FromJson(std::string_view json);
    Json ToJson() const;
    static const FieldTable<Reward>& Fields();

    int threshold = 0;  // The highest coin balance that gets this tier; 0 for any.
    std::vector<Prize> prizes{};
  };

  static std::shared_ptr<Mission> FromJson(std::string_view json);
  Json ToJson() const;
  static const FieldTable<Mission>& Fields();
  // Leaves the callbacks behind.
  std::shared_ptr<Mission> Copy() const;

  bool operator==(const Mission& other) const { return condition == other.condition; }
  bool CanCollect() const { return earned >= count; }
  // Fills `prizes` from the tier that suits the player's balance.
  void SetPrizes();

  // In the catalogue {0} stands for the amount and {1} for the target mode.
  std::optional<std::string> name;
  bool active = true;
  std::optional<std::string> icon;
  MissionCondition condition = MissionCondition::playGame;
  GameRules rule = GameRules::none;
  GameMode mode = GameMode::normal;
  std::optional<std::string> target;
  int minTargetlevel = 0;
  int min = 0;
  int max = 0;
  std::int64_t count = 0;
  std::int64_t earned = 0;
  std::vector<Reward::Prize> prizes;
  std::vector<Reward> rewardBases;

  std::function<void()> onUpdate;
  std::function<void()> onReady;
};

}  // namespace lumen
