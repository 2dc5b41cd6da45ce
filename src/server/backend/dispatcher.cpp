#include "server/backend/dispatcher.h"

#include <time.h>

#include <cmath>

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "server/address_group.h"
#include "server/backend/accounts.h"
#include "server/backend/boards.h"
#include "server/backend/catalogue.h"
#include "server/backend/challenges.h"
#include "server/backend/clubs.h"
#include "server/backend/pushes.h"
#include "server/backend/schema.h"

namespace lumen::server {
namespace {

// A saved profile carries the player's whole game; every other request is a few small members.
constexpr size_t kLargestProfile = 512 << 10;
constexpr size_t kLargestRequest = 64 << 10;
// Bounds on what a request's JSON may build, so that a small body cannot grow into a large tree.
constexpr int kMostValues = 20'000;
constexpr int kDeepest = 32;

// Whether a request writes to the database. Reads run side by side; writes take turns.
enum class Access {
  writes,
  reads,
  // Writes when the body carries "data", as a save does, and otherwise reads.
  writesData,
};

struct Link {
  std::string_view name;
  Handler handler;
  // Whether the request acts for a player, and so must carry a token that the backend issued.
  bool needsToken = true;
  size_t largestBody = kLargestRequest;
  Access access = Access::writes;
};

constexpr Link kLinks[] = {
    {"sync", GetAppConfig, false, kLargestRequest, Access::reads},
    {"serverTime", GetServerTime, false, kLargestRequest, Access::reads},
    {"get_servers_info", GetPlayerCounts, false, kLargestRequest, Access::reads},
    {"register", Register, false},
    {"login", Login, true, kLargestRequest, Access::reads},
    {"profile", GetOrSaveProfile, true, kLargestProfile, Access::writesData},
    {"getMyProfile", GetMyProfile, true, kLargestRequest, Access::reads},
    {"updateHistory", AddHistory},
    {"report", ReportPlayer},
    {"varifyMatch", VerifyMatch},
    {"getOffers", GetOffers, true, kLargestRequest, Access::reads},
    {"getCueTexture", GetCueTexture, true, kLargestRequest, Access::reads},
    {"collectReward", CollectRewards},
    {"leaderboard", GetPlayerBoard},
    {"getGroupLeaderboard", GetClubBoard},
    {"groupAction", RunClubAction},
    {"challenge", RunChallengeAction},
    {"fcm_token", SetPushToken},
    {"notification_to", NotifyPlayer},
};

const Link* FindLink(std::string_view name) {
  for (const Link& link : kLinks) {
    if (link.name == name) return &link;
  }
  return nullptr;
}

// Reads a request's text once without building it: refuses one that is not an object, nests too deep or holds
// too many values, and finds its "token".
class RequestScan {
 public:
  using Number = Json::number_integer_t;
  using Unsigned = Json::number_unsigned_t;
  using Float = Json::number_float_t;

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(Number) { return Value(); }
  bool number_unsigned(Unsigned) { return Value(); }
  bool number_float(Float, const std::string&) { return Value(); }
  bool binary(Json::binary_t&) { return Value(); }
  bool string(std::string& text) {
    if (depth_ == 1 && isTokenNext_) {
      token = text;
      if (onToken) onToken(token);
    }
    return Value();
  }
  bool start_object(size_t) { return Open(); }
  bool key(std::string& name) {
    isTokenNext_ = depth_ == 1 && name == "token";
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(size_t) {
    if (depth_ == 0) throw Refusal(kBadRequest, "unreadable request");
    return Open();
  }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
    throw Refusal(kBadRequest, "unreadable request");
  }

  std::string token;
  // Called as soon as the token has been read, so that a refusal need not wait for the rest of the text.
  std::function<void(const std::string&)> onToken;

 private:
  bool Value() {
    if (depth_ == 0) throw Refusal(kBadRequest, "unreadable request");
    Count();
    return true;
  }
  bool Open() {
    if (++depth_ > kDeepest) throw Refusal(kBadRequest, "nested too deep");
    Count();
    return true;
  }
  void Count() {
    if (++values_ > kMostValues) throw Refusal(kTooLarge, "too many values");
    isTokenNext_ = false;
  }
  bool Close() {
    --depth_;
    return true;
  }

