#include "startup/popups.h"

#include "platform/host/application.h"
#include "platform/widgets/label.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "startup/startup.h"

namespace lumen {
namespace {

std::string VotePage() {
  const Store* store = Services::setting().GetCurrentStore();
  return store ? store->votePage : "";
}

}  // namespace

void UIPrivacyPolicyPopup::Show() { object().SetActive(true); }

void UIPrivacyPolicyPopup::Close() { object().SetActive(false); }

void UIPrivacyPolicyPopup::Accept() {
  GameManager::SetIsAcceptTerms(true);
  Startup::instance->CheckApplicationConfig();
  Close();
}

void UIPrivacyPolicyPopup::OpenPrivacypolicyLink() { Application::OpenUrl(privacypolicyUrl); }

void UIPrivacyPolicyPopup::Quit() { Application::Quit(); }

void UIBanPopup::Show(const std::string& id, const std::string& notice) {
  idLbl->SetText("id: " + id);
  if (!notice.empty()) noticeLbl->SetText(notice);
  object().SetActive(true);
}

void RatePopup::Show() {
  if (!VotePage().empty()) object().SetActive(true);
}

void RatePopup::OpenRatePage() {
  Close();
  Application::OpenUrl(VotePage());
}

void RatePopup::Close() { object().SetActive(false); }

}  // namespace lumen
