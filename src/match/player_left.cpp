// What becomes of a match when a member leaves the room.

#include "match/room.h"
#include "platform/core/text.h"
#include "platform/rooms/client.h"
#include "servicelib/string_extentions.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

using StringExtentions::Magneta;

constexpr float kFarewellSeconds = 3;

constexpr char opponentQuitEn[] = "your opponent Quit the game";
constexpr char opponentQuitFa[] = "حریف شما از بازی خارج شد";
constexpr char opponentConnectionWeekEn[] = "your opponent connection is weak please wait ...";
constexpr char opponentConnectionWeekFa[] = "سرعت اتصال حریف شما پایین است. لطفا منتظر بمانید";
constexpr char opponentdisconnectEn[] = "your opponent disconnect the game";
constexpr char opponentdisconnectFa[] = "حریف شما دیگر دردسترس نیست";

// Compares actor numbers, not pointers. A seat without a room player, as in practice, matches
// nobody.
bool Holds(const Player& seat, const rooms::Player& member) {
  return seat.roomPlayer && seat.roomPlayer->actorNumber == member.actorNumber;
}

}  // namespace

// Sorts the departure by how far the match had come: seats not yet filled, a match under way or
// over, or a filled match that has not begun. The order of the checks matters, as each one relies
// on those before it having failed.
void GameManager::OnPlayerLeft(const rooms::Player& player) {
  const std::shared_ptr<Match> match = room->Match;
  const UIState page = uiManager->state;
  Log::Info("{}{}", Magneta("OnPlayerLeft: "), player.actorNumber);
  // Done before the filter below, because any member counts towards the waiting room, even one who
  // sits in another match.
  if (page == UIState::tournoment) ShowWaitingRoomSeats(&player);
  Log::Info("ended: {}  started: {}  opponent: {}  listed: {}  disconnected: {}  page: {}",
            BoolText(state == State::endGame), BoolText(match->isStarted),
            BoolText(Holds(*Opponent(), player)), BoolText(IsListed(&player)),
            BoolText(match->playerDisconnected), EnumName(page));
  if (!Holds(*Opponent(), player) && !Holds(*Me(), player) && page != UIState::startup) {
    return Log::Info(Magneta("a player left but isnt me or opponent"));
  }

  playerDisconnectedOnRematch = true;
  if (match->isRematch) uiManager->Rematch(RematchState::denied, TurnType::player2);

  // IsReady is also false once a winner is known, so isStarted is tested as well: a match that was
  // played and decided goes on to the next check instead of being treated as never set up.
  if (!match->IsReady() && !match->isStarted) return OnLeftBeforeSetup();
  if (state == State::endGame || match->winner != TurnType::none || match->isStarted ||
      page == UIState::searchForGame) {
    state = State::opponentLeft;
    // A member still listed has a seat that is being kept and may return; one no longer listed is
    // gone for good.
    return IsListed(&player) ? OnOpponentDropped() : OnOpponentGone();
  }
  Log::Info("OnPlayerLeft: somthing happend...");
  if (page == UIState::startup) return Log::Info("other player left: while player rejoining the game...");
  // A cup that breaks up before this player's match began costs them nothing. From its waiting room they
  // wait for other players.
  if (page == UIState::tournoment || page == UIState::tourChart) GiveTheFeeBack();
  if (page == UIState::tournoment && !room->Match->isChallenged) return FindMatch();
  // This comes after the refund, since QuitRoom clears the stake.
  LeftMatchMaking();
  uiManager->Switch(UIState::mainmenu);
}

void GameManager::OnLeftBeforeSetup() {
  Log::Info("a player left befor setup match..");
  GiveTheFeeBack();
  // Strangers are searched for again with the same room, but a challenge was meant for one
  // particular person, so it ends at the main menu.
  if (!room->Match->isChallenged && !isChallengingFriend) return FindMatch();
  if (uiManager->state == UIState::searchForGame) LeftMatchMaking();
  uiManager->Switch(UIState::mainmenu);
}

// The opponent's seat is being kept, so it may come back.
void GameManager::OnOpponentDropped() {
  // The notice explains a wait, so it is left out when this player is the one to move.
  if (!IsMyTrun()) {
    uiManager->popup->ShowIngameNotice(IsFarsi() ? opponentConnectionWeekFa : opponentConnectionWeekEn,
                                       UIPopupManager::kStay);
  }
  // Remembered so that OnOpponentGone can later speak of a lost connection instead of a quit.
  room->Match->playerDisconnected = true;
}

void GameManager::OnOpponentGone() {
  const char* disconnected = IsFarsi() ? opponentdisconnectFa : opponentdisconnectEn;
  const char* quit = IsFarsi() ? opponentQuitFa : opponentQuitEn;
  uiManager->popup->ShowIngameNotice(room->Match->playerDisconnected ? disconnected : quit, kFarewellSeconds);
  // The game is ended in favour of this player only while it is undecided and on screen, so a
  // result already reached is not replaced.
  if (room->Match->winner == TurnType::none && uiManager->state == UIState::ingame) {
    EndGame(EndGameCondition::leave, Me()->turn, false);
  } else {
    Log::Info("OnPlayerLeft: try set winner but player also left the game...");
  }
}

}  // namespace lumen
