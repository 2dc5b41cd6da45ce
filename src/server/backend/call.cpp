/*
 * Gives request handlers their shared groundwork: reading members of the body, finding the account
 * behind a token, choosing a handler by action, and laying the data folder's settings over the
 * shipped ones.
 */
#include "server/backend/call.h"

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/text.h"

namespace lumen::server {

const Json& Call::Object(std::string_view key) const {
  const Json& object = Member(body, key);
  if (!object.is_object()) throw Refusal(kBadRequest, std::string(key) + " is not an object");
  return object;
}

// Only unreadable text becomes 0; a missing member still refuses the request, through Text.
int64_t Call::Id(std::string_view key) const { return ParseNumber<int64_t>(Text(key)).value_or(0); }

AccountId Call::Caller() const {
  // The table holds hashes, so the token is hashed the same way before the lookup.
  const auto account =
      database.First("SELECT id FROM accounts WHERE token_hash = ?", HashToken(Text("token")));
  if (!account) throw Refusal(kUnauthorized, "register_required");
  // Bans are compared as text, the form in which BannedPlayers collects the ids.
  if (BannedPlayers(settings).contains(account->Text(0))) {
    throw Refusal(kForbidden, CompactJson({{"banned", true}, {"client_id", account->Text(0)}}));
  }
  return account->Integer(0);
}

Json RunAction(Call& call, std::initializer_list<NamedHandler> actions) {
  const std::string action = call.Text("action");
  for (const auto& [name, handler] : actions) {
    if (name == action) return handler(call);
  }
  throw Refusal(kBadRequest, "unknown action");
}

std::string HashToken(std::string_view token) { return HexEncode(Sha256(token)); }

Json CurrentSettings(const Json& shipped, const std::filesystem::path& dataFolder) {
  Json settings = shipped;
  const std::filesystem::path file = dataFolder / "settings.json";
  if (const auto text = ReadFile(file)) {
    const auto changes = TryParseJson(*text);
    if (!changes) throw std::runtime_error(file.string() + " is not JSON");
    // A merge patch replaces arrays whole and removes members set to null, so a "bannedPlayers"
    // list in the file takes the place of the shipped one instead of adding to it.
    settings.merge_patch(*changes);
  }
  return settings;
}

std::set<std::string> BannedPlayers(const Json& settings) {
  std::set<std::string> banned;
  for (const Json& account : Member(settings, "bannedPlayers")) banned.insert(JsonText(account));
  return banned;
}

}  // namespace lumen::server
