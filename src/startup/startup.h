#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "session/option.h"
#include "startup/app_config.h"

namespace lumen {

class Console;

// Takes the game from its first frame to the main menu, and down the same road after every lost connection:
// terms, application config, version checks, sign-in, login. `UIManager` must start before it.
class Startup : public Component {
 public:
  using AppConfig = lumen::AppConfig;
  using Data = AppConfig::Data;
  using MarketLink = AppConfig::MarketLink;
  using Country = AppConfig::Country;
  using Callback = std::function<void()>;

  static inline Ref<Startup> instance;

  // The whole road. After a failure it begins again a second later, without limit.
  void CheckApplicationConfig();
  // The road from the config request to the login. A config that stops this build calls neither callback.
  void Init(Callback onDone, Callback onError);
  // Checks the fetched config against this build. Reports whether to go on, at once or from a popup's button;
  // it reports nothing when the player is sent to the store.
  void ValidateConfig(std::function<void(bool)> result);

  // Opens the main menu with the stored copy of the profile, and gives up retrying.
  void StartOffline();
  // Loads the stored config and profile. Since it never gets online, it ends in `onError`.
  void InitOffline(Callback onError);

  // Shows the tip after `index`, and goes on round the list.
  void ShowTip(int index);

  Ref<Console> console;
  bool enable_console = true;
  bool initiated = false;  // The first start has run.
  std::vector<std::string> tips;
  std::vector<std::string> tips_fa;  // The same tips in Persian, in the same order.
  float tipTime = 10;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void SignInAndLogin(Callback onDone, Callback onError);
  void OnLoggedIn();
  void GoOnline();
  void RetryLater();
  void SetConsole(bool shown);
  void OnLocalize(Languege lan);
  void ShowTipText(int index);

  int shownTip_ = -1;
  RoutineHandle c_tipWait;
  RoutineHandle c_Wait2;
  std::function<void(const std::optional<std::string>&)> onGoogleLogin;
};

}  // namespace lumen
