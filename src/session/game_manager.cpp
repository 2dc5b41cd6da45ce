#include "session/game_manager.h"

#include <locale.h>
#include <future>

#include "config/config.h"
#include "device/push_setup.h"
#include "match/room.h"
#include "match/view_ids.h"
#include "platform/core/assets.h"
#include "platform/host/application.h"
#include "platform/host/preferences.h"
#include "platform/rooms/view.h"
#include "servicelib/mono_extentions.h"
#include "services/network_listener.h"
#include "services/services.h"
#include "session/secure_store.h"

namespace lumen {
namespace {

constexpr int kProbeSeconds = 7;

std::shared_ptr<Config>& CachedConfig() {
  static std::shared_ptr<Config> config;
  return config;
}

std::shared_ptr<Config> ReadBundledConfig() {
  const std::string asset = Assets::ReadText("settings/GameConfig.json").value_or("{}");
  return std::make_shared<Config>(Config::FromJson(asset));
}

// Keeps the plain locale on this thread while it lives. The window's start sets the process's locale to the
// player's for a moment, where the decimal mark may not be '.', and the parser reads numbers in the current
// locale; a thread that reads meanwhile must not see that.
class PlainLocaleHere {
 public:
  PlainLocaleHere()
      : plain_(newlocale(LC_ALL_MASK, "C", nullptr)), before_(plain_ ? uselocale(plain_) : nullptr) {}
  ~PlainLocaleHere() {
    if (!plain_) return;
    uselocale(before_);
    freelocale(plain_);
  }
  PlainLocaleHere(const PlainLocaleHere&) = delete;
  PlainLocaleHere& operator=(const PlainLocaleHere&) = delete;

 private:
  locale_t plain_;
  locale_t before_;
};

std::shared_ptr<Config> ReadBundledConfigAside() {
  const PlainLocaleHere plain;
  return ReadBundledConfig();
}

// Touched on the main thread only; the reading itself runs on a thread of its own.
std::shared_future<std::shared_ptr<Config>>& BundledConfigAhead() {
  static std::shared_future<std::shared_ptr<Config>> reading;
  return reading;
}

// Passes the connectivity watcher's news to whichever manager is in the scene.
class ConnectionListener : public NetworkListener::IWebConnectionListener {
 public:
  void IsConnect(bool isConnect) override {
    if (GameManager::instance) GameManager::IsConnect(isConnect);
  }
};

// Nothing goes to the backend before the terms are accepted, not even a probe.
void WatchConnection() {
  NetworkListener::Register<ConnectionListener>();
  const Ref<NetworkListener> watcher = NetworkListener::instance();
  const auto probe = [watcher] {
    watcher->StartWebConnectionListener(kProbeSeconds, Services::setting().GetApiLink(RequestType::check));
  };
  if (GameManager::IsAcceptTerms()) return probe();
  MonoExtentions::Until(watcher, GameManager::IsAcceptTerms, probe);
}

}  // namespace

GameManager::GameManager()
    : profile(std::make_shared<Profile>()),
      room(std::make_shared<Room>()),
      lastIdleRoom(std::make_shared<Room>()) {}

void GameManager::ReadConfigAhead() {
  if (CachedConfig() || BundledConfigAhead().valid()) return;
  BundledConfigAhead() = std::async(std::launch::async, ReadBundledConfigAside).share();
}

Config& GameManager::Config() {
  std::shared_ptr<lumen::Config>& config = CachedConfig();
  if (!config) {
    auto ahead = std::exchange(BundledConfigAhead(), {});
    config = ahead.valid() ? ahead.get() : ReadBundledConfig();
  }
  return *config;
}

void GameManager::SetConfig(std::shared_ptr<lumen::Config> config) { CachedConfig() = std::move(config); }

void GameManager::OnCreate() {
  instance = this;

  view = rooms::View::Add(*this, kGameManagerView);
  view->Register("InvitedToClub", this, &GameManager::InvitedToClub,
                 [this](const rooms::Player& sender) { return IsOpponent(sender); });
  RegisterRemoteCalls();

  PushSetup::OnToken.Add(this, &GameManager::OnFCMTokenReceived);
  PushSetup::OnMessage.Add(this, &GameManager::OnFCMMessageRecevive);
  WatchConnection();
  if (Application::IsEditor()) isOpeningExternalView = true;
}

void GameManager::OnStart() {
  options.SetOptions();
  RequestOnlineData();
}

bool GameManager::IsFirstLaunch() {
  const bool isFirst = Preferences::GetInt("IsFirstLaunch") == 0;
  Preferences::SetInt("IsFirstLaunch", 1);
  return isFirst;
}

bool GameManager::IsAcceptTerms() { return SecureStore::Flag("IsAcceptTerms"); }

void GameManager::SetIsAcceptTerms(bool accepted) { SecureStore::SetFlag("IsAcceptTerms", accepted); }

bool GameManager::SaveInProgress() { return SecureStore::Flag("SaveInProgress"); }

void GameManager::SetSaveInProgress(bool inProgress) { SecureStore::SetFlag("SaveInProgress", inProgress); }

}  // namespace lumen
