#include "server/backend/backend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <future>

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/record.h"
#include "server/backend/calendar.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace lumen::server {
namespace {

constexpr int64_t kWednesdayNoon = 1'767'182'400;  // 31 December 2025

struct Answer {
  int status = 0;
  std::string text;
  std::string token;

  Json Payload() const { return ParseJson(text); }
};

struct Player {
  std::string token;
  std::string id;
};

// Speaks the game's wire format to a real backend on a real socket.
class BackendTest : public ::testing::Test {
 protected:
  BackendTest() { Restart(); }

  void Restart() {
    backend.reset();
    backend.emplace(
        BackendOptions{.dataFolder = folder.Path(), .roomsPort = 77, .now = [this] { return now.load(); }});
  }

  httplib::Client Connect() const { return httplib::Client("127.0.0.1", backend->Port()); }

  Answer SendBytes(const std::string& link, const std::string& bytes) const {
    const auto response = Connect().Put("/" + link + "/pool/1.2.0/guest", bytes, "application/octet-stream");
    if (!response) return {};
    const Json record = ParseJson(AesDecrypt(response->body, key).c_str());
    EXPECT_EQ(record["response_type"], std::to_string(response->status));
    return {response->status, record["data"], record["token"]};
  }

  Answer Send(const std::string& link, const Json& body) const {
    return SendBytes(link, AesEncrypt(CompactJson(body), key));
  }

  Answer Send(const Player& player, const std::string& link, Json body = Json::object()) const {
    body.emplace("token", player.token);
    body.emplace("client_id", player.id);
    return Send(link, body);
  }

  Player NewPlayer(const std::string& pushToken = "") const {
    Player player{Send("register", {{"fcm_token", pushToken}}).token, ""};
    player.id = Send(player, "login").Payload()["profile"]["client_id"];
    return player;
  }

  Answer Save(const Player& player, Json profile) const {
    profile.emplace("client_id", player.id);
    profile.emplace("avatar", Json::object());
    return Send(player, "profile", {{"data", profile}});
  }

  std::string Found(const Player& leader, const std::string& name, const std::string& status,
                    int limit = 50) const {
    const Json details = {{"name", name},
                          {"description", ""},
                          {"status", status},
                          {"location", "any"},
                          {"options", {{"LogoIcon", "logo"}, {"scoreRequired", 0}}}};
    return Send(leader, "groupAction", {{"action", "create"}, {"data", details}, {"limit", limit}})
        .Payload()["group_id"];
  }

  Answer Act(const Player& actor, const std::string& club, const std::string& action,
             const Player& target = {}, const std::string& role = "") const {
    return Send(actor, "groupAction",
                {{"action", action}, {"group_id", club}, {"target_id", target.id}, {"promote_to", role}});
  }

  test::LogWatch log;
  test::TempFolder folder;
  const std::string key = Assets::ReadSettings("ServicesSetting")["cryptKey"];
  std::atomic<int64_t> now = kWednesdayNoon;
  std::optional<Backend> backend;
};

TEST_F(BackendTest, ConfigCarriesTheCountdownsAndTheRoomService) {
  const Json config = Send("sync", {{"version", "1.2.0"}}).Payload();
  EXPECT_EQ(config["midnight_diff"], 12 * 3600);
  EXPECT_EQ(config["month_diff"], 12 * 3600);
  EXPECT_EQ(config["week_diff"], (12 + 4 * 24) * 3600);
  EXPECT_EQ(config["data"]["onlineServers"][0]["server"], "127.0.0.1");
  EXPECT_EQ(config["data"]["onlineServers"][0]["port"], 77);
  EXPECT_THROW(Backend({.port = backend->Port(), .dataFolder = folder.Path()}), std::runtime_error);
}

TEST_F(BackendTest, AFlatSaveComesBackNestedAfterARestartAndNoTokenIsStored) {
  const Player player = NewPlayer();
  const Json forged = {{"groups", {{{"id", "1"}, {"name", "x"}}}}};
  ASSERT_EQ(Save(player, {{"coin", 7}, {"xp", 3}, {"token", player.token}, {"group", forged}, {"invited", 9}})
                .status,
            200);
  Restart();

  const Json profile = Send(player, "login").Payload()["profile"];
  EXPECT_EQ(profile["coin"], 7);
  EXPECT_EQ(profile["data"]["xp"], 3);
  EXPECT_EQ(profile["token"], player.token);
  EXPECT_EQ(profile["invited"], 0);
  EXPECT_TRUE(profile["group"]["groups"].empty());
  for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(ReadFile(file)->find(player.token), std::string::npos) << file;
  }
}

