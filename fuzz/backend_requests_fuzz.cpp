// Requests to a backend that has three players. An input is lines of "PLAYER LINK BODY"; the token is filled
// in and the body encrypted. The data lasts from input to input, so a finding may need the whole corpus to
// repeat.

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/text.h"
#include "server/backend/dispatcher.h"
#include "target.h"

namespace lumen::fuzz {
namespace {

class LocalBackend {
 public:
  LocalBackend() {
    for (std::string& token : tokens_) token = Member(Post("register", "{}"), "token");
  }

  void Send(std::uint8_t player, std::string_view link, std::string_view text) {
    std::optional<Json> body = TryParseJson(text);
    if (body && body->is_object()) (*body)["token"] = tokens_[player % tokens_.size()];
    Post(link, body ? CompactJson(*body) : std::string(text));
    now_ += kSecondsPerRequest;
  }

 private:
  // Weeks must end now and then.
  static constexpr int kSecondsPerRequest = 600;

  static std::filesystem::path EmptyFolder() {
    const std::filesystem::path folder = Assets::Path("").parent_path().parent_path() / "fuzz/backend-data";
    std::filesystem::remove_all(folder);
    return folder;
  }

  Json Post(std::string_view link, const std::string& body) {
    const std::string reply = AesDecrypt(dispatcher_.Answer(link, AesEncrypt(body, key_), "host").body, key_);
    return ParseJson(reply.c_str());
  }

  int64_t now_ = 1741780800;
  const std::string key_ = Member(Assets::ReadSettings("Backend"), "cryptKey");
  server::Dispatcher dispatcher_{{.dataFolder = EmptyFolder(), .now = [this] { return now_; }}};
  std::array<std::string, 3> tokens_;
};

// Has every member that some request reads.
std::string Request(int player, std::string_view link, std::string_view action = "") {
  Json body = ParseJson(R"({
    "client_id": "1001", "target_id": "1002", "group_id": "1", "limit": 5, "promote_to": "officer", "count": 9,
    "from": 0, "type": "weekly", "name": "score", "score": 7, "link": "a", "mode": {}, "fcm_token": "t",
    "report_id": "1002", "reason": "r",
    "data": {"client_id": "1001", "name": "n", "score": 5, "hallWins": 1, "rank": 1, "avatar": {}, "status": "open",
             "description": "d", "location": "any", "options": {"LogoIcon": "l", "scoreRequired": 0}, "start": 0,
             "end": 9, "bet": 50, "schedule": {"active": true, "offset": 3.5, "availableFrom": 1, "availableTo": 2}}})");
  body["action"] = action;
  return std::to_string(player) + " " + std::string(link) + " " + CompactJson(body) + "\n";
}

}  // namespace

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  for (const char* link :
       {"sync", "serverTime", "get_servers_info", "register", "login", "profile", "updateHistory", "report",
        "varifyMatch", "getOffers", "getCueTexture", "collectReward", "leaderboard", "getGroupLeaderboard",
        "fcm_token", "notification_to"})
    seeds.push_back(Request(0, link));
  for (const char* action : {"modify", "get", "search", "leave", "promote", "kick", "ban", "transfer",
                             "approve", "reject_request", "invite", "reject_invite"}) {
    seeds.push_back(Request(0, "groupAction", "create") + Request(1, "groupAction", "join") +
                    Request(0, "groupAction", action));
  }
  for (const char* action : {"remove", "search", "get_orders", "get_requests", "request", "request_resend"})
    seeds.push_back(Request(1, "challenge", "register") + Request(0, "challenge", action));
  return seeds;
}

void Feed(std::string_view input) {
  static LocalBackend backend;
  for (const std::string& line : Split(input, '\n')) {
    const std::size_t linkEnd = line.find(' ', 2);
    if (linkEnd != line.npos) backend.Send(line[0], line.substr(2, linkEnd - 2), line.substr(linkEnd + 1));
  }
}

}  // namespace lumen::fuzz
