/*
 * Prepares the page that a switch is heading for: its header, footer, back button and content.
 * SetUpPage picks a setup function by the target state. The page switch calls it after clearing
 * the back button's handlers and hiding the box slots, so a setup adds what its page needs and
 * need not undo the last page's handler. ui.state still names the page being left, which the spin,
 * scratch and boxes setups use to hide one another's screens. Parts that may not be built yet are
 * closed through Built(), so that closing them builds nothing.
 */
#include "ui/page_setups.h"

#include <algorithm>

#include "config/config.h"
#include "device/analytics.h"
#include "device/audio_manager.h"
#include "economy/boxes_manager.h"
#include "economy/item_box.h"
#include "economy/scratch_game.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "match/hud.h"
#include "match/match_making.h"
#include "match/room.h"
#include "match/tournament_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/leaderboard.h"
#include "social/ui_leaderboard.h"
#include "ui/lobby/ui_profile.h"
#include "ui/lobby/ui_settings.h"
#include "ui/lobby/ui_tournoment.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_boxes.h"
#include "ui/shop/ui_boxes_slots.h"
#include "ui/shop/ui_buy_currency_popup.h"
#include "ui/shop/ui_scratch.h"
#include "ui/shop/ui_spin.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

GameManager& Game() { return *GameManager::instance; }

AudioManager& Sound() { return *AudioManager::instance; }

// The header and the box slots leave when their tween plays forward.
void SlideIn(const SceneObject& strip, bool shown) { strip.Get<PlayTween>()->Play(!shown); }

void ShowOnlyBackButton(UIManager& ui) { ui.InitFooterButtons(true, false, false, false); }

void HideFooter(UIManager& ui) { ui.InitFooterButtons(false, false, false, false); }

void HideHeader(UIManager& ui) { SlideIn(*ui.headerRoot, false); }

// For the pages that take the whole screen.
void HideFrame(UIManager& ui) {
  HideFooter(ui);
  HideHeader(ui);
}

void QuitRoom() { Game().QuitRoom(); }

// Adds one handler to the back button. Handlers pile up until the next page switch clears them, so
// a setup calls this once. The handler holds ui by reference and owns `first`, which runs before
// the way back is taken. `first` may be left empty: the test skips it, where calling it would
// throw.
void BackToLobby(UIManager& ui, std::function<void()> first = {}) {
  ui.backBtn->onClick.Add([&ui, first = std::move(first)] {
    if (first) first();
    ui.BackToLobby();
  });
}

// Asks for Built() and not the part itself, because Tell on the part would build a profile screen
// just to close it.
void CloseRelatedProfile(UIManager& ui) {
  Tell(ui.relatedProfile.Built(), &UIProfile::Close);
  Tell(ui.relatedProfile.Built(), &UIProfile::CloseCueListPopup);
}

// The versus page builds them hidden.
void HideBets(UIManager& ui) {
  Deactivate(ui.gameResultCoinParticle, ui.playerMatchFindingInfo.Built().betRoot,
             ui.opponentMatchFindingInfo.Built().betRoot);
}

// Decides whether the menu's minigame lights are on. One spin, one scratch or one rare, epic or
// legendary box is enough: with spinCount 0, scratchCount 0 and a single epic box the answer is
// true. With no boxes it is false, as any_of over an empty list is false. Boxes of other types do
// not count.
bool HasMinigameToPlay(const Data& data) {
  const auto isSurprise = [](const std::shared_ptr<ItemBox>& box) {
    return box->type == BoxType::rare || box->type == BoxType::epic || box->type == BoxType::legendary;
  };
  return data.spinCount > 0 || data.scratchCount > 0 || std::ranges::any_of(data.boxes, isSurprise);
}

