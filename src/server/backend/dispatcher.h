#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/backend/call.h"

namespace lumen::server {

// Connections to the backend's database that only read, one for each thread that reads at a moment. SQLite
// in WAL mode lets them read side by side while one writer commits.
class Readers {
 public:
  explicit Readers(std::filesystem::path file) : file_(std::move(file)) {}

  class Lease {
   public:
    Lease(Readers& readers, std::unique_ptr<Database> database)
        : readers_(readers), database_(std::move(database)) {}
    ~Lease() { readers_.GiveBack(std::move(database_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& operator*() const { return *database_; }

   private:
    Readers& readers_;
    std::unique_ptr<Database> database_;
  };

  Lease Borrow();

 private:
  void GiveBack(std::unique_ptr<Database> database);

  const std::filesystem::path file_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Database>> idle_;
};

// Lets the requests that share a key take turns, while requests of other keys go on beside them.
class Turns {
 public:
  // Waits, while it is made, until no other request of the key holds its turn.
  class Turn {
   public:
    Turn(Turns& turns, const std::string& key);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    Turns& turns_;
    std::map<std::string, std::pair<std::mutex, int>>::iterator entry_;
  };

 private:
  std::mutex mutex_;
  // Each key's lock and how many requests hold or wait for it; a key that nobody waits for is removed.
  std::map<std::string, std::pair<std::mutex, int>> entries_;
};

// What each sender may take, as work on the processor or as new accounts: it is refilled as time passes, and
// a sender who has spent it is refused until some comes back. So whoever asks for costly answers pays for
// them with waiting.
class Allowances {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Allowances(Allowance allowance) : allowance_(allowance) {}

  // How long `sender` must wait before it may ask again; zero when it may ask now.
  Clock::duration Wait(const std::string& sender, Clock::time_point now);
  void Charge(const std::string& sender, double amount, Clock::time_point now);

 private:
  struct Balance {
    double left;
    Clock::time_point updated;
  };
  Balance& Refilled(const std::string& sender, Clock::time_point now);
  // Senders whose allowance is whole again are forgotten, so that many senders cannot fill the table.
  void Forget(Clock::time_point now);

  const Allowance allowance_;
  std::mutex mutex_;
  std::unordered_map<std::string, Balance> balances_;
  Clock::time_point lastForgot_{};
};

// The backend without its sockets: decrypts a request, answers it in one transaction and encrypts the reply.
// Safe from any thread. Requests of one account take turns, and only writes wait for each other: reads run
// side by side on connections of their own, and the JSON and the cipher of a reply are made outside any lock.
class Dispatcher {
 public:
  struct Reply {
    int status;
    std::string body;
    // For 429: whole seconds until the sender may ask again.
    int retryAfter = 0;
  };

  explicit Dispatcher(BackendOptions options);

  // The most bytes that a request of this link may carry; links that nobody knows get the least.
  static size_t LargestBody(std::string_view link);
  // Whether a request of this link may write to the database; one that nobody knows does not.
  static bool MayWrite(std::string_view link);

  // `link` is the first segment of the request's path; `address` the one that the request came from, whose
  // limits are those of its `AddressGroup`.
  Reply Answer(std::string_view link, std::string_view cipherText, std::string host,
               const std::string& address = {});
  Reply Failure(int status, std::string_view text) const;
  // Whole seconds until the address may ask this link again, when it has spent its work, or its new
  // accounts for a registration; zero when it may ask now.
  int SecondsUntilAllowed(const std::string& address, std::string_view link = {});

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
  // The request's text and its "token", once the text is known to keep within the bounds. `onToken` may
  // refuse the request as soon as its token has been read.
  Scanned Decrypt(std::string_view cipherText, const std::function<void(const std::string&)>& onToken) const;
  void Announce(const std::vector<AccountId>& players);
  // The hash of the token, once it is known to name an account.
  std::string RequireKnownToken(const std::string& token);
  // Refuses with 429 a sender who has spent their allowance.
  void RequireAllowance(Allowances& allowances, const std::string& sender);
  // Runs the handler in a transaction: one that writes waits for the other writers, one that reads does not.
  Reply Serve(Handler handler, bool writes, const Json& body, std::string host);
  Reply Record(int status, std::string_view data, std::string_view token) const;
  Json CurrentSettings() const;
  int64_t Now() const;

  const BackendOptions options_;
  const Json shippedSettings_;
  const std::string key_;
  std::function<void(const std::vector<AccountId>&)> onPushes_;

  // SQLite commits one writer at a time; writers wait for each other here rather than in its busy loop.
  std::mutex writerMutex_;
  Database writer_;
  Readers readers_;
  Turns accountTurns_;
  Allowances accountWork_;
  Allowances addressWork_;
  Allowances registrations_;
  std::mutex knownMutex_;
  std::unordered_set<std::string> knownTokens_;
  // The players with pushes in the database, so that a poll reads it only when there is something to take.
  std::mutex pendingMutex_;
  std::set<AccountId> pending_;
};

}  // namespace lumen::server
