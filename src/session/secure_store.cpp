/*
 * Stores texts under a name through PlayerData, with the one cryptKey from the settings for both
 * directions. A missing text reads as empty.
 */
#include "session/secure_store.h"

#include "platform/core/text.h"
#include "servicelib/player_data.h"
#include "services/services.h"

namespace lumen::SecureStore {

std::string Text(std::string_view key) {
  return PlayerData::Load(key, Services::setting().cryptKey).value_or("");
}

void SetText(std::string_view key, std::string_view text) {
  PlayerData::Save(key, text, Services::setting().cryptKey);
}

// Missing or unparsable text counts as false.
bool Flag(std::string_view key) { return ParseBool(Text(key)).value_or(false); }

void SetFlag(std::string_view key, bool flag) { SetText(key, BoolText(flag)); }

}  // namespace lumen::SecureStore
