/*
 * Keeps the player's identifiers in the secure store alone: getters read it anew and setters write
 * straight through, so no copy here can go stale. The market comes from the current store, the
 * device and app ids from the host. An error reply is parsed and checked for a ban, which is then
 * recorded and shown.
 */
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "services/services.h"
#include "session/secure_store.h"
#include "startup/popups.h"
#include "ui/ui_manager.h"

namespace lumen::Velora {
namespace {

bool AnnouncesBan(const Json& message) {
  const Json* banned = FindMember(message, "banned");
  // Text that does not parse as a boolean counts as no ban.
  return banned && ParseBool(JsonText(*banned)).value_or(false);
}

void RecordBan(const Json* clientId) {
  // The first id recorded stays: a later ban leaves it alone, though the popup shows the id of the
  // latest reply.
  if (SecureStore::Text("client_id_tmp").empty()) {
    if (!clientId) return;
    SecureStore::SetText("client_id_tmp", JsonText(*clientId));
  }
  SecureStore::SetText("banned", "true");
  if (clientId && UIManager::instance) UIManager::instance->banPopup->Show(JsonText(*clientId));
}

}  // namespace

std::string Social::ClientID() { return SecureStore::Text("client_id"); }
void Social::SetClientID(const std::string& id) { SecureStore::SetText("client_id", id); }

std::string Social::Token() { return SecureStore::Text("token"); }
void Social::SetToken(const std::string& token) { SecureStore::SetText("token", token); }

std::string Social::GoogleID() { return SecureStore::Text("GoogleID"); }
void Social::SetGoogleID(const std::string& id) { SecureStore::SetText("GoogleID", id); }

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