TEST_F(BackendTest, ATokenActsOnlyForItsOwnAccount) {
  const Player victim = NewPlayer();
  const Player thief = NewPlayer();
  EXPECT_EQ(Save({thief.token, victim.id}, {{"coin", 0}}).status, 403);

  const Answer seen = Send({thief.token, victim.id}, "profile");
  EXPECT_GT(seen.Payload()["coin"], 0);
  EXPECT_EQ(seen.text.find("token"), std::string::npos);
  EXPECT_EQ(Send({thief.token, victim.id}, "login").Payload()["profile"]["client_id"], thief.id);
  EXPECT_EQ(Send({"guess", victim.id}, "login").text, "register_required");

  std::ofstream(folder.Path() / "settings.json") << Json{{"bannedPlayers", {thief.id}}};
  EXPECT_EQ(Send(thief, "login").Payload(), (Json{{"banned", true}, {"client_id", thief.id}}));
}

TEST_F(BackendTest, BadRequestsGetAnErrorRecordAndChangeNothing) {
  const Player player = NewPlayer();
  EXPECT_EQ(SendBytes("login", "not whole blocks!").status, 400);
  EXPECT_EQ(SendBytes("login", std::string(32, 'x')).status, 400);
  EXPECT_EQ(SendBytes("profile", std::string((4 << 20) + 16, 'x')).status, 413);
  EXPECT_EQ(Send("login", Json::array()).status, 400);
  EXPECT_EQ(Send(player, "nowhere").status, 404);
  EXPECT_EQ(Send(player, "getCueTexture", {{"link", "../backend"}}).status, 404);
  EXPECT_EQ(Save(player, {{"coin", 0}, {"hallWins", "many"}}).status, 400);
  EXPECT_GT(Send(player, "login").Payload()["profile"]["coin"], 0);
}

TEST_F(BackendTest, BoardsRankThisWeeksGainsAndPayAFinishedWeekOnce) {
  const Player veteran = NewPlayer();
  const Player newcomer = NewPlayer();
  Found(veteran, "Old Hands", "open");
  Save(veteran, {{"score", 900}});
  now += 7 * kSecondsPerDay;
  Save(newcomer, {{"score", 200}});

  const Json board =
      Send(veteran, "leaderboard", {{"name", "weekly"}, {"type", "weekly"}, {"score", "1000"}}).Payload();
  EXPECT_EQ(board["board"][0]["client_id"], newcomer.id);
  EXPECT_EQ(board["client"]["rank"], 1);
  EXPECT_EQ(board["client"]["score"], 100);
  EXPECT_EQ(board["client"]["avatar"].size(), 7u);

  const Json rewards = Send(veteran, "collectReward").Payload();
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]["name"], "weekly");
  EXPECT_EQ(rewards[0]["date_gregorian"], "2026/01/04");
  EXPECT_EQ(rewards[0]["date"], "1404/10/14");
  EXPECT_EQ(rewards[1]["name"], "Club Leaderboard");
  EXPECT_EQ(Send(veteran, "collectReward").text, "[]");
  EXPECT_EQ(Send(newcomer, "collectReward").text, "[]");
}

TEST_F(BackendTest, ClubRolesDecideWhoMayDoWhat) {
  const Player leader = NewPlayer(), deputy = NewPlayer(), officer = NewPlayer(), member = NewPlayer();
  const std::string club = Found(leader, "Rail Birds", "open");
  for (const Player& player : {deputy, officer, member}) Act(player, club, "join");
  Act(leader, club, "promote", deputy, "officer");
  Act(leader, club, "promote", deputy, "co-leader");
  Act(deputy, club, "promote", officer, "officer");

  const std::tuple<Player, const char*, Player, const char*> refused[] = {
      {member, "promote", officer, "member"},
      {member, "kick", officer, ""},
      {member, "modify", {}, ""},
      {officer, "promote", deputy, "officer"},
      {officer, "promote", officer, "member"},
      {officer, "ban", member, ""},
      {deputy, "promote", member, "co-leader"},
      {deputy, "kick", leader, ""},
      {deputy, "transfer", member, ""},
      {leader, "promote", deputy, "leader"}};
  for (const auto& [actor, action, target, role] : refused) {
    EXPECT_EQ(Act(actor, club, action, target, role).text, "not allowed") << action << " " << role;
  }

  EXPECT_EQ(Act(deputy, club, "ban", member).status, 200);
  EXPECT_EQ(Act(member, club, "get").text, "not member");
  EXPECT_EQ(Act(member, club, "join").text, "banned");
  Act(leader, club, "leave");
  EXPECT_EQ(Act(deputy, club, "get").Payload()["data"]["members"][0]["type"], "leader");
  Act(deputy, club, "leave");
  Act(officer, club, "leave");
  EXPECT_EQ(Act(member, club, "join").text, "group not found");
}

