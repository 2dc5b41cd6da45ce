// The list of mode cards that four pages share, and the jumps to one of its cards.

#include <algorithm>
#include <ranges>

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "match/room.h"
#include "platform/core/log.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/scroll_view.h"
#include "profile/profile.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "table/helpers/view_helpers.h"
#include "ui/lobby/ui_mode_options.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using Card = Ref<UIModeOptions>;

// Cards beyond the current list are hidden, and still hold the modes of an earlier page.
std::vector<Card> CardsWhere(const UIManager& ui, const std::function<bool(const UIModeOptions&)>& fits) {
  std::vector<Card> cards;
  for (const Card& card : ui.generatedModes) {
    // The activity test comes first, so the caller's condition sees only cards of the current
    // list. The result keeps the list's order, which lets callers take the front as the first and
    // the back as the last.
    if (card->object().IsActive() && fits(*card)) cards.push_back(card);
  }
  return cards;
}

void CenterOnFirst(UIManager& ui, const std::function<bool(const UIModeOptions&)>& fits) {
  const std::vector<Card> cards = CardsWhere(ui, fits);
  // With no match the list is left where it stands.
  if (cards.empty()) return;
  Log::Info(cards.front()->mode->name.value_or(""));
  ui.modeListSnap->CenterOn(cards.front()->object(), true);
}

void GoToLastPlayable(UIManager& ui, UIState page) {
  // The pages share one set of cards, so the switch has to come before the search.
  ui.Switch(page);
  const std::vector<Card> playable = CardsWhere(ui, [](const UIModeOptions& card) {
    // The fee must be below the player's coins: with 500 coins a fee of 500 is passed over. The
    // card taken is the last in the list's order, whatever its fee.
    return card.mode->fee < GameManager::instance->profile->coin && card.IsOpen();
  });
  if (!playable.empty()) ui.modeListSnap->CenterOn(playable.back()->object(), true);
}

}  // namespace

// Fills the shared list, reusing the cards already made. With 3 cards and 5 modes, two more are
// made; with 2 modes, the third card stays hidden.
void UIManager::InitialModes(GameMode mode, GameRules rule, bool choosable) {
  // Noted before anything can return, so that BackToModeList can tell which kind the cards were
  // last filled for.
  modesShown_ = {mode, rule, choosable};
  ModeList modes = GameManager::Config().Getmodes(mode, rule);
  // A choosable list shows a single card, the first of the modes found.
  if (choosable && !modes.empty()) modes.resize(1);

  modesScaleList->childs.clear();
  for (const Card& card : generatedModes) card->object().SetActive(false);
  // The old cards are hidden by now, so a kind without modes leaves an empty list.
  if (modes.empty()) return Log::Info(StringExtentions::Red("No Mode found with options"));

  for (std::size_t index = 0; index < modes.size(); ++index) {
    if (index == generatedModes.size())
      generatedModes.emplace_back(Instantiate(modePrefab, modeGrid->object()));
    UIModeOptions& card = *generatedModes[index];
    card.Init(modes[index]->Copy());
    card.object().SetActive(true);
    modesScaleList->childs.emplace_back(card.object());
  }
  // The grid places the cards first, because the scroll position and the snap both depend on where
  // they lie.
  modeGrid->Reposition();
  modeList->ResetPosition();
  modeListSnap->Recenter();
}

// The way back is copied before the first switch, which gives up the seat and may change these
// fields. The main menu as the list behind means there is no list to return to.
void UIManager::BackToModeList() {
  const UIState list = modeListBehind_;
  const UIState lobby = lobbyBehindModeList_;
  const ModeListKind kind = modesOfList_;
  const std::string mode = GameManager::instance->room->mode->name.value_or("");
  // The main menu gives up the search or the seat, as the way out always has.
  Switch(UIState::mainmenu);
  if (list == UIState::mainmenu) return;
  Switch(list);
  lobbyBehind_ = lobby;
  // The cards are filled again only when the switch has left another kind on show; then the card
  // of the mode just left is centred.
  if (modesShown_ != kind) std::apply([this](auto... shown) { InitialModes(shown...); }, kind);
  CenterOnFirst(*this, [&mode](const UIModeOptions& card) { return card.mode->name == mode; });
}

void UIManager::LeaveCupWaitingRoom() {
  GameManager& game = *GameManager::instance;
  // With a fee at stake the player is asked first and stays in the room for now.
  if (game.IsFeeAtStake()) return ShowLeaveGamePopup();
  game.QuitRoom();
  BackToModeList();
}

void UIManager::UpdateModesPlayersInfo() {
  // Hidden cards are told as well, unlike in the searches above.
  for (const Card& card : generatedModes) card->OnLobbyChanged();
}

void UIManager::GoToTargetMode(const std::string& name, UIState where) {
  Switch(where);
  CenterOnFirst(*this, [&](const UIModeOptions& card) { return card.mode->name == name; });
}

void UIManager::GoToLastPlayableEightMode() { GoToLastPlayable(*this, UIState::mode_1v1); }

void UIManager::GoToLastPlayableNineMode() { GoToLastPlayable(*this, UIState::mode_9ball); }

void UIManager::GoToLastPlayableTournamentMode() { GoToLastPlayable(*this, UIState::mode_tournoment); }

void UIManager::GoToLastPlayableNoGuidMode() { GoToLastPlayable(*this, UIState::mode_noguidline); }

void UIManager::GoTo1v1Mode(int bet) {
  Switch(UIState::mode_1v1);
  // Several modes may share a fee; the first in the list is taken.
  CenterOnFirst(*this, [bet](const UIModeOptions& card) { return card.mode->fee == bet; });
}

void UIManager::GoToModeByCueName(const std::string& cueName) {
  Switch(UIState::mainmenu);
  Switch(UIState::mode_1v1);
  // Looks for the first card with this cue among those it can unlock.
  CenterOnFirst(*this, [&](const UIModeOptions& card) {
    return std::ranges::any_of(card.UnlockableCues(), [&](const auto& cue) { return cue->name == cueName; });
  });
}

void UIManager::GoToPractice() {
  const ModeList& modes = GameManager::Config().modes;
  const auto practice = std::ranges::find_if(modes, [](const auto& mode) { return mode->isPractice; });
  // Without a practice mode in the config nothing starts. The game is given a copy, not the
  // config's own entry.
  if (practice != modes.end()) StartMode((*practice)->Copy());
}

}  // namespace lumen
