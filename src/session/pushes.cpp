// News that reaches the session unasked: push tokens, pushed challenges and club invitations.

#include <algorithm>

#include "economy/spin_game.h"
#include "platform/core/log.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "ui/lobby/ui_hall.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// A club's id is the backend's number for it. Invitations come from opponents, and they are saved with the
// profile, so an opponent who sends more or longer ones must not make the profile too large to save.
constexpr std::size_t kLongestClubId = 20;
constexpr std::size_t kMostClubInvites = 50;

bool IsClubId(const std::string& id) {
  return !id.empty() && id.size() <= kLongestClubId &&
         std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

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
  if (!IsClubId(id)) return Log::Warning("Ignored an invitation to a club whose id is no club's");
  if (std::ranges::find(invites, id) != invites.end()) return;
  // The oldest invitation gives way.
  if (invites.size() >= kMostClubInvites) invites.erase(invites.begin());
  invites.push_back(id);
}

}  // namespace lumen
