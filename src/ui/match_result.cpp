// After a match: who won, the prize, the trophy and the rewards.

#include "config/config.h"
#include "device/audio_manager.h"
#include "economy/item_box.h"
#include "match/room.h"
#include "platform/render/particles.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/utils.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/optional_parts.h"
#include "ui/player_cards.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

constexpr float kBeat = 0.3f;
constexpr float kPauseBeforeRematchButton = 1;
constexpr float kPauseBeforeTrophyProgress = 2;
constexpr float kTrophyProgressSeconds = 0.5f;
constexpr float kPayoutSeconds = 1;
constexpr float kPauseAfterPayout = 1.5f;
constexpr float kPauseBeforeRewards = 1;
constexpr float kPauseBetweenRewards = 1.5f;

// The final of a tournament has its own winning sound, so it shows the trophy with these off; a
// plain match has them on.
enum class TrophySounds { off, on };

GameManager& Game() { return *GameManager::instance; }

AudioManager& Sound() { return *AudioManager::instance; }

// The cards are filled again, since a player who left the search page has skipped the versus sequence.
void OpenResultPage(UIManager& ui, int bet, Vector3 playerPlace, Vector3 opponentPlace) {
  // Both kinds of result open through here. What an earlier result left behind is cleared: the
  // winner marks, the tournament's coins and the earned-trophy tween. The cards' places are set
  // each time because the two kinds put them in different spots.
  ui.Switch(UIState::gameResult);
  ClearPlayerCards(ui);
  FillPlayerCards(ui, bet);
  Deactivate(ui.player1Winner, ui.player2Winner, ui.tourResultCoinParticle);
  ui.trophyEarnTween->Restart();
  ui.player1Root->transform().SetLocalPosition(playerPlace);
  ui.player2Root->transform().SetLocalPosition(opponentPlace);
}

// The first card is the local player's whichever turn he had, since callers pass hasWon as winner
// == playerTurn.
void MarkWinner(UIManager& ui, bool hasWon) {
  PlayTween& mark = hasWon ? *ui.player1Winner : *ui.player2Winner;
  mark.object().SetActive(true);
  mark.PlayForward();
}

// The bar starts one step back and then moves to the present count. With 3 of 10 it opens at 2,
// waits two seconds and fills to 3 in half a second.
void ShowTrophy(UIManager& ui, const Trophy& trophy, TrophySounds sounds) {
  const auto have = static_cast<float>(trophy.have);
  const auto need = static_cast<float>(trophy.need);
  ui.trophyIcon->SetSpriteName(trophy.icon);
  ui.trophyTween->PlayForward();
  ui.trophyProgress->SetDefaultValue(have - 1, need);
  if (sounds == TrophySounds::on) Sound().AddTrophyProgress();

  // Runs once the bar has filled, long after ShowTrophy has returned, so the outcome and the
  // sounds are captured by value. Equality is what counts as earned: 10 of 10 plays the tween, 9
  // of 10 does not.
  const auto onFilled = [&ui, isEarned = trophy.have == trophy.need, sounds] {
    if (!isEarned) return;
    ui.trophyEarnTween->PlayForward();
    if (sounds == TrophySounds::on) Sound().EranTrophy();
  };
  MonoExtentions::Wait(ui, kPauseBeforeTrophyProgress, [&ui, have, need, onFilled] {
    ui.trophyProgress->UpdateValue(have, need, kTrophyProgressSeconds, onFilled);
  });
}

void ShowBox(UIManager& ui, const ItemBox& prize) {
  ui.boxPrizeRoot->PlayForward();
  // A box is looked up by name first and by type when the name is not found. If neither is known,
  // the icon stays as it is.
  std::optional<BoxBase> base = GameManager::Config().GetBox(prize.name.value_or(""));
  if (!base) base = GameManager::Config().GetBox(prize.type);
  if (base) ui.boxPrizeIcon->SetSpriteName(base->icon);
}

void SendCoinsToWinner(Particles& coins, bool hasWon) {
  // Only the y angle is replaced, which turns the stream towards the winner's card and keeps the
  // emitter's other two angles.
  Vector3 angles = coins.transform().LocalEulerAngles();
  angles.y = hasWon ? -90.f : 90.f;
  coins.transform().SetLocalEulerAngles(angles);
  coins.object().SetActive(true);
  coins.Play();
}

