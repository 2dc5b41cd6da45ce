// Before a match: the players meet and their fees flow into the pot. Also the offer of a rematch.

#include <algorithm>

#include <fmt/format.h>

#include "config/config.h"
#include "config/mode.h"
#include "device/audio_manager.h"
#include "match/match.h"
#include "platform/audio/audio_source.h"
#include "platform/core/text.h"
#include "platform/render/particles.h"
#include "platform/scene/time.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "session/game_manager.h"
#include "social/ui_chat.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/optional_parts.h"
#include "ui/page_setups.h"
#include "ui/player_cards.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// With these waits, `onReady` comes about 0.3 + 0.15 + 1 + 1.5 = 2.95 seconds after an ordinary
// match is announced.
constexpr float kPauseBeforeVersus = 0.3f;
constexpr float kPauseBeforeBets = 0.15f;
constexpr float kCountSeconds = 1;
constexpr float kPauseBeforeMatch = 1.5f;
// In effect, until the balloon is hidden.
constexpr float kRematchBalloonSeconds = 1000;

// Runs for ordinary and tournament matches alike, before the two part ways. On a rejoin the coin
// sound is left out, as are the backward tween and the bet particles in the steps that follow.
void EndSearch(UIManager& ui, bool isRejoin) {
  AudioManager& sound = *AudioManager::instance;
  sound.FindOpponent();
  if (!isRejoin) sound.CoinIn();
  Deactivate(sound.searchOpponentAudioPlayer);
  ui.boxPrizeRoot->Restart();
  ClearPlayerCards(ui);
  ui.UpdateUI(/*updateCoin=*/true, /*updateCach=*/false, /*forceUpdate=*/false);
}

void ShowPlayers(UIManager& ui, const Mode& mode, bool isRejoin) {
  ui.ShowChatList(false);
  Activate(ui.vsLbl, true);
  ui.InitFooterButtons(false, false, false, false);
  if (!isRejoin) ui.mfBackward->PlayForward();
  Deactivate(ui.player1Winner, ui.player2Winner);
  FillPlayerCards(ui, mode.fee);
}

void ShowBets(UIManager& ui, const Match& match, bool isRejoin) {
  ui.gameBetPrice->PlayForward();
  Activate(ui.matchBetRoot, true);
  // Pointers let one loop serve both cards without copying them. On a rejoin the particles are
  // switched off, not just left as they were.
  for (const MatchfindingInfo* card : {&*ui.playerMatchFindingInfo, &*ui.opponentMatchFindingInfo}) {
    Activate(card->betRoot, true);
    Activate(card->betParticle, !isRejoin);
  }
  // A configured fee of 0 or less shows no notice, because the method returns early.
  if (match.isRematch) ui.ShowRematchDeductionFee(static_cast<float>(GameManager::Config().rematchExtraFee));
}

// `share` is the part already paid, so the pot's figure rises while both fees fall. At 0.25, with
// a fee of 100 and a pot of 200, the pot shows a quarter of 200, which is 50, and each player
// three quarters of 100, which is 75.
void ShowPaidShare(UIManager& ui, int fee, int pot, float share) {
  ui.matchBetLbl->SetText(std::to_string(ShareOf(pot, share)));
  for (Label* bet : {ui.player1BetLbl.get(), ui.player2BetLbl.get()})
    bet->SetText(std::to_string(ShareOf(fee, 1 - share)));
}

}  // namespace

