#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/host/device_clients.h"
#include "platform/scene/component.h"

namespace lumen {

// Signs the player in to the platform's games service.
class PlayGamesManager : public Component {
 public:
  // Receives the games-service player id, which is absent when the sign-in failed.
  using ResultCallback = std::function<void(const std::optional<std::string>&)>;

  // In the editor this does nothing, and never calls back.
  void Login(ResultCallback onResult);
  bool IsSignedIn() const;
  void SignOut() {}
  void UpdateAchivment(const std::string& name, int value);

 private:
  void OnAuthenticated(SignInClient::Status status);

  ResultCallback onResult_;
};

}  // namespace lumen