  int depth_ = 0;
  int values_ = 0;
  bool isTokenNext_ = false;
};

std::filesystem::path DatabaseFile(const std::filesystem::path& folder) { return folder / "backend.db"; }

Database OpenDatabase(const std::filesystem::path& folder) {
  try {
    std::filesystem::create_directories(folder);
    Database database(DatabaseFile(folder), Database::Durability::process);
    database.RunScript(kSchema);
    return database;
  } catch (const std::exception& failure) {
    throw std::runtime_error(
        fmt::format("cannot use the data folder {}: {}", folder.string(), failure.what()));
  }
}

bool Writes(const Link& link, const Json& body) {
  switch (link.access) {
    case Access::reads:
      return false;
    case Access::writesData:
      return FindMember(body, "data") != nullptr;
    case Access::writes:
      break;
  }
  return true;
}

// The processor time of this thread, which a request's work costs and its waiting does not.
Allowances::Clock::duration ThreadWork() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return std::chrono::duration_cast<Allowances::Clock::duration>(std::chrono::seconds(used.tv_sec) +
                                                                 std::chrono::nanoseconds(used.tv_nsec));
}

// A refusal for a sender whose allowance is spent, with the seconds until it comes back.
struct TooMany {
  int seconds;
};

int WholeSeconds(Allowances::Clock::duration wait) {
  if (wait <= Allowances::Clock::duration::zero()) return 0;
  return static_cast<int>(std::ceil(std::chrono::duration<double>(wait).count()));
}

// A game asks a few things at once, as it starts; eight leave it room.
constexpr int kMostWaitingPerAccount = 8;
constexpr size_t kMostRememberedSenders = 100'000;
constexpr auto kForgetInterval = std::chrono::seconds(10);

}  // namespace

Readers::Lease Readers::Borrow() {
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<Database> database = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(database));
    }
  }
  auto database = std::make_unique<Database>(file_, Database::Durability::process);
  // A request that was thought to read and writes fails loudly rather than racing the writer.
  database->RunScript("PRAGMA query_only = ON");
  return Lease(*this, std::move(database));
}

void Readers::GiveBack(std::unique_ptr<Database> database) {
  if (!database) return;
  const std::lock_guard lock(mutex_);
  idle_.push_back(std::move(database));
}

Turns::Turn::Turn(Turns& turns, const std::string& key) : turns_(turns) {
  {
    const std::lock_guard lock(turns_.mutex_);
    // Each waiting request holds a worker, so an account has only a few at a time.
    if (const auto known = turns_.entries_.find(key);
        known != turns_.entries_.end() && known->second.second >= kMostWaitingPerAccount) {
      throw TooMany(1);
    }
    entry_ = turns_.entries_.try_emplace(key).first;
    ++entry_->second.second;
  }
  entry_->second.first.lock();
}

Turns::Turn::~Turn() {
  entry_->second.first.unlock();
  const std::lock_guard lock(turns_.mutex_);
  if (--entry_->second.second == 0) turns_.entries_.erase(entry_);
}

Allowances::Balance& Allowances::Refilled(const std::string& sender, Clock::time_point now) {
  const auto [found, isNew] = balances_.try_emplace(sender, Balance{allowance_.most, now});
  Balance& balance = found->second;
  const double passed = std::chrono::duration<double>(now - balance.updated).count();
  if (passed > 0) {
    balance.left = std::min(allowance_.most, balance.left + passed * allowance_.perSecond);
    balance.updated = now;
  }
  return balance;
}

Allowances::Clock::duration Allowances::Wait(const std::string& sender, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  if (!balances_.contains(sender)) return {};
  const Balance& balance = Refilled(sender, now);
  if (balance.left >= 0) return {};
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(-balance.left / allowance_.perSecond));
}

void Allowances::Charge(const std::string& sender, double amount, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  Refilled(sender, now).left -= amount;
  if (balances_.size() > kMostRememberedSenders || now - lastForgot_ > kForgetInterval) Forget(now);
}