// The trophy and the box are taken by value because a coroutine goes on after its caller has
// returned, when references to the caller's arguments could dangle.
Routine MatchResult(UIManager& ui, bool hasWon, std::optional<Trophy> trophy, EndGameCondition howIsEnded,
                    std::shared_ptr<ItemBox> boxPrize) {
  OpenResultPage(ui, Game().room->mode->fee, *ui.player1RootPosDefault, *ui.player2RootPosDefault);
  Deactivate(ui.tourRoot);
  Activate(ui.matchBetRoot, true);
  ui.matchBetLbl->SetText(std::to_string(PotOf(*Game().room->mode, *Game().room->Match)));
  hasWon ? Sound().PlayWinningSound() : Sound().PlayLosingSound();
  MarkWinner(ui, hasWon);
  if (hasWon && trophy) ShowTrophy(ui, *trophy, TrophySounds::on);
  co_await WaitSeconds(kBeat);

  ui.vsLbl->PlayForward();
  ui.gameBetPrice->PlayForward();
  co_await WaitSeconds(kBeat);

  // The box goes back to its start even when there is no prize, so one from the match before does
  // not stay up.
  ui.boxPrizeRoot->Restart();
  if (boxPrize) ShowBox(ui, *boxPrize);
  SendCoinsToWinner(*ui.gameResultCoinParticle, hasWon);
  co_await WaitSeconds(kPauseBeforeRematchButton);

  // After a match that ended by leaving, the sequence stops here and no rematch is offered.
  if (howIsEnded == EndGameCondition::leave) co_return;
  ui.rematchBtnRoot->SetActive(true);
  ui.rematchBtnRoot->Get<PlayTween>()->Restart();
  ui.rematchBtnRoot->Get<PlayTween>()->PlayForward();
}

void OpenTournamentResult(UIManager& ui, const Mode& mode, bool isFinal) {
  ui.tournoment->SetState(UITournoment::State::gameResult, Game().room->matches);
  OpenResultPage(ui, mode.fee, *ui.player1RootPosOnTour, *ui.player2RootPosOnTour);
  Activate(ui.tourRoot, true);
  Activate(ui.tournomentWinPrice, isFinal);
  // A cup keeps nothing back from its prizes; a duel's rematch may have left its note up.
  Deactivate(ui.matchFeeNoticeFaLbl, ui.matchFeeNoticeEnLbl);
  for (const MatchfindingInfo* card : {&*ui.playerMatchFindingInfo, &*ui.opponentMatchFindingInfo}) {
    Activate(card->betRoot, isFinal);
    Activate(card->betLbl, isFinal);
  }
  // After the final the page's own way back holds: out of the room, to the main menu.
  if (isFinal) return;
  // The page's own handler is removed first; otherwise one press would run both it and the way to
  // the chart. Between the rounds the player has to stay in the room.
  ui.backBtn->onClick.Clear();
  ui.backBtn->onClick.Add([&ui] { ui.Switch(UIState::tourChart); });
}

void ShowNews(UIManager& ui, const std::string& news) {
  Activate(ui.tourInfoLbl, true);
  ui.tourInfoLbl->SetText(news);
}

// Counts the prize down on the pot while the winner's label counts up, so the two add up to the
// prize. For 1000 coins, a quarter of a second in, the share left is 0.75: about 750 on the pot
// and 250 on the card. A prize of zero skips the loop and leaves the labels alone.
Routine PayOut(UIManager& ui, int prize, bool hasWon) {
  ui.tournomentWinPrice->Get<PlayTween>()->PlayForward();
  SendCoinsToWinner(*ui.tourResultCoinParticle, hasWon);
  float elapsed = 0;
  for (int left = prize; left > 0;) {
    elapsed += Clock::DeltaTime().AsFloat();
    left = ShareOf(prize, 1 - elapsed / kPayoutSeconds);
    ui.tourBetLbl->SetText(std::to_string(left));
    (hasWon ? ui.player1BetLbl : ui.player2BetLbl)->SetText(std::to_string(prize - left));
    // One step is taken per frame, and its size comes from the frame's time, so the payout lasts
    // as long at any frame rate.
    co_await NextFrame();
  }
}

