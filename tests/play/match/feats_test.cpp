// Achievements and missions, earned by real shots.

#include <set>

#include "economy/achievements.h"
#include "economy/mission.h"
#include "play/match/match_scenario.h"
#include "support/shot_planning.h"

namespace lumen::test {
namespace {

using shot_planning::InFrontOf;
using shot_planning::PocketMouth;
using shot_planning::PowerFor;
using Progress = std::map<std::string, std::int64_t>;

constexpr int kPocket = ScriptedPlayer::kTopSidePocket;

class Feats : public MatchScenario {
 protected:
  // The balls lie that far out on the straight way into the pocket, and the cue ball is driven along it.
  void ShootAlong(ScriptedPlayer& player, const std::map<int, float>& distances, float power) {
    ScriptedPlayer::Layout layout;
    for (const auto& [ball, distance] : distances) layout[ball] = InFrontOf(kPocket, distance);
    player.Arrange(layout);
    player.AimAt(PocketMouth(kPocket));
    player.Shoot(power);
    RunUntilTurnEnds();
  }

  void Pot(ScriptedPlayer& player, int ball, const std::vector<int>& others = {}) {
    player.Pot(ball, kPocket, others);
    RunUntilTurnEnds();
  }

  // Those from `ace` to `winHigherRank` that were completed since the last call. Snookers are left out: the
  // unbroken rack makes them by chance.
  std::set<std::string> NewFeats(const ScriptedPlayer& player) {
    auto feats = player->Run([] {
      std::set<std::string> names;
      for (const auto& feat : Game().profile->data.achievements) {
        if (feat->condition == AchievementCondition::breakSnooker) continue;
        const bool isFeat = feat->condition >= AchievementCondition::ace &&
                            feat->condition <= AchievementCondition::winHigherRank;
        if (isFeat && feat->IsComplete()) names.insert(EnumName(feat->condition));
      }
      return names;
    });
    std::erase_if(feats, [&](const auto& name) { return !seen_[player->Name()].insert(name).second; });
    return feats;
  }

  static std::int64_t Earned(const ScriptedPlayer& player, AchievementCondition condition) {
    return player->Run([](int index) { return Achievements::instance->achivments.at(index)->earned; },
                       static_cast<int>(condition));
  }

  // Each of them stands at 1 of 500, except that a run of pots counts only once it reaches its goal.
  static void HoldMissions(const ScriptedPlayer& player) {
    player->Run([] {
      using enum MissionCondition;
      auto& held = Game().profile->data.missions;
      held.clear();
      for (const auto condition : {playGame, winGame, winGameInRow, winCoin, putBall, puttBallInRow,
                                   putBallIn9Ball, playGameInTournament}) {
        Mission& mission = *held.emplace_back(std::make_shared<Mission>());
        mission.condition = condition;
        mission.earned = 1;
        mission.count = condition == puttBallInRow ? 5 : 500;
      }
    });
  }

  // What has been added to those missions.
  static Progress MissionsOf(const ScriptedPlayer& player) {
    return player->Run([] {
      Progress progress;
      for (const auto& mission : Game().profile->data.missions) {
        if (mission->earned != 1) progress[EnumName(mission->condition)] = mission->earned - 1;
      }
      return progress;
    });
  }

 private:
  std::map<std::string, std::set<std::string>> seen_;
};

using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST_F(Feats, AGentleRunOutOfTrickShots) {
  auto [winner, loser] = StartMatch(StartPlayer(), StartPlayer());
  HoldMissions(winner);
  HoldMissions(loser);
  Pot(winner, 9);
  EXPECT_THAT(NewFeats(winner), IsEmpty());
  ShootAlong(winner, {{0, 5}, {1, 3.5f}, {2, 2}}, PowerFor(8));
  EXPECT_THAT(NewFeats(winner), UnorderedElementsAre("undirectShot"));
  ShootAlong(winner, {{0, 4.5f}, {1, 2.5f}, {3, -0.8f}}, PowerFor(8));
  EXPECT_THAT(NewFeats(winner), UnorderedElementsAre("put2BallsInSamePocket"));
  // The 8 goes behind three of the opponent's balls.
  winner.Arrange({{8, {-10, -4}}, {10, {-9.2f, -3.2f}}, {11, {-10, -2.4f}}, {12, {-8.4f, -4}}});
  Pot(winner, 4, {5, 6, 7});
  EXPECT_THAT(NewFeats(winner), UnorderedElementsAre("Put3BallsInOneShot"));
  Pot(winner, 8);
  for (const ScriptedPlayer& player : {winner, loser}) AwaitPage(player.phone(), UIState::gameResult);
  RunFor(0.5s);

  LogInAgain(winner.phone());
  EXPECT_THAT(NewFeats(winner),
              UnorderedElementsAre("ace", "winOpponentNoPot", "winInMinutes", "winWithHalfPower"));
  EXPECT_EQ(Earned(winner, AchievementCondition::breakSnooker), 1);
  EXPECT_EQ(Earned(winner, AchievementCondition::put100Ball), 8);
  EXPECT_EQ(Earned(winner, AchievementCondition::win5GameRow), 1);
  EXPECT_EQ(MissionsOf(winner), (Progress{{"playGame", 1},
                                          {"winGame", 1},
                                          {"winGameInRow", 1},
                                          {"winCoin", 100},
                                          {"putBall", 9},
                                          {"puttBallInRow", 8}}));
  EXPECT_THAT(NewFeats(loser), IsEmpty());
  EXPECT_EQ(Earned(loser, AchievementCondition::lose10kCoin), 50);
  EXPECT_EQ(MissionsOf(loser), (Progress{{"playGame", 1}, {"winGameInRow", -1}}));
}

TEST_F(Feats, ASlowWinAtFullPowerOverAHigherRankWhoHasPotted) {
  auto [loser, winner] = StartMatch(StartPlayer(), StartPlayer());
  Pot(loser, 1, {8});
  EXPECT_THAT(NewFeats(loser), UnorderedElementsAre("put8BallOnBreak"));
  if (loser.IsMyTurn()) {
    loser.PlaySafe();
    RunUntilTurnEnds();
  }
  Pot(winner, 9, {10});
  EXPECT_THAT(NewFeats(winner), IsEmpty());
  Pot(winner, 11, {12, 13, 14, 15});
  EXPECT_THAT(NewFeats(winner), UnorderedElementsAre("Put5BallsInOneShot"));

  winner->Run([] {
    Game().room->Match->matchTime = 121;
    Game().Opponent()->profile->rank = Game().profile->rank + 4;
  });
  ShootAlong(winner, {{0, 4}, {8, 2.5f}}, ScriptedPlayer::kFullPower);
  AwaitPage(winner.phone(), UIState::gameResult);
  EXPECT_THAT(NewFeats(winner), UnorderedElementsAre("winWithMaxPower", "winHigherRank"));
  EXPECT_THAT(NewFeats(loser), IsEmpty());
}

}  // namespace
}  // namespace lumen::test
