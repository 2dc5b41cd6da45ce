// The questions that the table, the rules and the screens ask about the match.

#include "match/match_making.h"
#include "match/room.h"
#include "platform/rooms/client.h"
#include "session/game_manager.h"
#include "ui/ui_manager.h"

namespace lumen {

bool GameManager::isMaster() const { return rooms::Client::Main().IsMaster(); }

bool GameManager::IsRejoinAvailable() const { return MatchMaking::instance->CheckForRejoin(); }

bool GameManager::IsRoomOnline() const { return rooms::Client::Main().IsConnectedAndReady(); }

bool GameManager::IsInRoom() const { return rooms::Client::Main().InRoom(); }

// False as well while no UI manager is set.
bool GameManager::IsInGame() const { return uiManager && uiManager->state == UIState::ingame; }

// The state of the UI is tested first, so outside a game the room is not touched.
bool GameManager::IsInMatch() const { return IsInGame() && !IsPracticeMode(); }

// Needs a room with a mode, as do the two below; they do not test for null.
bool GameManager::IsPracticeMode() const { return room->mode->isPractice; }

bool GameManager::IsTournoment() const { return room->mode->mode == GameMode::tournoment; }

bool GameManager::IsNineBall() const { return room->mode->rule == GameRules::nine; }

// In practice each turn is the local player's, whichever seat is shooting.
bool GameManager::IsMyTrun() const { return IsPracticeMode() || room->Match->turn == Me()->turn; }

bool GameManager::IsAllowPlaying() const { return room->Match->allowPlaying; }

// WhoAmI puts the local player first and the opponent second. Practice takes the seats as they
// are, without looking up the profile.
std::shared_ptr<Player> GameManager::Me() const {
  return IsPracticeMode() ? room->Match->player1 : room->Match->WhoAmI(profile)[0];
}

std::shared_ptr<Player> GameManager::Opponent() const {
  return IsPracticeMode() ? room->Match->player2 : room->Match->WhoAmI(profile)[1];
}

// Any turn other than `player1`, even `none`, leads to the first seat.
std::shared_ptr<Player> GameManager::NextPlayer() const {
  return room->Match->turn == TurnType::player1 ? room->Match->player2 : room->Match->player1;
}

bool GameManager::IsOpponent(const rooms::Player& member) const {
  // An opponent without a room player matches no member, so the answer is then false.
  const std::shared_ptr<rooms::Player> seated = Opponent()->roomPlayer;
  return seated && seated->actorNumber == member.actorNumber;
}

// Callers must be ready for null, which an unknown id returns after a log line.
std::shared_ptr<Match> GameManager::GetMatchById(int id) const {
  for (const auto& match : room->matches) {
    if (match->id == id) return match;
  }
  Log::Info("No Match Found with id: {}", id);
  return nullptr;
}

}  // namespace lumen
