#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/host/device_clients.h"
#include "platform/scene/component.h"

namespace lumen {

class Timer;

// Another application to open.
struct AppData {
  std::string packageName;
  std::string installedAppUri;
  std::string appUrl;
  std::string id;
};

enum class intentAction { edit, view };

// The door to the game's own Android class: store pages, sharing, background timers and the native push
// listener. Off Android every operation does nothing.
class NativeBridge : public Component {
 public:
  static inline Ref<NativeBridge> instance;

  Ref<NativeBridge> Init(std::string serverUrl, std::string confirmUrl, int timeInterval);
  void InitializeAndroidServices();
  // Gives the static method's result, or nothing off Android.
  NativeLayer::Value Call(const std::string& method, const std::vector<NativeLayer::Value>& arguments = {});

  void OpenApp(const AppData& appData);
  void OpenVotePage();
  void OpenProductPage();
  void OpenDeveloperPage();

  void Share(const std::string& message, const std::string& path);
  // Shares the settings' picture, with their message unless one is given.
  void Share(const std::optional<std::string>& message);

  // Starts the timer service when it answers false.
  bool isServiceRunning(const std::string& name);
  void StartTimerService();
  void SetGameRunning(bool running);
  void StartNotificationListener();
  std::string GetPushGift();

  void AddTimer(const Timer& timer);
  void RemoveTimer(const std::string& name);
  void ClearDoneTimers();
  void ClearOnGoingTimers();
  std::string GetDoneTimers();
  std::string GetOngoingTimers();

  std::string notificationServerUrl;
  std::string notificationConfirmUrl;
  int notificationTimeInterval = 0;  // Seconds.

 private:
  void OpenIntent(const std::string& address, intentAction action);

  bool isBound_ = false;
};

}  // namespace lumen
