/*
 * Toggles a notice in the player's language; cancelling ends the search before the connection,
 * then hides it.
 */
#include "match/ui_connecting_popup.h"

#include "match/match_making.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {

void UIConnectingPopup::Show() {
  const bool isFarsi = GameManager::instance->IsFarsi();
  noticeFa->SetActive(isFarsi);
  noticeEn->SetActive(!isFarsi);
  object().SetActive(true);
}

void UIConnectingPopup::Close() { object().SetActive(false); }

void UIConnectingPopup::CancelConnection() {
  MatchMaking::instance->CancelMatchfinding();
  MatchMaking::instance->Disconnect();
  // Only these two pages lead back to the main menu; from elsewhere the player stays put.
  const UIState page = UIManager::instance->state;
  if (page == UIState::tournoment || page == UIState::searchForGame)
    UIManager::instance->Switch(UIState::mainmenu);
  Close();
}

}  // namespace lumen
