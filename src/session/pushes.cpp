// News that reaches the session unasked: push tokens, pushed challenges and club invitations.

#include <algorithm>

#include "economy/spin_game.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "ui/lobby/ui_hall.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

bool CanBeInterrupted(const GameManager& game) {
  const UIState page = game.uiManager->state;
  return game.isOnline && !game.IsInMatch() && !game.spinGame->spining && page != UIState::scratch &&
         page != UIState::gameResult;
}

}  // namespace

void GameManager::OnFCMTokenReceived(const std::string& token) {
  SecureStore::SetText("fcm_token", token);
  MonoExtentions::Until(
      this, [this] { return !profile->client_id.empty(); },
      [token] { Services::social().UpdateFCMToken(token); });
}

void GameManager::OnFCMMessageRecevive(const std::optional<std::string>& /*title*/,
                                       const std::optional<std::string>& /*body*/,
                                       const std::optional<std::string>& /*channelId*/,
                                       const std::string& /*from*/,
                                       const std::optional<std::string>& /*link*/,
                                       const std::map<std::string, std::string>& data) {
  if (!data.contains("type")) throw std::invalid_argument("the push message has no type");
  if (data.at("type") != "hall_challenge") return;

  const ChallengeItem challenge = ChallengeItem::FromPushData(data);
  isChallengeRequestPending = true;
  if (IsInMatch()) return;

  MonoExtentions::Until(
      uiManager, [game = Ref(*this)] { return CanBeInterrupted(*game); },
      [shell = uiManager, challenge] { shell->hall->OnRequestReceived(challenge); });
}

void GameManager::InvitedToClub(const std::string& id) {
  std::vector<std::string>& invites = profile->group.invites;
  if (!id.empty() && std::ranges::find(invites, id) == invites.end()) invites.push_back(id);
}

}  // namespace lumen
