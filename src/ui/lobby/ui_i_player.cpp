/*
 * Drives one seat's panel in a match: picture, rank, turn bar, game clock and the icons of the
 * balls still to pot. Init has to come first, since it sets the player that SetBalls reads, and it
 * leaves the ball slots blank until SetBalls is called. ShowBalls then rewrites every slot, so no
 * icon from an earlier state survives.
 */
#include "ui/lobby/ui_i_player.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/mode.h"
#include "match/player.h"
#include "platform/widgets/label.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"
#include "ui/widgets/rank_badge.h"

namespace lumen {
namespace {

constexpr int kWarningSeconds = 60;
constexpr int kFirstSolid = 1;
constexpr int kFirstStripe = 9;

// Negative time reads as zero and the minutes wrap at 60: 125 gives 02:05, and -3 gives 00:00.
std::string ClockText(int seconds) {
  seconds = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

std::vector<std::string> IconsOnTable(BallType group, const std::vector<std::string>& icons,
                                      int firstNumber) {
  std::vector<std::string> left;
  for (const Ref<Ball>& ball : GameManager::instance->controller->inBalls) {
    // The offset turns a ball's number into a place in its group's icons: stripe 11 less 9 is 2,
    // the third icon. A list too short for the number makes at() throw.
    if (ball->type == group) left.push_back(icons.at(ball->ballData->ballNumber - firstNumber));
  }
  return left;
}

}  // namespace

void UIIPlayer::Init(const std::shared_ptr<Player>& seat, const std::shared_ptr<Mode>& mode) {
  player = seat;
  // Needed before ResetTimer, which dims this widget.
  if (!dim) dim = object().Get<Widget>();
  ResetTimer();
  // Nine ball has no solids or stripes to share out, so the slots are hidden.
  ballsRoot->SetActive(mode->rule != GameRules::nine);
  ShowBalls({});

  // Stops a low-time warning left running from an earlier match.
  overallTimerTween->ResetToBeginning();
  overallTimerTween->SetEnabled(false);
  overallTimerToot->SetActive(mode->overallTime > 0);
  overallTimerLbl->SetText(ClockText(player->overallTime.AsInt()));

  const Profile& profile = *player->profile;
  if (profile.name && !profile.name->empty()) name->SetText(*profile.name);
  ShowAvatar(profile.data.avatar, *avatar, *downloadedAvatar);
  // Follows ShowAvatar, so that the default picture is what remains for a profile without an icon.
  if (profile.data.avatar->icon.empty()) avatar->SetSpriteName("default");
  rankIcon->object().SetActive(!mode->isPractice);
  ShowRank(profile.rank, *rankIcon, *rank);
}

void UIIPlayer::ResetTimer() {
  timer->SetValue(1);
  if (dim) dim->SetAlpha(dimValue);
}

void UIIPlayer::SetTurnTimer(float f) {
  if (dim) dim->SetAlpha(1);
  timer->SetValue(f);
}

void UIIPlayer::SetGameTimer(int seconds) {
  overallTimerLbl->SetText(ClockText(seconds));
  // The warning starts at 59 seconds, not at 60. The check for a running tween keeps later ticks
  // from starting it over.
  if (seconds < kWarningSeconds && !overallTimerTween->IsRunning()) overallTimerTween->PlayForward();
}

void UIIPlayer::SetBalls() {
  switch (player->targetBall) {
    case BallType::solid:
      return ShowBalls(IconsOnTable(BallType::solid, solidIcons, kFirstSolid));
    case BallType::strip:
      return ShowBalls(IconsOnTable(BallType::strip, stripIcons, kFirstStripe));
    case BallType::eight:
      return ShowBalls({eightIcon});
    case BallType::none:
    case BallType::cueball:
      // No group is assigned yet, so the slots stay as they are.
      return;
  }
}

// With seven slots and three icons, slots 0 to 2 are filled and 3 to 6 blanked. Icons beyond the
// last slot are dropped.
void UIIPlayer::ShowBalls(const std::vector<std::string>& sprites) {
  for (int index = 0; index < std::ssize(balls); ++index)
    index < std::ssize(sprites) ? AddBall(index, sprites[index]) : RemoveBall(index);
}

void UIIPlayer::AddBall(int index, const std::string& sprite) { balls.at(index)->SetSpriteName(sprite); }

void UIIPlayer::RemoveBall(int index) { AddBall(index, ""); }

void UIIPlayer::OpenUIPofile() {
  const GameManager& game = *GameManager::instance;
  if (game.IsPracticeMode() || !player) return;
  game.controller->AllowCueRotaion(false);
  game.uiManager->OpenProfilePopup(player->profile);
}

}  // namespace lumen
