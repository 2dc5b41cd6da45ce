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

constexpr NamedHandler kLinks[] = {
    {"sync", GetAppConfig},
    {"serverTime", GetServerTime},
    {"get_servers_info", GetPlayerCounts},
    {"register", Register},
    {"login", Login},
    {"profile", GetOrSaveProfile},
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

Handler HandlerOf(std::string_view link) {
  for (const auto& [name, handler] : kLinks) {
    if (name == link) return handler;
  }
  throw Refusal(kNotFound, "unknown link");
}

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
      database_(OpenDatabase(options_.dataFolder)) {}

Json Dispatcher::CurrentSettings() const {
  Json settings = shippedSettings_;
  const std::filesystem::path file = options_.dataFolder / "settings.json";
  if (const auto text = ReadFile(file)) {
    const auto changes = TryParseJson(*text);
    if (!changes) throw std::runtime_error(file.string() + " is not JSON");
    settings.merge_patch(*changes);
  }
  return settings;
}

int64_t Dispatcher::Now() const { return options_.now ? options_.now() : std::time(nullptr); }

Json Dispatcher::Decrypt(std::string_view cipherText) const {
  try {
    std::string text = AesDecrypt(cipherText, key_);
    text.erase(text.find_last_not_of('\0') + 1);
    return ParseJson(text);
  } catch (const std::exception&) {
    throw Refusal(kBadRequest, "unreadable request");
  }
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
    const Handler handler = HandlerOf(link);
    const Json body = Decrypt(cipherText);
    const Json settings = CurrentSettings();

    const std::lock_guard lock(mutex_);
    Call call{body, database_, settings, options_, std::move(host), Now()};
    Json payload;
    database_.Transaction([&] { payload = handler(call); });
    answered_.notify_all();
    return Record(kOk, JsonText(payload), call.issuedToken);
  } catch (const Refusal& refusal) {
    return Failure(refusal.status, refusal.what());
  } catch (const JsonError& malformed) {
    return Failure(kBadRequest, malformed.what());
  } catch (...) {
    Log::CurrentException("The backend failed a request");
    return Failure(kServerFailure, "server failure");
  }
}

std::string Dispatcher::AwaitPushes(std::string_view pushToken, std::chrono::seconds wait) {
  std::unique_lock lock(mutex_);
  Json pushes = Json::array();
  answered_.wait_for(lock, wait,
                     [&] { return ending_ || !(pushes = TakePushes(database_, pushToken, Now())).empty(); });
  return CompactJson(pushes);
}

void Dispatcher::EndWaits() {
  const std::lock_guard lock(mutex_);
  ending_ = true;
  answered_.notify_all();
}

}  // namespace lumen::server
