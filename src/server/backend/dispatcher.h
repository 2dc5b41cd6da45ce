#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "server/backend/call.h"

namespace lumen::server {

// The backend without its sockets: decrypts a request, answers it in one transaction and encrypts the reply.
// Safe from any thread; requests take turns.
class Dispatcher {
 public:
  struct Reply {
    int status;
    std::string body;
  };

  explicit Dispatcher(BackendOptions options);

  // The most bytes that a request of this link may carry; links that nobody knows get the least.
  static size_t LargestBody(std::string_view link);

  // `link` is the first segment of the request's path.
  Reply Answer(std::string_view link, std::string_view cipherText, std::string host);
  Reply Failure(int status, std::string_view text) const;

  // Push polls. A poll names its device's push token; these find its player and take what waits for them.
  std::optional<AccountId> PushReceiver(std::string_view pushToken);
  bool HasPushes(AccountId player);
  // The JSON list of the player's waiting pushes, which are then gone.
  std::string TakePushes(AccountId player);
  // Called, on the thread of the request, with the players who have new pushes once they are stored.
  void OnPushes(std::function<void(const std::vector<AccountId>&)> listener) {
    onPushes_ = std::move(listener);
  }

 private:
  struct Scanned {
    std::string text;
    std::string token;
  };
  // The request's text and its "token", once the text is known to keep within the bounds.
  Scanned Decrypt(std::string_view cipherText) const;
  void Announce(const std::vector<AccountId>& players);
  void RequireKnownToken(const std::string& token);
  Reply Record(int status, std::string_view data, std::string_view token) const;
  Json CurrentSettings() const;
  int64_t Now() const;

  const BackendOptions options_;
  const Json shippedSettings_;
  const std::string key_;
  std::function<void(const std::vector<AccountId>&)> onPushes_;

  std::mutex mutex_;
  Database database_;
  std::mutex knownMutex_;
  std::unordered_set<std::string> knownTokens_;
  // The players with pushes in the database, so that a poll reads it only when there is something to take.
  std::mutex pendingMutex_;
  std::set<AccountId> pending_;
};

}  // namespace lumen::server
