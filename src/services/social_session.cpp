#include "platform/core/log.h"
#include "platform/core/record.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "services/services.h"
#include "services/social_request.h"
#include "startup/popups.h"
#include "ui/ui_manager.h"

namespace lumen::Velora {
namespace {

bool AnnouncesBan(const Json& message) {
  const Json* banned = FindMember(message, "banned");
  return banned && ParseBool(JsonText(*banned)).value_or(false);
}

void RecordBan(const Json* clientId) {
  if (request::Stored("client_id_tmp").empty()) {
    if (!clientId) return;
    request::Store("client_id_tmp", JsonText(*clientId));
  }
  request::Store("banned", "true");
  if (clientId && UIManager::instance) UIManager::instance->banPopup->Show(JsonText(*clientId));
}

}  // namespace

std::string Social::ClientID() { return request::Stored("client_id"); }
void Social::SetClientID(const std::string& id) { request::Store("client_id", id); }

std::string Social::Token() { return request::Stored("token"); }
void Social::SetToken(const std::string& token) { request::Store("token", token); }

std::string Social::GoogleID() { return request::Stored("GoogleID"); }
void Social::SetGoogleID(const std::string& id) { request::Store("GoogleID", id); }

std::string Social::Market() {
  const Store* store = Services::setting().GetCurrentStore();
  return EnumName(store ? store->market : lumen::Market::none);
}

std::string Social::UniqueIdentifier() { return Application::DeviceId(); }

std::string Social::AppID() { return Application::Identifier(); }

void Social::HandleError(const Respond& respond) {
  const std::optional<Json> message = TryParseJson(respond.data.value_or(""));
  if (!message || !AnnouncesBan(*message)) return;
  Guarded("Showing the ban", [&] { RecordBan(FindMember(*message, "client_id")); });
}

}  // namespace lumen::Velora