// A round before the final shows its news at once and ends after the versus tween. The final goes
// on to the payout and holds the news back until the coins have stopped, for the loser only.
Routine TournamentResult(UIManager& ui, bool hasWon, std::shared_ptr<Mode> mode, std::optional<Trophy> trophy,
                         std::string news, bool isFinal) {
  OpenTournamentResult(ui, *mode, isFinal);
  if (!isFinal) ShowNews(ui, news);
  if (!hasWon) Sound().PlayTournamentLosingSound();
  // Winning an earlier round plays no sound here, while losing plays one in any round.
  if (hasWon && isFinal) Sound().PlayTournamentWinnigSound();
  if (hasWon && isFinal && trophy) ShowTrophy(ui, *trophy, TrophySounds::off);
  MarkWinner(ui, hasWon);
  (hasWon ? ui.player2BetLbl : ui.player1BetLbl)->SetText(std::to_string(mode->secondPrize));
  // The pot starts at the first prize and PayOut empties it into the winner's label; the loser's
  // card was given the second prize in full just before.
  ui.tourBetLbl->SetText(std::to_string(mode->firstPrize));
  co_await WaitSeconds(kBeat);

  ui.vsLbl->PlayForward();
  if (!isFinal) co_return;
  co_await WaitSeconds(kBeat);
  co_await PayOut(ui, mode->firstPrize, hasWon);
  co_await WaitSeconds(kPauseAfterPayout);

  Deactivate(ui.tourResultCoinParticle);
  ui.tournomentWinPrice->Get<PlayTween>()->PlayReverse();
  hasWon ? Activate(ui.tourWiningLbl, true) : ShowNews(ui, news);
}

}  // namespace

void UIManager::ShowMatchResult(TurnType winner, TurnType playerTurn, const std::optional<Trophy>& trophy,
                                EndGameCondition howIsEnded, const std::shared_ptr<ItemBox>& boxPrize,
                                bool /*isRematch*/, float /*fee*/) {
  // Both kinds of result share this handle. A sequence still waiting would otherwise wake up and
  // change the same widgets under the new one.
  c_matchResult.Stop();
  c_matchResult = Start(MatchResult(*this, winner == playerTurn, trophy, howIsEnded, boxPrize));
}

void UIManager::ShowTournomentMatchResult(TurnType winner, TurnType playerTurn,
                                          const std::shared_ptr<Mode>& mode,
                                          const std::optional<Trophy>& trophy, const std::string& tourInfo,
                                          MatchStage matchStage) {
  c_matchResult.Stop();
  c_matchResult = Start(
      TournamentResult(*this, winner == playerTurn, mode, trophy, tourInfo, matchStage == MatchStage::final));
}

// Fills the labels of all the rewards, earned or not, then plays in turn the ones that were
// earned.
void UIManager::ShowMatchRewards(int earnedXp, const XP& xp, bool isLevelup,
                                 const std::string& extraRewardTitle, int extraRewardValue,
                                 const std::string& extraRewardIcon, int extraXp, int coinBack) {
  const Config& config = GameManager::Config();
  matchRewardLevelupPrizeLbl->SetText(std::to_string(xp.prizeCount));
  matchRewardLevelupIcon->SetSpriteName(xp.prizeType == CurrencyType::cash ? config.cashIcon
                                                                           : config.coinIcon);
  matchRewardXpLbl->SetText("+" + std::to_string(earnedXp) + " XP");
  matchRewardExtraXpLbl->SetText("+" + std::to_string(extraXp) + " Extra XP");
  matchRewardCoinBackLbl->SetText("+" + Velora::Utils::SimpleNumber(coinBack) + " Coin Back");
  matchRewardGenericTileLbl->SetText(extraRewardTitle);
  matchRewardGenericPrizeLbl->SetText(std::to_string(extraRewardValue));
  matchRewardGenericIcon->SetSpriteName(extraRewardIcon);

  // The rows stand in the order in which the rewards appear.
  const std::pair<Ref<PlayTween>, bool> rewards[] = {{matchRewardLevelupTween, isLevelup},
                                                     {matchRewardXpTween, earnedXp > 0},
                                                     {matchRewardExtraXpTween, extraXp > 0},
                                                     {matchRewardCoinBackTween, coinBack > 0},
                                                     {matchRewardGenericTween, extraRewardValue > 0}};
  // Only an earned reward moves the delay on. With XP and coin back alone, XP plays after 1 second
  // and coin back after 2.5, with no gap for the rows skipped.
  float delay = kPauseBeforeRewards;
  for (const auto& [tween, isEarned] : rewards) {
    // This comes before the test so that a reward from the last match does not stay up when this
    // one did not earn it.
    tween->object().Parent()->SetActive(false);
    tween->Restart();
    if (!isEarned) continue;
    // The tween is copied into the callback because the array it comes from is gone when the wait
    // ends.
    MonoExtentions::Wait(this, delay, [reward = tween] { reward->PlayForward(); });
    delay += kPauseBetweenRewards;
  }
}

}  // namespace lumen