void Allowances::Forget(Clock::time_point now) {
  lastForgot_ = now;
  std::erase_if(balances_, [&](auto& entry) {
    const double passed = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.left + passed * allowance_.perSecond >= allowance_.most;
  });
}

Dispatcher::Dispatcher(BackendOptions options)
    : options_(std::move(options)),
      shippedSettings_(Assets::ReadSettings("Backend")),
      key_(ReadMember<std::string>(CurrentSettings(), "cryptKey")),
      writer_(OpenDatabase(options_.dataFolder)),
      readers_(DatabaseFile(options_.dataFolder)),
      accountWork_(options_.accountWork),
      addressWork_(options_.addressWork),
      registrations_(options_.registrations) {
  for (const auto& row : writer_.Run("SELECT DISTINCT account FROM pushes")) pending_.insert(row.Integer(0));
}

size_t Dispatcher::LargestBody(std::string_view link) {
  const Link* found = FindLink(link);
  return found ? found->largestBody : kLargestRequest;
}

bool Dispatcher::MayWrite(std::string_view link) {
  const Link* found = FindLink(link);
  return found && found->access != Access::reads;
}

Json Dispatcher::CurrentSettings() const {
  return server::CurrentSettings(shippedSettings_, options_.dataFolder);
}

int64_t Dispatcher::Now() const { return options_.now ? options_.now() : std::time(nullptr); }

// The scan runs first, so that a request's JSON is built only once its bounds and its token hold.
Dispatcher::Scanned Dispatcher::Decrypt(std::string_view cipherText,
                                        const std::function<void(const std::string&)>& onToken) const {
  std::string text;
  try {
    text = AesDecrypt(cipherText, key_);
  } catch (const std::exception&) {
    throw Refusal(kBadRequest, "unreadable request");
  }
  text.erase(text.find_last_not_of('\0') + 1);
  RequestScan scan;
  scan.onToken = onToken;
  Json::sax_parse(text.data(), text.data() + text.size(), &scan);
  return {std::move(text), std::move(scan.token)};
}

// A token, once issued, names its account for good, so the tokens found once need not wait for the database.
std::string Dispatcher::RequireKnownToken(const std::string& token) {
  if (token.empty()) throw Refusal(kUnauthorized, "register_required");
  std::string hash = HashToken(token);
  {
    const std::lock_guard lock(knownMutex_);
    if (knownTokens_.contains(hash)) return hash;
  }
  if (!(*readers_.Borrow()).First("SELECT 1 FROM accounts WHERE token_hash = ?", hash)) {
    throw Refusal(kUnauthorized, "register_required");
  }
  const std::lock_guard lock(knownMutex_);
  knownTokens_.insert(hash);
  return hash;
}

void Dispatcher::RequireAllowance(Allowances& allowances, const std::string& sender) {
  if (const int seconds = WholeSeconds(allowances.Wait(sender, Allowances::Clock::now())); seconds > 0)
    throw TooMany(seconds);
}

int Dispatcher::SecondsUntilAllowed(const std::string& address, std::string_view link) {
  const std::string sender = AddressGroup(address);
  const Allowances::Clock::time_point now = Allowances::Clock::now();
  const Allowances::Clock::duration work = addressWork_.Wait(sender, now);
  const Link* found = FindLink(link);
  if (!found || found->handler != Register) return WholeSeconds(work);
  return WholeSeconds(std::max(work, registrations_.Wait(sender, now)));
}

Dispatcher::Reply Dispatcher::Record(int status, std::string_view data, std::string_view token) const {
  const Json record = {{"data", data},
                       {"redirect_uri", ""},
                       {"response_type", std::to_string(status)},
                       {"scope", ""},
                       {"token", token}};
  return {status, AesEncrypt(CompactJson(record), key_)};
}

Dispatcher::Reply Dispatcher::Failure(int status, std::string_view text) const {
  return Record(status, text, "");
}