// The arguments are taken by value because the coroutine still uses them after its waits, when the
// caller's own may be gone.
Routine UIManager::OnReadyupMatch(std::shared_ptr<Mode> mode, std::shared_ptr<Match> match, bool isRejoin,
                                  bool skip, std::function<void()> onReady) {
  // Stands before the early return, so the box slots are hidden for practice and skipped
  // introductions too.
  ShowBoxSlots(*this, false);
  if (skip || mode->isPractice) {
    onReady();
    co_return;
  }
  EndSearch(*this, isRejoin);
  // A tournament runs its own sequence from here. `onReady` is handed on and not called in this
  // branch, as calling it here too could run it twice.
  if (mode->mode == GameMode::tournoment) {
    tournoment->OnReadyupMatch(match, isRejoin, onReady);
    co_return;
  }

  ShowPlayers(*this, *mode, isRejoin);
  co_await WaitRealSeconds(kPauseBeforeVersus);
  vsLbl->PlayForward();
  co_await WaitRealSeconds(kPauseBeforeBets);
  ShowBets(*this, *match, isRejoin);
  for (float elapsed = 0; elapsed < kCountSeconds;) {
    // Added before drawing, so that the last pass has a share of at least 1 and the count does not
    // stop short. Frames of 0.4 seconds give 0.4, 0.8 and 1.2; `ShareOf` receives the excess as it
    // is.
    elapsed += Time::RealDelta();
    ShowPaidShare(*this, mode->fee, PotOf(*mode, *match), elapsed / kCountSeconds);
    co_await NextFrame();
  }
  co_await WaitRealSeconds(kPauseBeforeMatch);
  onReady();
}

void UIManager::ShowRematchDeductionFee(float fee) {
  if (fee <= 0) return;
  const bool isFarsi = GameManager::instance->IsFarsi();
  const std::string notice =
      ReplaceAll(isFarsi ? *matchFeeNoticeFa : *matchFeeNoticeEn, "{0}", FloatText(fee));
  // Both labels get the same text, already in the current language; only the one for that language
  // is then shown.
  matchFeeNoticeFaLbl->SetText(notice);
  matchFeeNoticeEnLbl->SetText(notice);
  Activate(matchFeeNoticeFaLbl, isFarsi);
  Activate(matchFeeNoticeEnLbl, !isFarsi);
}

void UIManager::ShowSearchTarget(const Mode& mode, bool isWaitingAtOwnTable) {
  // Levels as the rank badges show them, from 1.
  const int lowest = std::max(0, mode.rank - mode.rankRange) + 1;
  // With a rank of 1 and a range of 3, the lower end is held at 0 and shown as 1, while this one
  // is 1 + 3 + 1 = 5. The upper end has no cap here.
  const int highest = mode.rank + mode.rankRange + 1;
  const bool isFarsi = GameManager::instance->IsFarsi();
  const char* text = isWaitingAtOwnTable ? (isFarsi ? "میز شما برای بازیکنان سطح {} تا {} باز است"
                                                    : "Your table is open to players of level {} to {}")
                                         : (isFarsi ? "در جستجوی بازیکنی از سطح {} تا {}"
                                                    : "Looking for a player of level {} to {}");
  // The text is picked at run time, so `fmt::runtime` is needed to get past the compile-time
  // format check. Each of the four texts must keep its two `{}` in the order lowest, highest; a
  // third one would throw.
  searchTargetLbl->SetText(fmt::format(fmt::runtime(text), lowest, highest));
}

void UIManager::Rematch(RematchState rematchState, TurnType who) {
  // Anyone but `player1` speaks from the second balloon. Likewise, each state other than `denied`
  // gives the text that asks for another game.
  UIChat& balloon = who == TurnType::player1 ? *player1RequestchatBaloon : *player2RespondchatBaloon;
  const bool isDenied = rematchState == RematchState::denied;
  balloon
      .Init(GameManager::instance->IsFarsi() ? (isDenied ? "الان نمی‌توانم بازی کنم!"
                                                         : "می‌خواهم دوباره بازی کنم!")
                                             : (isDenied ? "Can't play right now!" : "I want to play again!"))
      .ShowChat(kRematchBalloonSeconds);
}

void UIManager::OnMatchReport(int matchID, TurnType turn, MatchReport report) {
  // Passed on without a check of the mode or the match.
  tournoment->ReportMatch(matchID, turn, report);
}

}  // namespace lumen
