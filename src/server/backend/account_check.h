#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/json.h"

namespace lumen {
class Database;
}

namespace lumen::server {

// Tells the room service whose token a hello carries, and whom the backend's settings ban. It reads the
// backend's accounts through a connection of its own, so that a hello never waits for the backend's
// requests. One thread at a time; the first use must come after the backend has opened its data folder.
class AccountCheck {
 public:
  explicit AccountCheck(std::filesystem::path dataFolder);
  ~AccountCheck();

  // The account's id ("client_id") when the token is one's; nothing for any other, or when the accounts
  // cannot be read.
  std::optional<std::string> UserOfToken(const std::string& token);

  // The accounts that the backend refuses, from the same settings that it reads at each request. The
  // settings are read again whenever their file has changed; while it cannot be read, the last list holds.
  const std::set<std::string>& BannedPlayers();

 private:
  // What tells one version of the settings' file from the next: its identity, size and time of writing.
  using FileStamp = std::tuple<bool, std::uint64_t, std::int64_t, std::int64_t, std::int64_t>;

  std::filesystem::path dataFolder_;
  std::unique_ptr<Database> database_;
  const Json shippedSettings_;
  std::optional<FileStamp> settingsRead_;
  std::set<std::string> banned_;
};

}  // namespace lumen::server
