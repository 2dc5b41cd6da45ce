#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lumen {
class Database;
}

namespace lumen::server {

// Tells the room service whose token a hello carries. It reads the backend's accounts through a connection
// of its own, so that a hello never waits for the backend's requests. One thread at a time; the first use
// must come after the backend has opened its data folder.
class AccountCheck {
 public:
  explicit AccountCheck(std::filesystem::path dataFolder);
  ~AccountCheck();

  // The account's id ("client_id") when the token is one's; nothing for any other, or when the accounts
  // cannot be read.
  std::optional<std::string> UserOfToken(const std::string& token);

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<Database> database_;
};

}  // namespace lumen::server
