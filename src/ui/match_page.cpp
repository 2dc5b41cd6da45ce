// What the match and the table ask of the match page.

#include "match/hud.h"
#include "match/room.h"
#include "platform/core/text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_i_player.h"
#include "ui/lobby/ui_profile.h"
#include "ui/optional_parts.h"
#include "ui/player_cards.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

constexpr float kFoulNoticeSeconds = 2;

// OnPitok puts the player's name in place of {0}, so both languages must keep that mark.
constexpr const char* ballinHandEn = "{0} have ball in hand";
constexpr const char* ballinHandFa = " {0} توپ را در دست دارد";
constexpr const char* noCollideEn = "Cueball has not collide with any ball";
constexpr const char* noCollideFa = "توپ سفید با هیچ توپ دیگری برخورد نکرد";
constexpr const char* cueballPocketEn = "Cueball in pocket";
constexpr const char* cueballPocketFa = "توپ سفید خارج شد";
constexpr const char* badbreakEn = "break with 4 collide didn't happend";
constexpr const char* badbreakFa = "حداقل 4 توپ باید به حاشیه برخورد کند";
constexpr const char* wrongCollideEn = "Cuball collide with wrong ball";
constexpr const char* wrongCollideFa = "توپ سفید با توپ اشتباه برخورد کرد";
constexpr const char* noBoundCollideEn = "Cuball didn't collide with bounds";
constexpr const char* noBoundCollideFa = "توپ سفید با هیچ حاشیه ای برخورد نکرد";
constexpr const char* wrongPocketEn = "ball in wrong pocket";
constexpr const char* wrongPocketFa = "توپ وارد حفره اشتباه شد";

struct FoulNotice {
  Pitok foul;
  const char* en;
  const char* fa;
};

// The other fouls are announced by the match itself.
constexpr FoulNotice kFoulNotices[] = {
    {Pitok::noCollide, noCollideEn, noCollideFa},
    {Pitok::cueballPoclet, cueballPocketEn, cueballPocketFa},
    {Pitok::badBreak, badbreakEn, badbreakFa},
    {Pitok::wrongCollide, wrongCollideEn, wrongCollideFa},
    {Pitok::noBoundCollide, noBoundCollideEn, noBoundCollideFa},
    {Pitok::wrongPocket, wrongPocketEn, wrongPocketFa},
};

void ShowWins(Label& counter, const Player& player, bool isRematch) {
  counter.object().SetActive(isRematch);
  counter.SetText(std::to_string(player.win));
}

// The tournament and no-guide icons are independent and can show together. The eight and nine
// icons are kept for online games in normal mode, and practice shows its own icon alone.
void ShowModeIcon(UIManager& ui, const Mode& mode) {
  const bool isOnline = !mode.isPractice;
  const bool isPlain = isOnline && mode.mode == GameMode::normal;
  ui.practiceIcon->SetActive(mode.isPractice);
  ui.tournomentIcon->SetActive(isOnline && mode.mode == GameMode::tournoment);
  ui.noGuidIcon->SetActive(isOnline && mode.noGuideLine);
  ui.eightIcon->SetActive(isPlain && mode.rule == GameRules::eight);
  ui.nineIcon->SetActive(isPlain && mode.rule == GameRules::nine);
}

// The indicator is the marker's first child, so a marker prefab needs at least one child and must
// keep this one in front.
SceneObject& IndicatorOf(const Widget& marker) { return *marker.object().Children().front(); }

TweenAlpha& BlinkOf(const Widget& marker) { return *marker.object().Get<TweenAlpha>(); }

}  // namespace

// The pot is worked out from the room's match, so the room must already hold its match when this
// is called. In practice the pot's label is still filled but stays hidden.
void UIManager::InitiateInGameUI(const std::shared_ptr<Player>& player,
                                 const std::shared_ptr<Player>& oppnent, bool isRematch,
                                 const std::shared_ptr<Mode>& mode) {
  uiPlayer->Init(player, mode);
  uiOpponent->Init(oppnent, mode);
  Deactivate(winnerPopupLbl);
  ShowWins(*player1WinsLbl, *player, isRematch);
  ShowWins(*player2WinsLbl, *oppnent, isRematch);
  inGameBetLbl->SetText(Velora::Utils::SimpleNumber(PotOf(*mode, *GameManager::instance->room->Match)));
  Activate(inGameBetLbl, !mode->isPractice);
  ShowModeIcon(*this, *mode);
}

// Opens or closes the choice of a pocket. Either way the blink and the indicator go back to their
// start, so a choice from an earlier call does not show through; SetPocket then marks the pocket
// chosen.
void UIManager::PocketCall(bool active, TurnType turn) {
  // Markers built later are hidden and at rest.
  if (!active && pocketCalls.Built().empty()) return;
  const bool isMine = turn == GameManager::instance->Me()->turn;
  for (const Ref<Widget>& marker : *pocketCalls) {
    marker->object().SetActive(active);
    marker->SetEnabled(active);
    BlinkOf(*marker).ResetToBeginning();
    BlinkOf(*marker).SetEnabled(active);
    SceneObject& indicator = IndicatorOf(*marker);
    indicator.SetActive(false);
    indicator.Get<TweenScale>()->ResetToBeginning();
    // The colours are set on opening only, as a closed marker is hidden. They tell the player's
    // own call from the opponent's.
    if (!active) continue;
    marker->color = isMine ? playerPocketCallColor : oppnentPocketCallColor;
    indicator.Get<Widget>()->color = isMine ? playerSelectedPocketColor : opponentSelectedPocketColor;
  }
}