void SetUpMainMenu(UIManager& ui) {
  GameManager& game = Game();
  ui.InitFooterButtons(false, true, true, true);
  SlideIn(*ui.headerRoot, true);
  Deactivate(ui.startupRoot);
  Tell(ui.shopTween.Built(), &PlayTween::PlayReverse);

  if (MatchMaking::instance) MatchMaking::instance->CancelMatchfinding();
  Tell(game.tour, &TournamentManager::Cancel);
  game.StopSendData();
  CloseRelatedProfile(ui);
  HideBets(ui);
  Deactivate(ui.player1WinsLbl, ui.player2WinsLbl);
  ui.PocketCall(false, TurnType::none);

  Activate(ui.socialBtn, true);
  // The page switch has already slid the slots out, so offline they simply stay hidden.
  if (game.isOnline) ShowBoxSlots(ui, true);
  ui.mainScrollGrid->Reposition();
  ui.mainScrollView->ResetPosition();
  // The drag area is shared with the mode lists, which point it at their own view. Without this
  // line a drag on the menu would still go to the last mode list.
  ui.dragMidleScroll->scrollView = ui.mainScrollView;
  // Startup and a match stop the music; the other setups here do not. The test keeps the track
  // from starting over when the player returns from one of those.
  if (!Sound().musicPlayer->IsPlaying()) Sound().musicPlayer->Play();
  // Starts again what SetUpMatch cleared and stopped.
  for (const Ref<Particles>& particles : ui.mainMenuBgParticles) particles->Play();
  Activate(ui.minigameLights, HasMinigameToPlay(game.profile->data));
  ui.ActiveMainOfferButton(true);
  ui.MenuShown();
}

void SetUpStartup(UIManager& ui) {
  Activate(ui.startupRoot, true);
  Activate(ui.LoadingRoot, true);
  Deactivate(ui.loginButtonsRoot, ui.loginPopup);
  Tell(ui.leaderboard.Built(), &UILeaderboard::ForceClose);
  Tell(ui.currencyPopup.Built(), &UIBuyCurrencyPopup::Close);
  Tell(ui.shopTween.Built(), &PlayTween::PlayReverse);
  Sound().musicPlayer->Stop();
}

void SetUpModeSelection(UIManager& ui) {
  ui.InitFooterButtons(true, false, true, true);
  BackToLobby(ui);
}

void SetUpSubmenu(UIManager& ui) {
  ShowOnlyBackButton(ui);
  BackToLobby(ui);
  ui.mainScrollGrid->Reposition();
}

// Serves four pages that differ in these three values. The drag area is handed to the list, and
// goes back to the menu's view when SetUpMainMenu runs.
void SetUpModeList(UIManager& ui, GameMode mode, GameRules rule, bool choosable) {
  ShowOnlyBackButton(ui);
  BackToLobby(ui);
  ui.dragMidleScroll->scrollView = ui.modeList;
  ui.InitialModes(mode, rule, choosable);
}

void ShowUnknownOpponent(UIManager& ui) {
  const auto stranger = std::make_shared<Avatar>();
  stranger->icon = GameManager::Config().defaultAvatar;
  ui.opponentMatchFindingInfo->Init(stranger, "", 0);
  // Has to follow Init, which stops this same colour tween. Filling the card for the real opponent
  // goes through Init again and so ends the shimmer.
  ui.opponentMatchFindingInfo->avatar->object().Get<TweenColor>()->SetEnabled(true);
}

// The search uses the same cards and labels as the last result, so its winner, rewards and rematch
// button would otherwise still be on show.
void HideLastResult(UIManager& ui) {
  HideBets(ui);
  Deactivate(ui.vsLbl, ui.matchBetRoot, ui.rematchBtnRoot, ui.player1Winner, ui.player2Winner,
             ui.matchFeeNoticeFaLbl, ui.matchFeeNoticeEnLbl);
  for (const PlayTween* reward :
       {ui.matchRewardLevelupTween.get(), ui.matchRewardXpTween.get(), ui.matchRewardGenericTween.get()}) {
    reward->object().Parent()->SetActive(false);
  }
  ui.trophyTween->Restart();
}

void SetUpSearch(UIManager& ui) {
  const Profile& profile = *Game().profile;
  ShowOnlyBackButton(ui);
  HideHeader(ui);
  ui.backBtn->onClick.Add([&ui] {
    // Once the match is made and paid for the arrow slides away; a tap that still catches it is too late.
    if (Game().IsFeeAtStake()) return;
    Game().LeftMatchMaking();
    ui.BackToModeList();
  });
  Deactivate(ui.tourRoot);
  // Both roots go back to their default places before mfForward plays, so that each search starts
  // from the same picture. The defaults are read unchecked and must have been stored by then.
  ui.player1Root->transform().SetLocalPosition(*ui.player1RootPosDefault);
  ui.player2Root->transform().SetLocalPosition(*ui.player2RootPosDefault);
  ui.mfForward->PlayForward();
  ui.playerMatchFindingInfo->Init(profile.data.avatar, profile.name.value_or(""), 0);
  ShowUnknownOpponent(ui);
  // Follows both calls of Init, as each of them fills in a bet of 0 and switches its label on; the
  // bet roots are hidden afterwards.
  HideLastResult(ui);
  Activate(Sound().searchOpponentAudioPlayer, true);
  Sound().SetOutdoorMusicHF();
}

