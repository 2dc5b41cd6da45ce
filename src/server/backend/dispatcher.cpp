#include "server/backend/dispatcher.h"

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/log.h"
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

struct Link {
  std::string_view name;
  Handler handler;
  // Whether the request acts for a player, and so must carry a token that the backend issued.
  bool needsToken = true;
  size_t largestBody = kLargestRequest;
};

constexpr Link kLinks[] = {
    {"sync", GetAppConfig, false},
    {"serverTime", GetServerTime, false},
    {"get_servers_info", GetPlayerCounts, false},
    {"register", Register, false},
    {"login", Login},
    {"profile", GetOrSaveProfile, true, kLargestProfile},
    {"getMyProfile", GetMyProfile},
    {"updateHistory", AddHistory},
    {"report", ReportPlayer},
    {"varifyMatch", VerifyMatch},
    {"getOffers", GetOffers},
    {"getCueTexture", GetCueTexture},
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
    if (depth_ == 1 && isTokenNext_) token = text;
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

Database OpenDatabase(const std::filesystem::path& folder) {
  try {
    std::filesystem::create_directories(folder);
    Database database(folder / "backend.db", Database::Durability::process);
    database.RunScript(kSchema);
    return database;
  } catch (const std::exception& failure) {
    throw std::runtime_error(
        fmt::format("cannot use the data folder {}: {}", folder.string(), failure.what()));
  }
}

}  // namespace

Dispatcher::Dispatcher(BackendOptions options)
    : options_(std::move(options)),
      shippedSettings_(Assets::ReadSettings("Backend")),
      key_(ReadMember<std::string>(CurrentSettings(), "cryptKey")),
      database_(OpenDatabase(options_.dataFolder)) {
  for (const auto& row : database_.Run("SELECT DISTINCT account FROM pushes"))
    pending_.insert(row.Integer(0));
}

size_t Dispatcher::LargestBody(std::string_view link) {
  const Link* found = FindLink(link);
  return found ? found->largestBody : kLargestRequest;
}

Json Dispatcher::CurrentSettings() const {
  return server::CurrentSettings(shippedSettings_, options_.dataFolder);
}

int64_t Dispatcher::Now() const { return options_.now ? options_.now() : std::time(nullptr); }

// The scan runs first, so that a request's JSON is built only once its bounds and its token hold.
Dispatcher::Scanned Dispatcher::Decrypt(std::string_view cipherText) const {
  std::string text;
  try {
    text = AesDecrypt(cipherText, key_);
  } catch (const std::exception&) {
    throw Refusal(kBadRequest, "unreadable request");
  }
  text.erase(text.find_last_not_of('\0') + 1);
  RequestScan scan;
  Json::sax_parse(text, &scan);
  return {std::move(text), std::move(scan.token)};
}

// A token, once issued, names its account for good, so the tokens found once need not wait for the database.
void Dispatcher::RequireKnownToken(const std::string& token) {
  if (token.empty()) throw Refusal(kUnauthorized, "register_required");
  std::string hash = HashToken(token);
  {
    const std::lock_guard lock(knownMutex_);
    if (knownTokens_.contains(hash)) return;
  }
  {
    const std::lock_guard lock(mutex_);
    if (!database_.First("SELECT 1 FROM accounts WHERE token_hash = ?", hash)) {
      throw Refusal(kUnauthorized, "register_required");
    }
  }
  const std::lock_guard lock(knownMutex_);
  knownTokens_.insert(std::move(hash));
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

Dispatcher::Reply Dispatcher::Answer(std::string_view link, std::string_view cipherText, std::string host) {
  try {
    const Link* found = FindLink(link);
    if (!found) throw Refusal(kNotFound, "unknown link");
    if (cipherText.size() > found->largestBody) throw Refusal(kTooLarge, "unreadable or oversized request");
    const Scanned scanned = Decrypt(cipherText);
    if (found->needsToken) RequireKnownToken(scanned.token);
    const Json body = ParseJson(scanned.text);
    const Json settings = CurrentSettings();

    std::vector<AccountId> pushed;
    Reply reply;
    {
      const std::lock_guard lock(mutex_);
      Call call{body, database_, settings, options_, std::move(host), Now()};
      Json payload;
      database_.Transaction([&] { payload = found->handler(call); });
      pushed = std::move(call.pushedTo);
      reply = Record(kOk, JsonText(payload), call.issuedToken);
    }
    if (!pushed.empty()) Announce(pushed);
    return reply;
  } catch (const Refusal& refusal) {
    return Failure(refusal.status, refusal.what());
  } catch (const JsonError& malformed) {
    return Failure(kBadRequest, malformed.what());
  } catch (...) {
    Log::CurrentException("The backend failed a request");
    return Failure(kServerFailure, "server failure");
  }
}

void Dispatcher::Announce(const std::vector<AccountId>& players) {
  {
    const std::lock_guard lock(pendingMutex_);
    pending_.insert(players.begin(), players.end());
  }
  if (onPushes_) onPushes_(players);
}

std::optional<AccountId> Dispatcher::PushReceiver(std::string_view pushToken) {
  const std::lock_guard lock(mutex_);
  return FindPushReceiver(database_, pushToken);
}

bool Dispatcher::HasPushes(AccountId player) {
  const std::lock_guard lock(pendingMutex_);
  return pending_.contains(player);
}

std::string Dispatcher::TakePushes(AccountId player) {
  Json pushes;
  {
    const std::lock_guard lock(mutex_);
    pushes = server::TakePushes(database_, player, Now());
    const std::lock_guard pendingLock(pendingMutex_);
    pending_.erase(player);
  }
  return CompactJson(pushes);
}

}  // namespace lumen::server
