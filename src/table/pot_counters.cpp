// What the player has potted in this game, for missions and achievements.

#include <set>

#include "economy/achievements.h"
#include "platform/core/text.h"
#include "session/secure_store.h"
#include "table/table_context.h"

namespace lumen {

using namespace table_context;

namespace {

int StoredCount(std::string_view key) {
  return ParseNumber<std::int16_t>(SecureStore::Text(key)).value_or(0);
}
void StoreCount(std::string_view key, int count) { SecureStore::SetText(key, std::to_string(count)); }

// The turn is read at the moment of the call, so the three checks below have to run before the
// turn passes on, or the shooter's pots go uncounted.
bool IsMyOnlineShot() { return Game().IsMyTrun() && !Game().IsPracticeMode(); }

// Ownership goes by seat: the ball's owner must equal the turn value of this phone's player. The
// cue ball is excluded whatever its owner.
bool IsMyPot(const BallData& ball) {
  return ball.type != BallType::cueball && ball.owner == Game().Me()->turn;
}

// Saved at once: a login in the middle of the match would take the announced prize away again.
void Achieve(AchievementCondition condition) {
  Achievements::instance->CheckAchievement(condition, 1, /*incremental=*/true, /*save=*/true);
}

}  // namespace

int PlayerController::PotedBall() { return StoredCount("PotedBall"); }
void PlayerController::SetPotedBall(int count) { StoreCount("PotedBall", count); }
int PlayerController::PotedBallLegally() { return StoredCount("PotedBallLegally"); }
void PlayerController::SetPotedBallLegally(int count) { StoreCount("PotedBallLegally", count); }
int PlayerController::PotedBallOnBreak() { return StoredCount("PotedBallOnBreak"); }
void PlayerController::SetPotedBallOnBreak(int count) { StoreCount("PotedBallOnBreak", count); }
int PlayerController::PotBallInRowTemp() { return StoredCount("PotBallInRowTemp"); }
void PlayerController::SetPotBallInRowTemp(int count) { StoreCount("PotBallInRowTemp", count); }

bool PlayerController::IsMaxPowerChecked() { return SecureStore::Flag("IsMaxPowerChecked"); }
void PlayerController::SetIsMaxPowerChecked(bool flag) { SecureStore::SetFlag("IsMaxPowerChecked", flag); }
bool PlayerController::IsMaxPowerAppled() { return SecureStore::Flag("IsMaxPowerAppled"); }
void PlayerController::SetIsMaxPowerAppled(bool flag) { SecureStore::SetFlag("IsMaxPowerAppled", flag); }
bool PlayerController::IsHalfPowerChecked() { return SecureStore::Flag("IsHalfPowerChecked"); }
void PlayerController::SetIsHalfPowerChecked(bool flag) { SecureStore::SetFlag("IsHalfPowerChecked", flag); }
bool PlayerController::IsHalfPowerAppled() { return SecureStore::Flag("IsHalfPowerAppled"); }
void PlayerController::SetIsHalfPowerAppled(bool flag) { SecureStore::SetFlag("IsHalfPowerAppled", flag); }
bool PlayerController::IsIndirectPut() { return SecureStore::Flag("IsIndirectPut"); }
void PlayerController::SetIsIndirectPut(bool flag) { SecureStore::SetFlag("IsIndirectPut", flag); }

// Clears the stored values only; PotBallInRow is a field of the object and keeps its value here. A
// new stored counter needs a line here too, or it carries over.
void PlayerController::ResetCounters() {
  SetPotedBall(0);
  SetPotedBallLegally(0);
  SetPotedBallOnBreak(0);
  SetPotBallInRowTemp(0);
  SetIsMaxPowerChecked(false);
  SetIsMaxPowerAppled(false);
  SetIsHalfPowerChecked(false);
  SetIsHalfPowerAppled(false);
  SetIsIndirectPut(false);
}

void PlayerController::CheckPotedBallsMission(const BallRecords& potted) {
  if (!IsMyOnlineShot()) return;
  for (const auto& ball : potted) {
    // This count takes a ball of either owner, the one below only mine, so one ball can raise
    // both.
    if (ball->type != BallType::cueball && !CurrentMatch().isBreak) {
      SetPotedBallOnBreak(PotedBallOnBreak() + 1);
      Log::Info("PotedBallOnBreak: {}", PotedBallOnBreak());
    }
    if (IsMyPot(*ball)) {
      SetPotedBall(PotedBall() + 1);
      Log::Info("PotedBall: {}", PotedBall());
    }
  }
}

void PlayerController::CheckPotedBalls(const BallRecords& potted) {
  if (!IsMyOnlineShot()) return;
  const std::shared_ptr<Player> me = Game().Me();
  int count = 0;
  std::set<std::string> usedPockets;
  bool sharesPocket = false;
  for (const auto& ball : potted) {
    if (!IsMyPot(*ball) || (ball->type != me->targetBall && ball->type != me->ownerBall)) continue;
    ++count;
    SetPotedBallLegally(PotedBallLegally() + 1);
    Log::Info("PotedBallLegally: {}", PotedBallLegally());
    // The insertion fails when the name is already in the set: with pockets A, B, A the third ball
    // sets the flag. A ball without a pocket name is not compared.
    if (ball->pocketName && !usedPockets.insert(*ball->pocketName).second) sharesPocket = true;
    // The stored flag allows one grant until ResetCounters clears it, however many balls or later
    // shots qualify.
    if (ball->firstBallCollisionNumber != 0 && !IsIndirectPut()) {
      SetIsIndirectPut(true);
      Achieve(AchievementCondition::undirectShot);
    }
  }
  // Judged on the whole shot, so that one prize at most is claimed: 4 balls give
  // Put3BallsInOneShot, 5 give Put5BallsInOneShot alone.
  if (count >= 3)
    Achieve(count >= 5 ? AchievementCondition::Put5BallsInOneShot : AchievementCondition::Put3BallsInOneShot);
  if (sharesPocket) Achieve(AchievementCondition::put2BallsInSamePocket);
}

void PlayerController::CheckPotInRawMission(const BallRecords& potted) {
  if (!IsMyOnlineShot() || !CurrentMatch().isSetTargetball) return;
  for (const auto& ball : potted) {
    if (ball->type != Game().Me()->targetBall) continue;
    const int run = PotBallInRowTemp() + 1;
    SetPotBallInRowTemp(run);
    // The stored run continues from shot to shot, and the record moves only when passed. From a
    // run of 2 and a record of 3, the next pot makes 3 and changes nothing; the one after makes 4
    // and raises the record.
    if (run <= PotBallInRow) continue;
    PotBallInRow = run;
    Log::Info("PotBallInRow: {}", run);
  }
}

}  // namespace lumen