void SetUpMatch(UIManager& ui) {
  // Switch turns this camera off whatever the target is, the match included, so it is turned on
  // again here.
  Activate(ui.camera_ingame, true);
  // Tested by hand because reading menu goes through the HUD: Deactivate can pass over a missing
  // menu, but not a missing HUD.
  if (ui.hud) Deactivate(ui.hud->menu);
  Game().onPitok.Add(&ui, &UIManager::OnPitok);
  Game().onTurnChanged.Add(&ui, &UIManager::OnChangeTurn);
  for (const Ref<Particles>& particles : ui.mainMenuBgParticles) {
    particles->Clear();
    particles->Stop();
  }
  Sound().musicPlayer->Stop();
  ui.InitChatList();
  Tell(ui.hud, &HUD::Initial);
  Deactivate(ui.chatbgCollider);
  Sound().StartGameplayMusic();
}

void SetUpResult(UIManager& ui) {
  ShowOnlyBackButton(ui);
  HideHeader(ui);
  // A rematch that both have agreed to is paid for, and begins in a moment.
  ui.backBtn->onClick.Add([&ui] {
    if (Game().IsFeeAtStake()) return;
    QuitRoom();
    ui.Switch(UIState::mainmenu);
  });
  CloseRelatedProfile(ui);
  Activate(ui.vsLbl, true);
}

void SetUpTournament(UIManager& ui) {
  ShowOnlyBackButton(ui);
  HideHeader(ui);
  ui.backBtn->onClick.Add([&ui] { ui.LeaveCupWaitingRoom(); });
  ui.tournoment->SetState(UITournoment::State::readyup);
  // A player who arrives in a room that others already hold sees their seats too.
  Game().ShowWaitingRoomSeats();
}

void SetUpBracket(UIManager& ui) {
  // Walking away from a match still to come loses it, so the match's question comes first.
  ui.backBtn->onClick.Add([&ui] {
    // The popup leaves the player on the bracket and in the room. Once the player is out of the
    // cup there is nothing to ask, and the button leaves at once.
    if (Game().IsStillInTheCup()) return ui.ShowLeaveGamePopup();
    QuitRoom();
    ui.Switch(UIState::mainmenu);
  });
  ui.tournoment->SetState(UITournoment::State::chart, Game().room->matches);
}

void SetUpSpin(UIManager& ui) {
  HideFrame(ui);
  BackToLobby(ui);
  // ui.state is still the page being left. When the player comes straight from one of the other
  // two minigame pages, their screens are hidden here.
  if (ui.state == UIState::boxes || ui.state == UIState::scratch) Deactivate(ui.uiScratchGame, ui.uiBoxes);
  ui.spinGame->Initial();
  const auto onSpin = [&ui](int count) {
    ui.spinGame->ShowSpinCount(count);
    ShowSmallCount(*ui.spinGame->miniSpinCountLbl, Game().profile->data.spinCount);
  };
  Game().spinGame->StartForResult(
      SpinGame::Type::regular, onSpin, [&ui](const ShopItem& item) { ui.spinGame->ShowReward(item); },
      [&ui] { ui.GoTo(Shortcut::shop); });
  Sound().SetOutdoorMusicHF();
}

void SetUpScratch(UIManager& ui) {
  HideFrame(ui);
  BackToLobby(ui, [] { Deactivate(Game().scratchGame); });
  if (ui.state == UIState::boxes || ui.state == UIState::spin) Deactivate(ui.spinGame, ui.uiBoxes);
  Game().scratchGame->StartForResult(
      [&ui](int left) { ui.uiScratchGame->ShowScratchCount(left); },
      [&ui](const ShopItem& item) { ui.uiScratchGame->ShowWin(item.name.value_or("")); },
      [&ui] { ui.uiScratchGame->ShowTryAgain(); }, [&ui] { ui.GoTo(Shortcut::shop); });
  Sound().SetOutdoorMusicHF();
}

