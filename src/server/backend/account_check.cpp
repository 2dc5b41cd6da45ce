#include "server/backend/account_check.h"

#include "platform/core/database.h"
#include "platform/core/log.h"
#include "server/backend/call.h"

namespace lumen::server {

AccountCheck::AccountCheck(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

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
    database_.reset();
  }
  return std::nullopt;
}

}  // namespace lumen::server