TEST_F(BackendTest, AdmissionFollowsTheClubsStatusAndOnlyOneGetsTheLastPlace) {
  const Player strict = NewPlayer(), hermit = NewPlayer(), guest = NewPlayer(), rival = NewPlayer();
  const std::string byRequest = Found(strict, "By Request", "request");
  const std::string closed = Found(hermit, "Closed", "close", 2);
  EXPECT_EQ(Act(guest, closed, "join").text, "closed");
  EXPECT_EQ(Act(strict, byRequest, "approve", guest).status, 404);

  for (const Player& player : {guest, rival}) {
    EXPECT_EQ(Act(player, byRequest, "join").text, "requested");
    Act(hermit, closed, "invite", player);
  }
  auto race = std::async([&] { return Act(guest, closed, "join").text; });
  EXPECT_EQ((std::set{Act(rival, closed, "join").text, race.get()}),
            (std::set<std::string>{"approved", "is full"}));
  EXPECT_EQ((std::set{Act(strict, byRequest, "approve", guest).status,
                      Act(strict, byRequest, "approve", rival).status}),
            (std::set{200, 409}));
}

TEST_F(BackendTest, ClubSearchPagesAndKeepsNamesAsTyped) {
  const std::string odd = R"(O'N";DROP x;--[f]%باشگاه)";
  for (int i = 0; i < 3; ++i) Found(NewPlayer(), "Plain", "open");
  Found(NewPlayer(), odd, "open");
  const auto search = [&, player = NewPlayer()](const std::string& name, int start) {
    const Json filter = {{"name", name},         {"location", "any"}, {"show_full", false}, {"rank", 0},
                         {"show_closed", false}, {"start", start},    {"end", start + 2}};
    return Send(player, "groupAction", {{"action", "search"}, {"data", filter}}).Payload();
  };
  EXPECT_EQ(search("pLAIN", 0)["end"], 2);
  EXPECT_EQ(search("pLAIN", 2)["groups"].size(), 1u);
  EXPECT_EQ(search("%", 0)["groups"][0]["name"], odd);
}

TEST_F(BackendTest, AChallengeRequestIsPushedOnceAndOnlyInTheSendersName) {
  const Player host = NewPlayer(), visitor = NewPlayer();
  const auto request = [&](const std::string& sender) {
    const Json message = {{"title", "t"}, {"body", "b"}, {"data", {{"client_id", sender}, {"bet", 50}}}};
    return Send(visitor, "challenge", {{"action", "request"}, {"target_id", host.id}, {"data", message}})
        .status;
  };
  const auto orders = [&](int from) {
    return Send(visitor, "challenge", {{"action", "get_orders"}, {"from", from}, {"count", 20}});
  };
  EXPECT_EQ(request(visitor.id), 404);
  Send(host, "challenge",
       {{"action", "register"}, {"data", {{"client_id", "forged"}}}, {"fcm_token", "abc"}});
  EXPECT_EQ(orders(0).Payload()[0]["data"]["client_id"], host.id);
  EXPECT_EQ(orders(1).status, 404);

  auto poll = std::async([&] { return Connect().Get("/push/abc?wait=4")->body; });
  EXPECT_EQ(request(host.id), 403);
  EXPECT_EQ(request(visitor.id), 200);
  EXPECT_EQ(ParseJson(poll.get())[0]["data"], (Json{{"client_id", visitor.id}, {"bet", "50"}}));
  EXPECT_EQ(Connect().Get("/push/abc?wait=0")->body, "[]");
}

}  // namespace
}  // namespace lumen::server
