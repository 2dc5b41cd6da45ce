/*
 * Answers who owns a token and who is banned, keeping between calls what it needed for that. The
 * token lookup opens its connection on first use and holds it until a query fails. The ban list is
 * kept with a stamp of the settings file and rebuilt when the stamp differs. Read failures are
 * logged instead of passed on: the lookup then finds nobody, and the ban list stays as it was.
 */
#include "server/backend/account_check.h"

#include <sys/stat.h>

#include "platform/core/assets.h"
#include "platform/core/database.h"
#include "platform/core/log.h"
#include "server/backend/call.h"

namespace lumen::server {
namespace {

std::filesystem::path SettingsFile(const std::filesystem::path& dataFolder) {
  return dataFolder / "settings.json";
}

}  // namespace

AccountCheck::AccountCheck(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)), shippedSettings_(Assets::ReadSettings("Backend")) {}

AccountCheck::~AccountCheck() = default;

std::optional<std::string> AccountCheck::UserOfToken(const std::string& token) {
  if (token.empty()) return std::nullopt;
  try {
    if (!database_) {
      database_ = std::make_unique<Database>(dataFolder_ / "backend.db", Database::Durability::process);
    }
    const auto account = database_->First("SELECT id FROM accounts WHERE token_hash = ?", HashToken(token));
    if (account) return account->Text(0);
  } catch (const std::exception& failure) {
    Log::Error(std::string("the room service cannot read the accounts: ") + failure.what());
    // Dropping the connection makes the next call open a fresh one, so a passing failure does not
    // last.
    database_.reset();
  }
  return std::nullopt;
}

const std::set<std::string>& AccountCheck::BannedPlayers() {
  struct stat file {};
  const bool exists = stat(SettingsFile(dataFolder_).c_str(), &file) == 0;
  const FileStamp stamp =
      exists ? FileStamp(true, file.st_ino, file.st_size, file.st_mtim.tv_sec, file.st_mtim.tv_nsec)
             : FileStamp();
  // settingsRead_ starts without a value, so the first call reads the settings even if the file is
  // absent, a state that has a stamp of its own.
  if (settingsRead_ == stamp) return banned_;
  try {
    banned_ = server::BannedPlayers(CurrentSettings(shippedSettings_, dataFolder_));
    settingsRead_ = stamp;
  } catch (const std::exception& failure) {
    // Said once for each version of the file.
    if (std::exchange(settingsRead_, stamp) != stamp) {
      Log::Error(std::string("the room service cannot read the backend's settings: ") + failure.what());
    }
  }
  return banned_;
}

}  // namespace lumen::server
