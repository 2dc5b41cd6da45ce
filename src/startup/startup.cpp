#include "startup/startup.h"

#include "config/config.h"
#include "device/play_games_manager.h"
#include "economy/shop.h"
#include "match/match_making.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/host/application.h"
#include "platform/rooms/client.h"
#include "profile/profile.h"
#include "servicelib/console.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "services/network_listener.h"
#include "services/services.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "social/ui_chat.h"
#include "startup/popups.h"
#include "ui/text/localizer.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

constexpr float kRetrySeconds = 1;
constexpr std::string_view kStoredConfig = "appConfig";

SharedPairs ConfigRequest() {
  return std::make_shared<const Pairs>(
      Pairs{{"version", Application::Version()}, {"product_id", Application::Identifier()}});
}

const AppConfig& AdoptConfig(std::string_view json) {
  GameManager::Config().serverConfig = AppConfig::FromJson(json);
  Clock::UpdateData();
  return *GameManager::Config().serverConfig;
}

void AdoptFetchedConfig(const Respond& respond) {
  Log::Info(StringExtentions::Cyne("Get Application Config..."));
  const AppConfig& config = AdoptConfig(respond.data.value());
  Clock::SetNow(config.server_time);
  Clock::StartClock();
  SecureStore::SetText(kStoredConfig, config.ToJson());
}

bool WantsGamesSignIn(const GameManager& game) {
  if (game.IsLoggedinWithGoogle) return false;
  return (Application::Kind() == DeviceKind::android && game.googleLoginAndroid) ||
         (Application::Kind() == DeviceKind::iPhone && game.googleLoginIos);
}

void LoadOfflineProfile() { GameManager::instance->Load("{}", true); }

}  // namespace

void Startup::OnCreate() {
  instance = this;
  SetConsole(enable_console);
}

void Startup::OnStart() {
  // A console that was created after this component has switched the log on again.
  SetConsole(enable_console);
  rooms::Client::Main().Disconnect();
  CheckApplicationConfig();
  Localizer::Instance()->OnChange.Add(this, &Startup::OnLocalize);
  ShowTip(Random::Range(0, static_cast<int>(tips.size())));
  initiated = true;
}

void Startup::CheckApplicationConfig() {
  // A retry that is still due would start a second road beside this one.
  c_Wait2.Stop();
  Log::Info(StringExtentions::Green("Check Application Config..."));
  UIManager::instance->Switch(UIState::startup);
  // While the servers are asked, the main menu's pictures are decoded for the moment they answer.
  UIManager::instance->DecodeAhead(UIState::mainmenu);
  if (!GameManager::IsAcceptTerms()) return UIManager::instance->privacyPolicyPopup->Show();
  Log::Info("connecting....");
  Init(WhileAlive(this, [this] { GoOnline(); }), WhileAlive(this, [this] { RetryLater(); }));
}

void Startup::Init(Callback onDone, Callback onError) {
  const auto onValidated = WhileAlive(this, [this, onDone, onError](bool isValid) {
    if (isValid) return SignInAndLogin(onDone, onError);
    Log::Info(StringExtentions::Red("Config is not valid..."));
  });
  // What this throws comes back from the transport as a failure.
  const auto onConfig = WhileAlive(this, [this, onValidated](const Respond& respond) {
    AdoptFetchedConfig(respond);
    ValidateConfig(onValidated);
  });
  const auto onFailure = [onError](const Respond&) { onError(); };

  if (!Guarded("Asking for the application config",
               [&] { Services::social().GetAppConfig(onConfig, onFailure, ConfigRequest()); })) {
    onError();
  }
}

void Startup::SignInAndLogin(Callback onDone, Callback onError) {
  const auto onLoggedIn = WhileAlive(this, [this, onDone] {
    OnLoggedIn();
    onDone();
  });
  onGoogleLogin = [onLoggedIn, onError](const std::optional<std::string>&) {
    Services::social().RegisterAndLogin(onLoggedIn, onError);
  };
  if (WantsGamesSignIn(*GameManager::instance)) {
    GameManager::instance->googlePlay->Login(onGoogleLogin);
  } else {
    onGoogleLogin("");
  }
}

void Startup::OnLoggedIn() {
  SecureStore::SetText("banned", "false");
  const bool isAskedFor = std::exchange(SignedInProfile().data.console, false);
  SetConsole(enable_console || isAskedFor);
}

void Startup::GoOnline() {
  GameManager& game = *GameManager::instance;
  game.isOnline = true;
  NetworkListener::instance()->OnConnectionProven();
  UIManager::instance->SetOnline(true);
  if (Shop::instance) Shop::instance->GetOffers();
  game.profile->SetRoomPlayer();
  MatchMaking::instance->SwitchOnline();
  if (game.IsRejoinAvailable()) return;
  UIManager::instance->Switch(UIState::mainmenu);
  game.TellOfMatchLostWhileAway();
}

void Startup::RetryLater() {
  c_Wait2.Stop();
  c_Wait2 = MonoExtentions::Wait(this, kRetrySeconds, [this] {
    Log::Info(StringExtentions::Yellow("retry check/get Application Config..."));
    CheckApplicationConfig();
  });
}

void Startup::StartOffline() {
  Log::Info(StringExtentions::Yellow("Starting Offline"));
  GameManager::instance->Disconnect();
  LoadOfflineProfile();
  UIManager::instance->Switch(UIState::mainmenu);
  StopAllRoutines();
}

void Startup::InitOffline(Callback onError) {
  const auto goOn = [onError](bool isValid) {
    if (!isValid) return;
    LoadOfflineProfile();
    onError();
  };
  const bool succeeded = Guarded("Starting from the stored config", [&] {
    const std::string stored = SecureStore::Text(kStoredConfig);
    if (stored.empty()) return goOn(true);
    AdoptConfig(stored);
    ValidateConfig(goOn);
  });
  if (!succeeded) onError();
}

void Startup::ShowTip(int index) {
  c_tipWait.Stop();
  if (tips.empty()) return;
  const int next = (index + 1) % static_cast<int>(tips.size());
  ShowTipText(next);
  c_tipWait = MonoExtentions::Wait(this, tipTime, [this, next] { ShowTip(next); });
}

void Startup::ShowTipText(int index) {
  shownTip_ = index;
  const bool isFarsi = GameManager::instance->IsFarsi() && index < static_cast<int>(tips_fa.size());
  // A separator with a space on each side reads the same in either direction.
  UIManager::instance->tip->ShowChat(isFarsi ? "نکته — " + tips_fa[index] : "Tip: " + tips.at(index));
}

// The tip on show changes language with the page, without waiting for the next one.
void Startup::OnLocalize(Languege) {
  if (shownTip_ >= 0) ShowTipText(shownTip_);
}

void Startup::SetConsole(bool shown) {
  Log::SetEnabled(shown || Application::IsEditor());
  if (console) console->object().SetActive(shown);
}

}  // namespace lumen