// Ends the blinking on all the markers and points out one of them. An index out of range, such as
// -1, only clears the indicators.
void UIManager::SetPocket(int index) {
  for (const Ref<Widget>& marker : *pocketCalls) {
    marker->SetEnabled(false);
    // The blink may have been stopped halfway through a fade, so the alpha is set back to full.
    marker->SetAlpha(1);
    BlinkOf(*marker).SetEnabled(false);
    IndicatorOf(*marker).SetActive(false);
  }
  // std::ssize is signed, which keeps the comparison with an int free of conversion: with six
  // markers, 0 to 5 pass and 6 returns.
  if (index < 0 || index >= std::ssize(*pocketCalls)) return;
  SceneObject& indicator = IndicatorOf(*(*pocketCalls)[index]);
  indicator.SetActive(true);
  indicator.Get<TweenScale>()->ResetToBeginning();
  indicator.Get<TweenScale>()->PlayForward();
}

void UIManager::SetBalls() {
  // In nine-ball the balls are shown by the hud, and the two players' panels are left alone.
  if (GameManager::instance->IsNineBall()) return hud->SetNineBallsData();
  uiPlayer->SetBalls();
  uiOpponent->SetBalls();
}

void UIManager::ResetTurnTimer() {
  uiPlayer->ResetTimer();
  uiOpponent->ResetTimer();
}

void UIManager::SetTurnTimer(int overalltimer, int oppOveralltimer, TurnType turn, float turnTime,
                             float timer) {
  // Until uiPlayer has been given its player, the time goes to the opponent's panel.
  const bool isMine = uiPlayer->player && turn == uiPlayer->player->turn;
  UIIPlayer& panel = isMine ? *uiPlayer : *uiOpponent;
  // The panel takes a share of the turn: 15 seconds of 30 give 0.5. A turn time of zero gives a
  // full share and avoids the division.
  panel.SetTurnTimer(turnTime > 0 ? timer / turnTime : 1);
  if (GameManager::instance->IsTournoment()) panel.SetGameTimer(isMine ? overalltimer : oppOveralltimer);
}

void UIManager::OnChangeTurn(TurnType /*turn*/) {
  ShowChatList(false);
  Tell(relatedProfile.Built(), &UIProfile::Close);
}

// Outside the game page fouls are ignored. Pitok::none only hides the hand icon, and a foul with
// no row in kFoulNotices returns without a word.
void UIManager::OnPitok(Pitok pitok) {
  if (state != UIState::ingame) return;
  if (pitok == Pitok::none) return ActiveHandIcon(false);
  const auto notice = std::ranges::find(kFoulNotices, pitok, &FoulNotice::foul);
  if (notice == std::end(kFoulNotices)) return;

  const GameManager& game = *GameManager::instance;
  // This is whoever the match holds as current at the time of the call, and the ball-in-hand line
  // names that player. The order of the turn change and this call therefore decides the name.
  const std::string shooter = game.room->Match->CurrentPlayer()->profile->name.value_or("");
  // Two notices are sent in this order: what the foul was, then who has the ball in hand.
  popup->ShowIngameNotice(game.IsFarsi() ? notice->fa : notice->en, kFoulNoticeSeconds);
  popup->ShowIngameNotice(ReplaceAll(game.IsFarsi() ? ballinHandFa : ballinHandEn, "{0}", shooter),
                          kFoulNoticeSeconds);
}

void UIManager::ShowPlayerBallTypeNotice(BallType type) {
  // Any other type leaves the label and its tween as they were.
  if (type != BallType::solid && type != BallType::strip) return;
  const bool isSolid = type == BallType::solid;
  playerBalltypeNoticeLbl->SetText(GameManager::instance->IsFarsi()
                                       ? (isSolid ? "شما تک رنگ هستید" : "شما دو رنگ هستید")
                                       : (isSolid ? "You are Solids" : "You are Stripes"));
  PlayTween& tween = *playerBalltypeNoticeLbl->object().Get<PlayTween>();
  // Going back to the start first lets the notice play again in a later match.
  tween.Restart();
  tween.PlayForward();
}

void UIManager::ActiveHandIcon(bool active) { Activate(handIcon, active); }

void UIManager::ShowWinnerPopup(const std::string& winner) {
  Activate(winnerPopupLbl, true);
  winnerPopupLbl->object().Get<PlayTween>()->PlayForward();
  winnerPopupLbl->SetText(winner);
}

}  // namespace lumen