void SetUpBoxes(UIManager& ui) {
  BoxesManager& boxes = *Shop::instance->BoxesManager;
  HideFrame(ui);
  if (ui.state == UIState::spin || ui.state == UIState::scratch) Deactivate(ui.spinGame, ui.uiScratchGame);
  ui.uiBoxes->Show(GameManager::Config().boxBases, boxes.MyBoxes());
  ui.uiBoxes->ShowMinigameCounts();
  Sound().SetOutdoorMusicHF();
}

void SetUpBoxOpening(UIManager& ui) {
  HideFrame(ui);
  Sound().SetOutdoorMusicHF();
}

void SetUpShop(UIManager& ui) {
  HideFooter(ui);
  SlideIn(*ui.headerRoot, true);
  Activate(ui.shopRoot, true);
  Activate(ui.shopMainRoot, true);
  Deactivate(ui.shopCueRoot, ui.shopCoinCashRoot, ui.shopSocialRoot, ui.coinShop, ui.cashShop);
  // Hands over the part itself, so Tell builds it when it is missing; the menu's reverse play goes
  // through Built() and builds nothing.
  Tell(ui.shopTween, &PlayTween::PlayForward);
  Shop::instance->GetOffers(WhileAlive(&ui, [&ui] { ui.ActiveShopOfferButton(); }),
                            WhileAlive(&ui, [&ui] { ui.DeactiveShopOfferButton(); }));
  Tell(ui.vipIcon, &Sprite::SetSpriteName, "");
  Tell(ui.vipFactor, &Label::SetText, "");
  Sound().SetOutdoorMusicHF();
  Analytics::Instance()->SendEvent("shop", "open", std::to_string(Game().profile->coin));
}

void SetUpClub() {
  Club::instance->OpenClub();
  Sound().SetOutdoorMusicHF();
}

void SetUpLeaderboard(UIManager& ui) {
  BackToLobby(ui);
  Leaderboard::instance->GetWeeklyBoard();
}

}  // namespace

// Passes over a missing bar. The page switch calls this with false for whatever page is opened,
// and SetUpMainMenu brings the bar back when online.
void ShowBoxSlots(UIManager& ui, bool shown) {
  if (ui.boxesSlots) SlideIn(ui.boxesSlots->object(), shown);
}

// There is no default case, so a compiler that checks enum switches can point out a new state with
// no case. A number outside the enum, which Switch(int) lets through, matches nothing, and no
// setup runs.
void SetUpPage(UIManager& ui, UIState page) {
  switch (page) {
    case UIState::startup:
      return SetUpStartup(ui);
    case UIState::mainmenu:
      return SetUpMainMenu(ui);
    case UIState::submenu:
      return SetUpSubmenu(ui);
    case UIState::gameModeSelection:
      return SetUpModeSelection(ui);
    case UIState::mode_1v1:
      return SetUpModeList(ui, GameMode::normal, GameRules::eight, false);
    case UIState::mode_tournoment:
      return SetUpModeList(ui, GameMode::tournoment, GameRules::none, false);
    case UIState::mode_noguidline:
      return SetUpModeList(ui, GameMode::noGuideline, GameRules::eight, false);
    case UIState::mode_9ball:
      return SetUpModeList(ui, GameMode::normal, GameRules::nine, true);
    case UIState::searchForGame:
      return SetUpSearch(ui);
    case UIState::ingame:
      return SetUpMatch(ui);
    case UIState::gameResult:
      return SetUpResult(ui);
    case UIState::tournoment:
      return SetUpTournament(ui);
    case UIState::tourChart:
      return SetUpBracket(ui);
    case UIState::spin:
      return SetUpSpin(ui);
    case UIState::scratch:
      return SetUpScratch(ui);
    case UIState::boxes:
      return SetUpBoxes(ui);
    case UIState::openBox:
      return SetUpBoxOpening(ui);
    case UIState::shop:
      return SetUpShop(ui);
    case UIState::club:
      return SetUpClub();
    case UIState::leaderboard:
      return SetUpLeaderboard(ui);
    case UIState::setting:
      return ui.settings->Initial();
    // These pages have no setup of their own; the page table and the closing steps of the switch
    // still apply to them.
    case UIState::social:
    case UIState::tourResult:
    case UIState::hall:
      return;
  }
}

}  // namespace lumen