// The sender pays: the work of each request, refused or not, is charged to its address and, once its token
// is known, to its account, and a sender whose allowance is spent is refused before anything is read.
Dispatcher::Reply Dispatcher::Answer(std::string_view link, std::string_view cipherText, std::string host,
                                     const std::string& address) {
  const std::string sender = AddressGroup(address);
  const Allowances::Clock::duration startWork = ThreadWork();
  std::string account;
  const auto charge = [&] {
    const Allowances::Clock::time_point now = Allowances::Clock::now();
    const double work = std::chrono::duration<double>(ThreadWork() - startWork).count();
    addressWork_.Charge(sender, work, now);
    if (!account.empty()) accountWork_.Charge(account, work, now);
  };
  try {
    RequireAllowance(addressWork_, sender);
    const Link* found = FindLink(link);
    if (!found) throw Refusal(kNotFound, "unknown link");
    if (cipherText.size() > found->largestBody) throw Refusal(kTooLarge, "unreadable or oversized request");
    // An account that has spent its allowance is refused as soon as its token is read; any other refusal
    // waits for the whole text to be scanned.
    const std::function<void(const std::string&)> refuseSpent = [&](const std::string& token) {
      try {
        account = RequireKnownToken(token);
      } catch (const Refusal&) {
        account.clear();
        return;
      }
      RequireAllowance(accountWork_, account);
    };
    // A new account is counted as its registration begins, so that many sent at once cannot all pass before
    // the first of them is counted, and a refused one costs no decryption.
    const bool isRegistration = found->handler == Register;
    if (isRegistration) {
      RequireAllowance(registrations_, sender);
      registrations_.Charge(sender, 1, Allowances::Clock::now());
    }
    const Scanned scanned = Decrypt(cipherText, found->needsToken ? refuseSpent : nullptr);
    std::optional<Turns::Turn> turn;
    if (found->needsToken) {
      account = RequireKnownToken(scanned.token);
      RequireAllowance(accountWork_, account);
      turn.emplace(accountTurns_, account);
    }
    const Json body = ParseJson(scanned.text);
    Reply reply = Serve(found->handler, Writes(*found, body), body, std::move(host));
    turn.reset();
    charge();
    return reply;
  } catch (const TooMany& refusal) {
    charge();
    Reply reply = Failure(kTooMany, "too many requests");
    reply.retryAfter = refusal.seconds;
    return reply;
  } catch (const Refusal& refusal) {
    charge();
    return Failure(refusal.status, refusal.what());
  } catch (const JsonError& malformed) {
    charge();
    return Failure(kBadRequest, malformed.what());
  } catch (...) {
    charge();
    Log::CurrentException("The backend failed a request");
    return Failure(kServerFailure, "server failure");
  }
}

Dispatcher::Reply Dispatcher::Serve(Handler handler, bool writes, const Json& body, std::string host) {
  const Json settings = CurrentSettings();
  std::vector<AccountId> pushed;
  Json payload;
  std::string issuedToken;
  const auto run = [&](Database& database, auto transaction) {
    Call call{body, database, settings, options_, std::move(host), Now()};
    (database.*transaction)([&] { payload = handler(call); });
    pushed = std::move(call.pushedTo);
    issuedToken = std::move(call.issuedToken);
  };
  if (writes) {
    const std::lock_guard lock(writerMutex_);
    run(writer_, &Database::Transaction);
  } else {
    const Readers::Lease reader = readers_.Borrow();
    run(*reader, &Database::ReadTransaction);
  }
  if (!pushed.empty()) Announce(pushed);
  return Record(kOk, JsonText(payload), issuedToken);
}

void Dispatcher::Announce(const std::vector<AccountId>& players) {
  {
    const std::lock_guard lock(pendingMutex_);
    pending_.insert(players.begin(), players.end());
  }
  if (onPushes_) onPushes_(players);
}

std::optional<AccountId> Dispatcher::PushReceiver(std::string_view pushToken) {
  return FindPushReceiver(*readers_.Borrow(), pushToken);
}

bool Dispatcher::HasPushes(AccountId player) {
  const std::lock_guard lock(pendingMutex_);
  return pending_.contains(player);
}

std::string Dispatcher::TakePushes(AccountId player) {
  Json pushes;
  {
    const std::lock_guard lock(writerMutex_);
    pushes = server::TakePushes(writer_, player, Now());
    const std::lock_guard pendingLock(pendingMutex_);
    pending_.erase(player);
  }
  return CompactJson(pushes);
}

}  // namespace lumen::server
