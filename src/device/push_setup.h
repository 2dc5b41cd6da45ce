#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/event.h"
#include "platform/host/push_client.h"
#include "platform/scene/component.h"

namespace lumen {

// Connects the game to push messaging, hands the device's token to the backend, and passes messages and new
// tokens on through its two static events.
class PushSetup : public Component {
 public:
  using OptionalText = const std::optional<std::string>&;
  using MessageData = std::map<std::string, std::string>;

  // Title, body, channel id (all three absent without a notification), from, link, data.
  static inline Event<OptionalText, OptionalText, OptionalText, const std::string&, OptionalText,
                      const MessageData&>
      OnMessage;
  static inline Event<const std::string&> OnToken;
  static inline bool isPushInitialized = false;

  void InitializePush();
  static void UpdateFCMToken();
  void ToggleTokenOnInit();
  // True only when the task completed without error.
  static bool LogTaskCompletion(const PushTask& task, const std::string& operation);

  virtual void OnMessageReceived(const PushMessage& message);
  virtual void OnTokenReceived(const std::string& token);

  PushClient::DependencyStatus dependencyStatus = PushClient::DependencyStatus::unavailableOther;

 protected:
  void OnStart() override;

 private:
  void OnDependenciesChecked(PushClient::DependencyStatus status);
};

}  // namespace lumen
