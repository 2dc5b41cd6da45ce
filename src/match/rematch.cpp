// Playing again at the same table. It takes both players' requests, and the rack that the master deals.

#include <algorithm>

#include "config/config.h"
#include "economy/shop.h"
#include "match/match_making.h"
#include "match/room.h"
#include "platform/rooms/view.h"
#include "platform/widgets/button.h"
#include "platform/widgets/play_tween.h"
#include "servicelib/mono_extentions.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "table/player_controller.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr float kPauseBeforeRematch = 1;

// The balloons name the sides of the screen, not the seats.
constexpr TurnType kOwnBalloon = TurnType::player1;
constexpr TurnType kOpponentBalloon = TurnType::player2;

void ShowFee(UIManager& shell) {
  shell.ShowRematchDeductionFee(static_cast<float>(GameManager::Config().rematchExtraFee));
}

void ShowOwnRequest(UIManager& shell) {
  shell.Rematch(RematchState::request, kOwnBalloon);
  shell.rematchBtnRoot->Get<PlayTween>()->Play(false);
  shell.backBtn->object().Get<PlayTween>()->Play(false);
}

void ShowRefusal(const GameManager& game, std::string_view reason) {
  game.uiManager->Rematch(RematchState::denied, kOpponentBalloon);
  Log::Info("Rematch failed: {} {}", EnumName(game.Opponent()->turn), reason);
}

// Both the match being played and the first in the list get the rack, so the two agree even where
// they are separate objects.
void TakeRack(GameManager& game, const std::vector<Vector2>& rack) {
  game.room->Match->ballStartPoses = game.room->matches.at(0)->ballStartPoses = rack;
  game.isRematchTriangleSet = true;
}

void StartRematch(GameManager& game) {
  game.uiManager->Switch(UIState::searchForGame);
  // `OnReadiedUp` awards the game to this player for an absent opponent only while the winner is
  // `none`, so the last result must be gone before the ready-up.
  game.room->Match->winner = TurnType::none;
  game.ReadyupMatch(false);
  if (const rooms::Room* joined = rooms::Client::Main().CurrentRoom())
    SecureStore::SetText(MatchMaking::kRoomKey, joined->name);
}

}  // namespace

void GameManager::Rematch() {
  // While the wait for the opponent runs, another press neither sends a second request nor deals a
  // second rack.
  if (waitForRematchRespond) return;
  const Mode& mode = *room->mode;
  // This only checks the balance. The fee is taken in `OnRematchAgreed`, so a request that is
  // never answered costs nothing.
  if (!Shop::instance->CanBuy(mode.feeType, mode.fee))
    return uiManager->OpenCurrencyPopup(EnumName(mode.feeType));

  ShowOwnRequest(*uiManager);
  room->Match->isRematch = true;
  const rooms::PlayerPtr opponent = Opponent()->roomPlayer;
  // One phone deals for both. The master has its rack at once; the other phone gets it through
  // `SetNewRandomTriangle`.
  if (isMaster()) {
    TakeRack(*this, DrawRack());
    view->Call("SetNewRandomTriangle", opponent, room->Match->ballStartPoses);
  }
  if (!IsListed(opponent.get()) || playerDisconnectedOnRematch)
    return ShowRefusal(*this, "player Disconnected On Rematch");

  view->Call("RequestRematch", opponent);
  ShowFee(*uiManager);
  // The two flags may be set in either order, and even before this player asks: if the opponent
  // asked first and the rack is here, the wait has nothing left to wait for.
  waitForRematchRespond = MonoExtentions::Until(
      this, [this] { return isRematchRequested && isRematchTriangleSet; }, [this] { OnRematchAgreed(); });
}

void GameManager::OnRematchAgreed() {
  // The opponent may have left since the request went out, so this is asked again before any
  // payment.
  if (!IsListed(Opponent()->roomPlayer.get())) return ShowRefusal(*this, "is quit the game");
  uiManager->Rematch(RematchState::approve, kOpponentBalloon);
  Shop::instance->Take(room->mode->feeType, "rematch", room->mode->fee);
  isFeeAtStake_ = true;

  // The back key may take the player out of the room at any point.
  SaveFee("Rematch", [this] {
    if (!IsInRoom()) return;
    uiManager->InitFooterButtons(false, false, false, false);
    // Being in a room is not enough after the pause, since it could be another one; `agreedIn`
    // ties the start to the room that was paid for.
    MonoExtentions::Wait(uiManager, kPauseBeforeRematch, WhileAlive(this, [this, agreedIn = room] {
                           if (room == agreedIn && IsInRoom()) return StartRematch(*this);
                           // Nothing more is at stake: the opponent has gone, and the game was settled.
                           isFeeAtStake_ = false;
                         }));
  });
}

void GameManager::SetNewRandomTriangle(const std::vector<Vector2>& set) {
  // A rack that is dropped leaves the flag as it was, so it cannot start the rematch.
  if (!controller->IsRackOfThisTable(set, IsNineBall()))
    return Log::Warning("The opponent's rack does not fit the game");
  TakeRack(*this, set);
}

void GameManager::RequestRematch() {
  uiManager->Rematch(RematchState::request, kOpponentBalloon);
  ShowFee(*uiManager);
  isRematchRequested = true;
}

}  // namespace lumen
