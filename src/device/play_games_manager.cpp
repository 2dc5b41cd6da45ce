/*
 * Signs the player in and passes achievement steps on to the sign-in client. Login keeps the
 * callback and marks an external view as open, then OnAuthenticated records the player id, reports
 * it and clears the mark.
 */
#include "device/play_games_manager.h"

#include <array>

#include "platform/host/application.h"
#include "platform/host/device_services.h"
#include "servicelib/string_extentions.h"
#include "services/social.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

using Status = SignInClient::Status;

SignInClient& Client() { return *DeviceServices::Get().signIn; }

// The names must stay in the order of the Status values, which index them; a value past the last
// makes at() throw.
const char* NameOf(Status status) {
  constexpr std::array kNames = {"success", "canceled", "internalError"};
  return kNames.at(static_cast<std::size_t>(status));
}

}  // namespace

void PlayGamesManager::Login(ResultCallback onResult) {
  // In the editor the callback is neither stored nor called.
  if (Application::IsEditor()) return;
  onResult_ = std::move(onResult);
  Client().EnableDebugLog();
  // The sign-in screen takes the focus, which must not disconnect the game.
  GameManager::instance->isOpeningExternalView = true;
  Client().Authenticate(WhileAlive(this, [this](Status status) { OnAuthenticated(status); }));
}

void PlayGamesManager::OnAuthenticated(Status status) {
  Log::Info(StringExtentions::Cyne(NameOf(status)));
  std::optional<std::string> playerId;
  if (status == Status::success) {
    playerId = Client().PlayerId();
    Velora::Social::SetGoogleID(*playerId);
    Log::Info(StringExtentions::Cyne(*playerId));
  }
  // Calls a copy, so a callback that starts another Login can replace onResult_ without destroying
  // the function being run. It receives nullopt unless the sign-in succeeded.
  if (const ResultCallback onResult = onResult_)
    Guarded("The sign-in's callback", [&] { onResult(playerId); });
  // Cleared for every status, and only after the callback, which still sees the mark set.
  GameManager::instance->isOpeningExternalView = false;
}

bool PlayGamesManager::IsSignedIn() const { return Client().IsSignedIn(); }

void PlayGamesManager::UpdateAchivment(const std::string& name, int value) {
  if (!Application::IsEditor()) Client().IncrementAchievement(name, value);
}

}  // namespace lumen
