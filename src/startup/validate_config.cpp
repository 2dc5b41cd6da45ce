#include <map>
#include <stdexcept>
#include <string_view>

#include "config/config.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "startup/startup.h"
#include "startup/version_check.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

BuildInfo ThisBuild() {
  const Store* store = Services::setting().GetCurrentStore();
  if (!store) throw std::runtime_error("The backend settings have no store for this build");
  return {.device = Application::Kind(), .version = Application::Version(), .market = store->market};
}

const std::string& Localized(const std::string& english, const std::string& persian) {
  return GameManager::instance->IsFarsi() ? persian : english;
}

UIPopupManager& Popups() { return *UIManager::instance->popup; }

// The captions of the popups' buttons, in the player's language.
std::string Caption(std::string_view english) {
  static const std::map<std::string_view, std::string> kPersian = {{"Exit", "خروج"},
                                                                   {"Update", "به‌روزرسانی"},
                                                                   {"Cancel", "انصراف"},
                                                                   {"OK", "باشه"},
                                                                   {"Lets Go", "برویم"}};
  return GameManager::instance->IsFarsi() ? kPersian.at(english) : std::string(english);
}

}  // namespace

void Startup::ValidateConfig(std::function<void(bool)> result) {
  const std::shared_ptr<const AppConfig> config = GameManager::Config().serverConfig;
  const Data& data = config->data;
  const ConfigVerdict verdict = JudgeBuild(*config, ThisBuild());
  const auto openStore = [link = verdict.storeLink] { Application::OpenUrl(link); };
  const auto goOn = [result] { result(true); };
  const auto openStoreAndGoOn = [openStore, goOn] {
    openStore();
    goOn();
  };

  switch (verdict.kind) {
    case ConfigVerdict::Kind::closed:
      Popups().ShowUpdateForcePopup(Localized(data.inactive_notice, data.inactive_notice_fa),
                                    Application::Quit, Caption("Exit"));
      return result(false);
    case ConfigVerdict::Kind::mustUpdate:
      // The player may finish the match first; the next check forces the update.
      if (GameManager::instance->IsRejoinAvailable()) return goOn();
      return Popups().ShowUpdateForcePopup(Localized(data.force_update_notice, data.force_update_notice_fa),
                                           openStore, Caption("Update"));
    case ConfigVerdict::Kind::mayUpdate:
      return Popups().ShowUpdatePopup(Localized(config->changes, config->changes_fa), openStore, goOn,
                                      Caption("Update"), Caption("Cancel"));
    case ConfigVerdict::Kind::notice:
      return Popups().ShowUpdatePopup(Localized(data.ads_notice, data.ads_notice_fa), goOn, openStoreAndGoOn,
                                      Caption("OK"), Caption("Lets Go"));
    case ConfigVerdict::Kind::open:
      return goOn();
  }
}

}  // namespace lumen
