/*
 * Fills and clears the two player cards and works out what a match pays. MatchfindingInfo::Init
 * puts one player on a card, and FillPlayerCards does this for both players of the current match
 * with the same bet. PotOf and ShareOf work on amounts and touch no screen.
 */
#include "ui/player_cards.h"

#include <algorithm>
#include <cmath>

#include "config/config.h"
#include "match/percent.h"
#include "match/room.h"
#include "platform/render/particles.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "session/game_manager.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"

namespace lumen {
namespace {

void Fill(MatchfindingInfo& card, const Player& player, int bet) {
  card.Init(player.profile->data.avatar, player.profile->name.value_or(""), bet);
}

}  // namespace

void MatchfindingInfo::Init(const std::shared_ptr<Avatar>& playerAvatar, const std::string& name, int bet) {
  ShowAvatar(playerAvatar, *avatar, *downloadedAvatar);
  TweenColor& shimmer = *avatar->object().Get<TweenColor>();
  // Rewound before it is stopped, so that the avatar is not left in a colour from the middle of
  // the tween.
  shimmer.ResetToBeginning();
  shimmer.SetEnabled(false);
  nameLbl->SetText(name);
  betLbl->SetText(std::to_string(bet));
  // A tournament's result may have hidden it.
  Activate(betLbl, true);
}

void FillPlayerCards(UIManager& ui, int bet) {
  Fill(*ui.playerMatchFindingInfo, *GameManager::instance->Me(), bet);
  Fill(*ui.opponentMatchFindingInfo, *GameManager::instance->Opponent(), bet);
}

void ClearPlayerCards(UIManager& ui) {
  for (const MatchfindingInfo* card : {&*ui.playerMatchFindingInfo, &*ui.opponentMatchFindingInfo})
    Deactivate(card->betRoot, card->betParticle);
  Deactivate(ui.rematchBtnRoot, ui.gameResultCoinParticle, ui.tourInfoLbl, ui.tourWiningLbl,
             ui.tournomentWinPrice, ui.gameBetPrice);
  ui.vsLbl->Restart();
  ui.trophyTween->Restart();
}

int PotOf(const Mode& mode, const Match& match) {
  // A negative fee counts as 0, and outside a rematch nothing is kept.
  const int keptBack = match.isRematch ? std::max(GameManager::Config().rematchExtraFee, 0) : 0;
  return mode.firstPrize - PercentOf(keptBack, mode.firstPrize);
}

int ShareOf(int amount, float share) {
  // A share outside 0 to 1 is pulled to the nearer end. 5 at half is 2.5 and gives 2; 7 at half is
  // 3.5 and gives 4.
  return static_cast<int>(std::lrint(static_cast<double>(amount) * std::clamp(share, 0.f, 1.f)));
}

}  // namespace lumen
