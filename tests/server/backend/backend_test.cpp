/*
 * Runs a real backend on a loopback port, with a temporary data folder and a clock that the test
 * sets, and talks to it as the game does, in encrypted JSON. Helpers build up from raw bytes to
 * whole actions such as making a player, saving a profile or founding a club. Raw sockets stand
 * beside the HTTP client for what it cannot express: unfinished requests, abandoned replies and
 * senders at other addresses. The tests go from configuration, accounts, rewards and clubs to
 * limits on size, work and connections, and end with push polls. Where a test depends on the order
 * in which connections arrive, it pauses briefly so that the backend can take them in.
 */
#include "server/backend/backend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>
#include <limits>

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/database.h"
#include "platform/core/record.h"
#include "server/backend/calendar.h"
#include "server/backend/dispatcher.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace lumen::server {
namespace {

using namespace std::string_literals;

// Noon UTC on the last day of a month and a year, so that the countdowns to midnight and to the
// next month are equal, and a week added to it lands in January.
constexpr int64_t kWednesdayNoon = 1'767'182'400;  // 31 December 2025

// A reply after decryption. The status stays 0 and the texts stay empty when no reply came at all,
// so a lost connection fails a comparison of statuses instead of crashing.
struct Answer {
  int status = 0;
  std::string text;
  std::string token;
  std::string retryAfter;

  Json Payload() const { return ParseJson(text); }
};

// The token proves who is asking and the id names an account. They are kept apart so that a test
// can pair one player's token with another's id.
struct Player {
  std::string token;
  std::string id;
};

// A raw connection from a loopback address of the caller's choice, as from another machine. Closes when it
// goes.
class RawConnection {
 public:
  RawConnection(const std::string& from, int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, from.c_str(), &source.sin_addr);
    sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    // A server that never answers makes a read give up after 10 seconds instead of hanging the
    // whole run.
    const timeval timeout{.tv_sec = 10};
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // The source address must be bound before connecting, or the system would choose one itself.
    // The port is left at 0, so the system picks a free one and many connections can share an
    // address.
    bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source);
    EXPECT_EQ(connect(socket_, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
  }
  ~RawConnection() { close(socket_); }
  // Connections are kept in vectors, which move their elements as they grow. The source is left
  // with -1 so that its destructor does not close the socket that now belongs to the new object.
  RawConnection(RawConnection&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}

  // Without MSG_NOSIGNAL, writing to a connection that the server has closed would raise SIGPIPE
  // and end the test process.
  void Write(std::string_view bytes) const { send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  // What arrives until the server closes, or until `until` has arrived.
  std::string Read(std::string_view until = "") const {
    std::string bytes;
    char buffer[4096];
    // The result may run on past the marker, because whatever one recv delivers is appended whole.
    // A timeout ends the loop just as a close does, so a caller sees what came up to then.
    while (until.empty() || bytes.find(until) == std::string::npos) {
      const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      bytes.append(buffer, got);
    }
    return bytes;
  }

  // Whether what is sent now still reaches the server: a socket that it has closed answers with a reset, and
  // the send after that fails.
  bool Sends(std::string_view bytes) const {
    return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0;
  }

  // The status of the reply, which the server ends by closing.
  int Status() const {
    const std::string reply = Read();
    // "HTTP/1.1 " is nine characters long, so the three digits of the status start at index 9. The
    // result is 0 when nothing came or the reply is no HTTP.
    return reply.starts_with("HTTP/1.1 ") ? std::stoi(reply.substr(9, 3)) : 0;
  }

 private:
  int socket_;
};

// Speaks the game's wire format to a real backend on a real socket.
class BackendTest : public ::testing::Test {
 protected:
  BackendTest() { Restart(); }

  void Restart(const std::function<void(BackendOptions&)>& change = {}) {
    // The old backend must be gone before the new one opens the same data folder. The folder and
    // the clock live on, so accounts survive a restart, while what the backend held only in memory
    // does not.
    backend.reset();
    BackendOptions options{
        .dataFolder = folder.Path(), .roomsPort = 77, .now = [this] { return now.load(); }};
    if (change) change(options);
    backend.emplace(std::move(options));
  }

  httplib::Client Connect() const { return httplib::Client("127.0.0.1", backend->Port()); }

  std::string Cipher(const Json& body) const { return AesEncrypt(CompactJson(body), key); }

  // Builds the head of a request without its body, so that a test can announce a length and then
  // send less, later or nothing. Extra headers must end with their own line break, because the
  // blank line that closes the head follows them directly.
  static std::string PutHead(const std::string& link, size_t length, const std::string& more = "") {
    return fmt::format("PUT /{}/pool/1.2.0/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n{}\r\n",
                       link, length, more);
  }

  // Sends the poll before it returns, so that polls made one after another reach the backend in that order
  // however late the thread that waits for the answer starts. A poll sent in parts arrives whole only after
  // its connection has been accepted.
  std::future<std::string> Poll(const std::string& pushToken, int wait, bool inParts = false) const {
    auto connection = std::make_shared<RawConnection>("127.0.0.1", backend->Port());
    const std::string poll = fmt::format(
        "GET /push/{}?wait={} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", pushToken, wait);
    if (inParts) {
      // "GET /push/" is ten characters, so the cut after twelve falls inside the push token, and
      // the backend cannot know whose poll it is until the rest arrives.
      connection->Write(poll.substr(0, 12));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    connection->Write(inParts ? poll.substr(12) : poll);
    // The thread shares ownership of the connection, which therefore stays open after this
    // function returns and closes once the poll has been read and its future is gone.
    return std::async(std::launch::async, [connection] {
      const std::string reply = connection->Read();
      const size_t body = reply.find("\r\n\r\n");
      if (!reply.starts_with("HTTP/1.1 ") || body == std::string::npos) return std::string("none");
      // Joins status and body, as in "200 []". The 4 skips the blank line between head and body.
      return fmt::format("{} {}", reply.substr(9, 3), reply.substr(body + 4));
    });
  }

  Answer SendBytes(const std::string& link, const std::string& bytes) const {
    const auto response = Connect().Put("/" + link + "/pool/1.2.0/guest", bytes, "application/octet-stream");
    if (!response) return {};
    // Error replies are encrypted records too, so decryption comes before any look at the status.
    // Passing c_str() ends the text at its first zero byte, so nothing after that reaches the
    // parser.
    const Json record = ParseJson(AesDecrypt(response->body, key).c_str());
    // The record repeats the HTTP status as text, and each exchange made through this helper
    // checks that the two agree.
    EXPECT_EQ(record["response_type"], std::to_string(response->status));
    return {response->status, record["data"], record["token"], response->get_header_value("Retry-After")};
  }

  Answer Send(const std::string& link, const Json& body) const { return SendBytes(link, Cipher(body)); }

  Answer Send(const Player& player, const std::string& link, Json body = Json::object()) const {
    // emplace leaves a key alone that the body already has, so a test can put in a token or client
    // id of its own.
    body.emplace("token", player.token);
    body.emplace("client_id", player.id);
    return Send(link, body);
  }

  // Makes two requests: registering yields the token, and logging in with it yields the id. Both
  // count against the allowances in the tests that limit work or registrations.
  Player NewPlayer(const std::string& pushToken = "") const {
    Player player{Send("register", {{"fcm_token", pushToken}}).token, ""};
    player.id = Send(player, "login").Payload()["profile"]["client_id"];
    return player;
  }

  Answer Save(const Player& player, Json profile) const {
    // Both members are added only if the caller has not given them, so a bare {"coin", 0} becomes
    // a complete save.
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

  // Sends one club action. Actions without a target or a role pass empty texts for them, so the
  // request has the same shape for all.
  Answer Act(const Player& actor, const std::string& club, const std::string& action,
             const Player& target = {}, const std::string& role = "") const {
    return Send(actor, "groupAction",
                {{"action", action}, {"group_id", club}, {"target_id", target.id}, {"promote_to", role}});
  }

  test::LogWatch log;
  test::TempFolder folder;
  const std::string key = Assets::ReadSettings("ServicesSetting")["cryptKey"];
  // Members are destroyed in reverse order, so the backend, declared last, stops before the clock
  // that it calls and the folder that it writes to are gone.
  std::atomic<int64_t> now = kWednesdayNoon;
  std::optional<Backend> backend;
};

TEST_F(BackendTest, ConfigCarriesTheCountdownsAndTheRoomService) {
  const Json config = Send("sync", {{"version", "1.2.0"}}).Payload();
  EXPECT_EQ(config["midnight_diff"], 12 * 3600);
  EXPECT_EQ(config["month_diff"], 12 * 3600);
  // From Wednesday noon it is 12 hours to midnight and four whole days more to Monday 5 January,
  // so weeks begin on Monday: 108 hours in all.
  EXPECT_EQ(config["week_diff"], (12 + 4 * 24) * 3600);
  EXPECT_EQ(config["data"]["onlineServers"][0]["server"], "127.0.0.1");
  EXPECT_EQ(config["data"]["onlineServers"][0]["port"], 77);
  // The port is still held by the running backend, so a second one on it must fail in its
  // constructor.
  EXPECT_THROW(Backend({.port = backend->Port(), .dataFolder = folder.Path()}), std::runtime_error);
}

// Behind a forward the games must be sent to the forward's address, not to the room service's own.
TEST_F(BackendTest, ConfigHandsOutTheRoomAddressItIsGiven) {
  for (const auto& [host, port, expected] :
       {std::tuple("pool.example", 18601, std::pair("pool.example"s, 18601)),
        std::tuple("", 18601, std::pair("127.0.0.1"s, 18601)),
        std::tuple("pool.example", 0, std::pair("pool.example"s, 77))}) {
    backend.reset();
    backend.emplace(BackendOptions{.dataFolder = folder.Path(),
                                   .roomsPort = 77,
                                   .roomsPublicHost = host,
                                   .roomsPublicPort = port,
                                   .now = [this] { return now.load(); }});
    const Json rooms = Send("sync", {{"version", "1.2.0"}}).Payload()["data"]["onlineServers"][0];
    EXPECT_EQ(std::pair(rooms["server"].get<std::string>(), rooms["port"].get<int>()), expected)
        << host << port;
  }
}

TEST_F(BackendTest, AFlatSaveComesBackNestedAfterARestartAndNoTokenIsStored) {
  const Player player = NewPlayer();
  // A player may not write their own club membership or invitation count. The save succeeds as a
  // whole, but these members are ignored, as the checks after the restart show.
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
  // Looks through every file in the folder and not just the database, so a token in a journal or a
  // log there would be found as well.
  for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
    EXPECT_EQ(ReadFile(file)->find(player.token), std::string::npos) << file;
  }
}

TEST_F(BackendTest, ATokenActsOnlyForItsOwnAccount) {
  const Player victim = NewPlayer();
  const Player thief = NewPlayer();
  // The token decides who acts. Saving under another id is refused, reading another profile is
  // allowed but shows no token, and logging in with another id returns the token's own account.
  EXPECT_EQ(Save({thief.token, victim.id}, {{"coin", 0}}).status, 403);

  const Answer seen = Send({thief.token, victim.id}, "profile");
  EXPECT_GT(seen.Payload()["coin"], 0);
  EXPECT_EQ(seen.text.find("token"), std::string::npos);
  EXPECT_EQ(Send({thief.token, victim.id}, "login").Payload()["profile"]["client_id"], thief.id);
  EXPECT_EQ(Send({"guess", victim.id}, "login").text, "register_required");

  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the login. The running backend heeds the ban without a restart.
  std::ofstream(folder.Path() / "settings.json") << Json{{"bannedPlayers", {thief.id}}};
  EXPECT_EQ(Send(thief, "login").Payload(), (Json{{"banned", true}, {"client_id", thief.id}}));
}

TEST_F(BackendTest, BadRequestsGetAnErrorRecordAndChangeNothing) {
  const Player player = NewPlayer();
  // 17 bytes are not a whole number of 16-byte cipher blocks. The 32 bytes after it are, but they
  // decrypt to nothing that parses, and both cases get the same status.
  EXPECT_EQ(SendBytes("login", "not whole blocks!").status, 400);
  EXPECT_EQ(SendBytes("login", std::string(32, 'x')).status, 400);
  EXPECT_EQ(SendBytes("profile", std::string((4 << 20) + 16, 'x')).status, 413);
  EXPECT_EQ(Send("login", Json::array()).status, 400);
  EXPECT_EQ(Send(player, "nowhere").status, 404);
  EXPECT_EQ(Send(player, "getCueTexture", {{"link", "../backend"}}).status, 404);
  // One member of the wrong type refuses the whole save, so the coins sent beside it do not reach
  // the profile either, as the last check shows.
  EXPECT_EQ(Save(player, {{"coin", 0}, {"hallWins", "many"}}).status, 400);
  EXPECT_GT(Send(player, "login").Payload()["profile"]["coin"], 0);
}

TEST_F(BackendTest, AMatchIsVerifiedByTheModeOfItsNameInTheCatalogue) {
  const Player player = NewPlayer();
  const Json shipped = Assets::ReadSettings("GameConfig")["modes"][1];
  Json claimed = shipped;
  claimed["winXp"] = std::numeric_limits<int>::max();
  claimed["firstPrize"] = std::numeric_limits<int>::max();
  claimed["turnTime"] = -100000;
  claimed["isPractice"] = true;
  // The claimed mode carries absurd prizes and a negative turn time, yet the reply holds the
  // catalogue's own entry. Just the name is taken from the request: an unknown name gives 403 and
  // a missing one 400.
  EXPECT_EQ(
      Send(player, "varifyMatch", {{"mode", claimed}, {"mode_name", claimed["name"]}}).Payload()["data"],
      shipped);

  claimed["name"] = "Nowhere";
  EXPECT_EQ(Send(player, "varifyMatch", {{"mode", claimed}, {"mode_name", "Nowhere"}}).status, 403);
  EXPECT_EQ(Send(player, "varifyMatch", {{"mode", Json::object()}}).status, 400);
}

TEST_F(BackendTest, BoardsRankThisWeeksGainsAndPayAFinishedWeekOnce) {
  const Player veteran = NewPlayer();
  const Player newcomer = NewPlayer();
  // The club earns the second reward: its leader's 900 points also place it on the club board of
  // the week that ends.
  Found(veteran, "Old Hands", "open");
  Save(veteran, {{"score", 900}});
  now += 7 * kSecondsPerDay;
  Save(newcomer, {{"score", 200}});

  const Json board =
      Send(veteran, "leaderboard", {{"name", "weekly"}, {"type", "weekly"}, {"score", "1000"}}).Payload();
  EXPECT_EQ(board["board"][0]["client_id"], newcomer.id);
  // Ranks count from 0. The veteran's total of 1000 includes 900 from last week, so 100 count as
  // this week's gain, behind the newcomer.
  EXPECT_EQ(board["client"]["rank"], 1);
  EXPECT_EQ(board["client"]["score"], 100);
  EXPECT_EQ(board["client"]["avatar"].size(), 7u);

  const Json rewards = Send(veteran, "collectReward").Payload();
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]["name"], "weekly");
  // The reward bears the last day of the finished week, Sunday 4 January, in both calendars,
  // although it is claimed on the following Wednesday.
  EXPECT_EQ(rewards[0]["date_gregorian"], "2026/01/04");
  EXPECT_EQ(rewards[0]["date"], "1404/10/14");
  EXPECT_EQ(rewards[1]["name"], "Club Leaderboard");
  EXPECT_EQ(Send(veteran, "collectReward").text, "[]");
  EXPECT_EQ(Send(newcomer, "collectReward").text, "[]");
}

// The ids of the rewards in a claim's reply.
std::vector<int64_t> RewardIds(const Json& rewards) {
  std::vector<int64_t> ids;
  for (const Json& reward : rewards) ids.push_back(reward.value("id", int64_t{0}));
  return ids;
}

TEST_F(BackendTest, ARewardWhoseReplyIsLostComesAgainWithItsIdUntilTheGameConfirmsIt) {
  const Player veteran = NewPlayer(), stranger = NewPlayer();
  Found(veteran, "Old Hands", "open");
  Save(veteran, {{"score", 900}});
  now += 7 * kSecondsPerDay;
  // The presence of "credited" tells the backend that the game confirms its rewards, so an empty
  // list is a claim that confirms nothing yet.
  const auto claim = [&](const Player& player, const Json& credited) {
    return Send(player, "collectReward", {{"credited", credited}});
  };
  const Json none = Json::array();

  // The claim is answered while its connection is already gone, so its reply is never read.
  {
    // The braces matter: the connection closes at the end of the block, straight after the request
    // has been written.
    RawConnection cut("127.0.0.1", backend->Port());
    const std::string cipher =
        Cipher({{"token", veteran.token}, {"client_id", veteran.id}, {"credited", Json::array()}});
    cut.Write(PutHead("collectReward", cipher.size()) + cipher);
  }
  // The database is opened a second time beside the running backend, because no reply will tell
  // when the claim was handled. A row in sent_rewards does, and the loop waits for it for up to
  // 500 times 10 ms, which is 5 seconds.
  Database stored(folder.Path() / "backend.db", Database::Durability::process);
  const auto isAnswered = [&] { return stored.First("SELECT 1 FROM sent_rewards").has_value(); };
  for (int wait = 0; wait < 500 && !isAnswered(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(isAnswered()) << "the cut claim was never answered";

  const Json rewards = claim(veteran, none).Payload();
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0]["name"], "weekly");
  const std::vector<int64_t> ids = RewardIds(rewards);
  EXPECT_TRUE(ids[0] > 0 && ids[1] > ids[0]);
  // Repeating an unconfirmed claim yields the same rewards with the same ids, so a game can
  // recognise what it has credited before.
  EXPECT_EQ(claim(veteran, none).Payload(), rewards);

  // Only the account's own confirmation counts, and one that names nothing of it changes nothing.
  EXPECT_EQ(claim(stranger, Json(ids)).text, "[]");
  // The list confirms the first reward and names an id that does not exist. The unknown id is
  // passed over, and only the second reward remains due.
  EXPECT_EQ(RewardIds(claim(veteran, Json::array({ids[0], ids[1] + 1000})).Payload()), std::vector{ids[1]});
  // A malformed confirmation is refused as a whole; the claim after it still returns the second
  // reward.
  EXPECT_EQ(claim(veteran, Json::array({"x"})).status, 400);
  EXPECT_EQ(RewardIds(claim(veteran, none).Payload()), std::vector{ids[1]});
  EXPECT_EQ(claim(veteran, Json::array({ids[1]})).text, "[]");
  EXPECT_EQ(claim(veteran, none).text, "[]");
}

// An older game never confirms: it gets what is due, sent before or not, once and without ids.
TEST_F(BackendTest, AClaimWithoutConfirmationsTakesEveryDueRewardAtOnce) {
  const Player veteran = NewPlayer();
  Save(veteran, {{"score", 900}});
  now += 7 * kSecondsPerDay;
  // Sends the reward to a game that confirms and leaves it unconfirmed, so the plain claim below
  // has to take one that was already sent.
  ASSERT_EQ(Send(veteran, "collectReward", {{"credited", Json::array()}}).Payload().size(), 1u);

  const Json rewards = Send(veteran, "collectReward").Payload();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["name"], "weekly");
  EXPECT_FALSE(rewards[0].contains("id"));
  EXPECT_EQ(Send(veteran, "collectReward", {{"credited", Json::array()}}).text, "[]");
}

// A data folder from before rewards waited for their confirmation still pays what it holds.
TEST_F(BackendTest, RewardsDueInAnOlderDataFolderArePaid) {
  const Player veteran = NewPlayer();
  // The backend must be stopped before its table is dropped, and the inner block closes this
  // connection again before the restart.
  backend.reset();
  {
    Database older(folder.Path() / "backend.db", Database::Durability::process);
    // Without this table the folder looks like one from before confirmations. The restarted
    // backend has to do without the missing table's contents and still hand out the row in rewards
    // with an id.
    older.RunScript("DROP TABLE sent_rewards");
    older.Run("INSERT INTO rewards VALUES (?, ?)", std::stoll(veteran.id),
              CompactJson({{"name", "hall"}, {"count", 5}}));
  }
  Restart();
  const Json rewards = Send(veteran, "collectReward", {{"credited", Json::array()}}).Payload();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["count"], 5);
  EXPECT_EQ(Send(veteran, "collectReward", {{"credited", RewardIds(rewards)}}).text, "[]");
}

TEST_F(BackendTest, ClubRolesDecideWhoMayDoWhat) {
  const Player leader = NewPlayer(), deputy = NewPlayer(), officer = NewPlayer(), member = NewPlayer();
  const std::string club = Found(leader, "Rail Birds", "open");
  for (const Player& player : {deputy, officer, member}) Act(player, club, "join");
  Act(leader, club, "promote", deputy, "officer");
  // The deputy is raised by the leader in two steps and then makes the officer itself, which shows
  // that a co-leader may appoint officers. The table below holds what stays refused, such as a
  // co-leader appointing another.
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
  // When the leader leaves, the club passes to the deputy, the highest role left. Once the last
  // two members have gone the club no longer exists, so even the banned player is told that it is
  // not found.
  Act(leader, club, "leave");
  EXPECT_EQ(Act(deputy, club, "get").Payload()["data"]["members"][0]["type"], "leader");
  Act(deputy, club, "leave");
  Act(officer, club, "leave");
  EXPECT_EQ(Act(member, club, "join").text, "group not found");
}

TEST_F(BackendTest, AdmissionFollowsTheClubsStatusAndOnlyOneGetsTheLastPlace) {
  const Player strict = NewPlayer(), hermit = NewPlayer(), guest = NewPlayer(), rival = NewPlayer();
  const std::string byRequest = Found(strict, "By Request", "request");
  // The limit of 2 counts the leader, so one place is free for the two players who are invited
  // below.
  const std::string closed = Found(hermit, "Closed", "close", 2);
  EXPECT_EQ(Act(guest, closed, "join").text, "closed");
  EXPECT_EQ(Act(strict, byRequest, "approve", guest).status, 404);

  for (const Player& player : {guest, rival}) {
    EXPECT_EQ(Act(player, byRequest, "join").text, "requested");
    Act(hermit, closed, "invite", player);
  }
  auto race = std::async([&] { return Act(guest, closed, "join").text; });
  // Either player may win, so the two answers are compared as a set. The elements of a braced list
  // are evaluated from left to right: the rival's join is made before the result of the other is
  // awaited, which lets the two overlap.
  EXPECT_EQ((std::set{Act(rival, closed, "join").text, race.get()}),
            (std::set<std::string>{"approved", "is full"}));
  // The winner of the race already belongs to a club, so approving that player's older request
  // conflicts with 409, while the loser is admitted. Which of the two gets which status depends on
  // the race, hence a set again.
  EXPECT_EQ((std::set{Act(strict, byRequest, "approve", guest).status,
                      Act(strict, byRequest, "approve", rival).status}),
            (std::set{200, 409}));
}

TEST_F(BackendTest, ClubSearchPagesAndKeepsNamesAsTyped) {
  // The name holds quotes, an SQL comment, brackets and a percent sign, so it comes back intact
  // only if it is stored as data and never pasted into a statement.
  const std::string odd = R"(O'N";DROP x;--[f]%باشگاه)";
  for (int i = 0; i < 3; ++i) Found(NewPlayer(), "Plain", "open");
  Found(NewPlayer(), odd, "open");
  const auto search = [&, player = NewPlayer()](const std::string& name, int start) {
    const Json filter = {{"name", name},         {"location", "any"}, {"show_full", false}, {"rank", 0},
                         {"show_closed", false}, {"start", start},    {"end", start + 2}};
    return Send(player, "groupAction", {{"action", "search"}, {"data", filter}}).Payload();
  };
  // A page holds two clubs here, so the third "Plain" comes on the page that starts at 2. Case is
  // ignored, and "%" finds the name that contains it instead of matching everything.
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
  // The host has not registered for challenges yet, so there is nobody to push the request to.
  EXPECT_EQ(request(visitor.id), 404);
  Send(host, "challenge",
       {{"action", "register"}, {"data", {{"client_id", "forged"}}}, {"fcm_token", "abc"}});
  // The order carries the host's real id, not the "forged" one sent with the registration.
  EXPECT_EQ(orders(0).Payload()[0]["data"]["client_id"], host.id);
  EXPECT_EQ(orders(1).status, 404);

  auto poll = std::async([&] { return Connect().Get("/push/abc?wait=4")->body; });
  EXPECT_EQ(request(host.id), 403);
  EXPECT_EQ(request(visitor.id), 200);
  // The request in the host's name was refused with 403 and does not show up. Values inside the
  // data arrive as text, so the bet of 50 becomes "50".
  EXPECT_EQ(ParseJson(poll.get())[0]["data"], (Json{{"client_id", visitor.id}, {"bet", "50"}}));
  EXPECT_EQ(Connect().Get("/push/abc?wait=0")->body, "[]");
}

TEST_F(BackendTest, TextsThatPlayersWriteHaveLengthLimits) {
  const Player player = NewPlayer();
  std::string fullPersian;
  // Each of these letters takes two bytes in UTF-8. The name is 24 characters and 48 bytes long
  // and passes, while 25 Latin letters are refused below, so the limit counts characters and not
  // bytes.
  for (int i = 0; i < 24; ++i) fullPersian += "ب";
  ASSERT_EQ(Save(player, {{"name", fullPersian}}).status, 200);

  const Json club = {{"name", "Rail Birds"},
                     {"description", ""},
                     {"status", "open"},
                     {"location", "any"},
                     {"options", {{"LogoIcon", "logo"}, {"scoreRequired", 0}}}};
  const auto clubWith = [&](const char* key, size_t length) {
    Json details = club;
    details[key] = std::string(length, 'c');
    return Json{{"action", "create"}, {"data", details}, {"limit", 10}};
  };
  const Json filter = {{"name", std::string(33, 's')},
                       {"location", "any"},
                       {"show_full", false},
                       {"rank", 0},
                       {"show_closed", false},
                       {"start", 0},
                       {"end", 2}};
  const auto profileWith = [&](Json members) {
    members["client_id"] = player.id;
    return Json{{"data", members}};
  };
  // Each length is one above its limit: 24 for the names of players and clubs, 80 for a
  // description, 32 for a search and 512 for the longer texts. A description of exactly 80 passes
  // at the end.
  const std::tuple<std::string, Json, std::string> tooLong[] = {
      {"profile", profileWith({{"name", std::string(25, 'n')}}), "name is too long"},
      {"profile", profileWith({{"avatar", {{"iconLink", std::string(513, 'l')}}}}), "iconLink is too long"},
      {"groupAction", clubWith("name", 25), "name is too long"},
      {"groupAction", clubWith("description", 81), "description is too long"},
      {"groupAction", Json{{"action", "search"}, {"data", filter}}, "name is too long"},
      {"updateHistory", Json{{"type", "add_box"}, {"data", std::string(513, 'h')}}, "data is too long"},
      {"report", Json{{"report_id", player.id}, {"reason", std::string(513, 'r')}}, "reason is too long"}};
  for (const auto& [link, body, refusal] : tooLong) {
    const Answer answer = Send(player, link, body);
    EXPECT_EQ(answer.status, 400) << link;
    EXPECT_EQ(answer.text, refusal) << link;
  }
  EXPECT_EQ(Send(player, "groupAction", clubWith("description", 80)).status, 200);
  EXPECT_EQ(Send(player, "login").Payload()["profile"]["name"], fullPersian);
}

// Every other player sees these names on one line, so they are stored so: a name sent with line breaks or
// other control characters is kept with spaces for them, and the save goes through.
TEST_F(BackendTest, NamesAreStoredOnOneLine) {
  const Player player = NewPlayer();
  const std::string sent =
      "\n\nEve\r\x01\x7f"
      "\xc2\x85X\xe2\x80\xa8Y\t";
  // After "Eve" come four control characters, the last being U+0085 in two bytes, and each turns
  // into one space. U+2028 becomes the space before "Y". Runs are not shortened, but spaces at
  // both ends are removed, so the leading line breaks and the tab leave no trace.
  const std::string kept = "Eve    X Y";
  ASSERT_EQ(Save(player, {{"name", sent}, {"score", 7}}).status, 200);
  EXPECT_EQ(Send(player, "login").Payload()["profile"]["name"], kept);
  const Json board =
      Send(player, "leaderboard", {{"name", "weekly"}, {"type", "weekly"}, {"score", "1000"}}).Payload();
  EXPECT_EQ(board["board"][0]["name"], kept);

  const std::string club = Found(player, "\nRail\n\nBirds\x1b", "open");
  const Json record = Send(player, "groupAction", {{"action", "get"}, {"group_id", club}}).Payload();
  EXPECT_EQ(record["name"], "Rail  Birds");
  EXPECT_EQ(record["data"]["members"][0]["name"], kept);
}

TEST_F(BackendTest, ABodyIsMeasuredBeforeItIsReadAndScannedBeforeItIsBuilt) {
  const Player player = NewPlayer();
  const auto nested = [](int depth) {
    return "{\"token\":\"t\",\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  std::string manyValues = "{\"a\":[0";
  // 25,001 zeros take about 50,000 bytes, which is under the 64 KiB that a login may have, so this
  // body is refused for its number of values and not for its size.
  for (int i = 0; i < 25'000; ++i) manyValues += ",0";
  manyValues += "]}";

  EXPECT_EQ(SendBytes("login", std::string((64 << 10) + 16, 'x')).status, 413);
  EXPECT_EQ(SendBytes("login", AesEncrypt(nested(40), key)).status, 400);
  EXPECT_EQ(SendBytes("login", AesEncrypt(manyValues, key)).status, 413);
  EXPECT_EQ(Send("login", {{"client_id", player.id}}).text, "register_required");
  // A profile may be far longer than any other request.
  EXPECT_EQ(Save(player, {{"notes", std::string(200 << 10, 'p')}}).status, 200);

  RawConnection chunked("127.0.0.1", backend->Port());
  // A chunked body announces no total length, so it cannot be measured in advance and is refused
  // with 411. The chunk of 16 bytes promised here never comes, so the reply must not wait for it.
  chunked.Write(
      "PUT /login/pool/1.2.0/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n");
  EXPECT_EQ(chunked.Status(), 411);

  const std::string login = Cipher({{"token", player.token}});
  RawConnection patient("127.0.0.1", backend->Port());
  patient.Write(PutHead("login", login.size(), "Expect: 100-continue\r\n"));
  // The sender holds its body back until it is told to go on. The interim reply has to come first,
  // or both sides would wait for each other.
  EXPECT_EQ(patient.Read("\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  patient.Write(login);
  EXPECT_EQ(patient.Status(), 200);
}

TEST_F(BackendTest, OneAddressCannotTakeEveryConnection) {
  std::vector<RawConnection> idle;
  // An unfinished request line keeps a connection open without giving the backend anything to
  // answer, so 64 of these use up the share of one address.
  for (int i = 0; i < 64; ++i) idle.emplace_back("127.0.0.1", backend->Port()).Write("PUT /");
  // The accepting threads take connections side by side, so one that arrives just behind the others could be
  // given its place before one of them.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(RawConnection("127.0.0.1", backend->Port()).Status(), 503);

  const std::string sync = Cipher({{"version", "1.2.0"}});
  RawConnection neighbour("127.0.0.2", backend->Port());
  neighbour.Write(PutHead("sync", sync.size()) + sync);
  EXPECT_EQ(neighbour.Status(), 200);

  idle.clear();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The backend notices the closed connections only after a moment, so the request is repeated
  // until it is let in, for at most 5 seconds.
  while (Send("sync", {{"version", "1.2.0"}}).status != 200 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Send("sync", {{"version", "1.2.0"}}).status, 200);
}

// The table of open files is grown once, as the backend starts, to hold every connection that it may take:
// growing it later, while the backend's threads run, stops every thread that opens a file meanwhile.
TEST_F(BackendTest, TheFileTableHoldsEveryConnectionFromTheStart) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  std::ifstream status("/proc/self/status");
  size_t slots = 0;
  for (std::string line; std::getline(status, line);) {
    // The backend runs inside the test process, so the process's own entry tells the size of its
    // table. The label has seven characters, and stoul skips the blanks after it.
    if (line.starts_with("FDSize:")) slots = std::stoul(line.substr(7));
  }
  EXPECT_GE(slots, std::min<size_t>(2 * 10'000, limit.rlim_cur));
}

// Work that a sender has spent is theirs alone to wait for: they are told when to ask again, while another
// account, or another address, is answered.
TEST_F(BackendTest, ASenderWhoHasSpentTheirWorkIsToldWhenToAskAgain) {
  // At this rate one unit takes 1000 seconds to come back, so nothing is regained while the test
  // runs. An allowance of 0 still lets the first request through and refuses the next, because
  // work is charged once it has been done.
  constexpr Allowance kNone{.perSecond = 0.001, .most = 0};
  const auto isRefused = [](const Answer& answer) {
    return answer.status == 429 && answer.text == "too many requests" && std::stoi(answer.retryAfter) >= 1;
  };
  {
    SCOPED_TRACE("an account");
    Restart([&](BackendOptions& options) { options.accountWork = kNone; });
    const Player spent = NewPlayer();
    // The login inside NewPlayer has already spent what the account had, so its very next request
    // is refused.
    EXPECT_TRUE(isRefused(Send(spent, "getMyProfile")));
    EXPECT_TRUE(isRefused(Save(spent, {{"name", "Spent"}})));
    EXPECT_NE(NewPlayer().id, "") << "another account logs in";
  }
  {
    SCOPED_TRACE("an address");
    Restart([&](BackendOptions& options) { options.addressWork = kNone; });
    EXPECT_EQ(Send("sync", {{"version", "1.2.0"}}).status, 200);
    EXPECT_TRUE(isRefused(Send("sync", {{"version", "1.2.0"}})));
    // On its head alone: the spent address's largest body is never waited for.
    RawConnection large("127.0.0.1", backend->Port());
    // Announces 512 KiB and sends none of it, so a reply can come only if the backend decides on
    // the head.
    large.Write(PutHead("profile", 512 << 10));
    const std::string head = large.Read("\r\n\r\n");
    EXPECT_TRUE(head.starts_with("HTTP/1.1 429 ")) << head;
    EXPECT_NE(head.find("\r\nRetry-After: "), std::string::npos) << head;
    const std::string sync = Cipher({{"version", "1.2.0"}});
    RawConnection neighbour("127.0.0.2", backend->Port());
    neighbour.Write(PutHead("sync", sync.size()) + sync);
    EXPECT_EQ(neighbour.Status(), 200);
  }
  {
    SCOPED_TRACE("new accounts from an address");
    Restart([&](BackendOptions& options) { options.registrations = {.perSecond = 0.001, .most = 1}; });
    // An allowance of 1 admits two accounts, since the second one is let in at 0 and overdraws it.
    // The third is refused.
    for (int i = 0; i < 2; ++i) EXPECT_NE(NewPlayer().id, "");
    EXPECT_TRUE(isRefused(Send("register", {{"fcm_token", ""}})));
    // On its head alone, as any spent sender.
    RawConnection more("127.0.0.1", backend->Port());
    more.Write(PutHead("register", 1 << 10));
    EXPECT_TRUE(more.Read("\r\n\r\n").starts_with("HTTP/1.1 429 "));
    const std::string registration = Cipher({{"fcm_token", ""}});
    RawConnection neighbour("127.0.0.2", backend->Port());
    neighbour.Write(PutHead("register", registration.size()) + registration);
    EXPECT_EQ(neighbour.Status(), 200);
  }
}

// A refusal's connection is read until its sender has sent all of its body, so that the reply is not lost to
// a reset; an address that goes on sending bodies that are refused has only a few of them read so.
TEST_F(BackendTest, ASpentAddressHasOnlyAFewRefusedBodiesReadAway) {
  Restart([&](BackendOptions& options) { options.addressWork = {.perSecond = 0.001, .most = 0}; });
  EXPECT_EQ(Send("sync", {{"version", "1.2.0"}}).status, 200);
  std::vector<RawConnection> refused;
  for (int i = 0; i < 12; ++i) {
    // The single byte starts a body that is never completed, so the backend has to choose between
    // reading on and closing.
    refused.emplace_back("127.0.0.1", backend->Port()).Write(PutHead("profile", 512 << 10) + "x");
    EXPECT_TRUE(refused.back().Read("\r\n\r\n").starts_with("HTTP/1.1 429 "));
  }
  // The first write draws a reset from connections that the backend has closed, and after the
  // pause a second write tells them apart: it fails there and still succeeds on those being read.
  for (const RawConnection& connection : refused) connection.Sends("more");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const int stillRead = static_cast<int>(std::ranges::count_if(
      refused, [](const RawConnection& connection) { return connection.Sends("more"); }));
  EXPECT_GE(stillRead, 1);
  EXPECT_LE(stillRead, 4);
}

// Addresses of one IPv6 network are one sender: picking another address of the /64 makes no new allowance.
TEST_F(BackendTest, NewAccountsAreLimitedPerIPv6Network) {
  backend.reset();
  // The dispatcher is called directly, because a loopback socket cannot come from these addresses.
  // The backend is stopped first, so that two do not work on one data folder.
  Dispatcher dispatcher({.dataFolder = folder.Path(),
                         .now = [this] { return now.load(); },
                         .registrations = {.perSecond = 0.001, .most = 1}});
  const auto registerFrom = [&](const std::string& address) {
    return dispatcher.Answer("register", Cipher({{"fcm_token", ""}}), "127.0.0.1", address).status;
  };
  // The allowance is spent by the second account of a sender.
  for (const char* address : {"2001:db8:1:2::1", "2001:db8:1:2::2"}) EXPECT_EQ(registerFrom(address), 200);
  EXPECT_EQ(registerFrom("2001:db8:1:2:ffff:ffff:ffff:fffe"), 429);
  EXPECT_EQ(registerFrom("2001:db8:1:3::1"), 200);
  // The mapped form and the plain form of an IPv4 address share one allowance: two registrations
  // through the first leave none for the second.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(registerFrom("::ffff:198.51.100.1"), 200);
  EXPECT_EQ(registerFrom("198.51.100.1"), 429);
}

// Writes that wait for the database, from more addresses than there are workers, leave the reads workers to
// be answered on: here another process holds the database's write lock meanwhile.
TEST_F(BackendTest, WritesThatWaitForTheDatabaseKeepNoReadWaiting) {
  Database holder(folder.Path() / "backend.db", Database::Durability::process);
  // Takes SQLite's write lock at once. Other connections can still read but have to wait before
  // they write.
  holder.RunScript("BEGIN IMMEDIATE");
  std::atomic<bool> released = false;
  // Declared after the database connection, so the thread is joined before that connection is
  // destroyed. The flag is set before the commit, so a read that had to wait for the lock would
  // find it already true.
  std::jthread releaser([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    released = true;
    holder.RunScript("COMMIT");
  });
  const std::string registration = Cipher({{"fcm_token", ""}});
  std::vector<RawConnection> writes;
  for (int i = 0; i < 40; ++i) {
    writes.emplace_back(fmt::format("127.0.0.{}", 10 + i), backend->Port())
        .Write(PutHead("register", registration.size()) + registration);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Send("serverTime", Json::object()).status, 200);
  EXPECT_FALSE(released) << "the read waited for the writes";
  for (const RawConnection& write : writes) EXPECT_EQ(write.Status(), 200);
}

// One address sending its largest bodies on many connections holds a share of the room for bodies, and
// leaves the rest to everyone else.
TEST_F(BackendTest, OneAddressCannotHoldEveryBodyInFlight) {
  constexpr size_t kLargeBody = 512 << 10;
  std::vector<RawConnection> large;
  // 16 bodies of 512 KiB announce 8 MiB from one address. One byte of each is sent, so the room
  // must be set aside by the announced length and stays taken while the rest is awaited.
  for (int i = 0; i < 16; ++i)
    large.emplace_back("127.0.0.1", backend->Port()).Write(PutHead("profile", kLargeBody) + "x");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  RawConnection oneMore("127.0.0.1", backend->Port());
  oneMore.Write(PutHead("profile", kLargeBody) + "x");
  EXPECT_EQ(oneMore.Status(), 503);

  // Read whole and answered as what it is, a body that is no request.
  RawConnection neighbour("127.0.0.2", backend->Port());
  // The same size from another address is accepted and read to its end. It gets 400 for its
  // contents, where a lack of room would have given 503.
  neighbour.Write(PutHead("profile", kLargeBody) + std::string(kLargeBody, 'x'));
  EXPECT_EQ(neighbour.Status(), 400);
}

// A full backend makes room for a newcomer by ending a push poll of the address that holds the most places;
// the poll's device asks again.
TEST_F(BackendTest, AFullBackendShedsAPollOfTheLargestHolderForANewcomer) {
  Restart([](BackendOptions& options) { options.mostConnections = 4; });
  NewPlayer("crowd1"), NewPlayer("crowd2"), NewPlayer("crowd3");
  const auto pollFrom = [&](const std::string& from, const std::string& pushToken) {
    auto connection = std::make_shared<RawConnection>(from, backend->Port());
    connection->Write(fmt::format("GET /push/{}?wait=3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", pushToken));
    return std::async(std::launch::async, [connection] { return connection->Read(); });
  };
  NewPlayer("single");
  auto single = pollFrom("127.0.0.2", "single");
  std::vector<std::future<std::string>> crowd;
  for (const char* token : {"crowd1", "crowd2", "crowd3"}) crowd.push_back(pollFrom("127.0.0.1", token));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  const std::string sync = Cipher({{"version", "1.2.0"}});
  RawConnection newcomer("127.0.0.3", backend->Port());
  newcomer.Write(PutHead("sync", sync.size()) + sync);
  EXPECT_EQ(newcomer.Status(), 200);
  const auto isAnswered = [](std::future<std::string>& poll) {
    return poll.wait_for(std::chrono::milliseconds(200)) == std::future_status::ready;
  };
  // The checks take well under the polls' own 3 seconds: 300 ms before the newcomer and at most
  // 200 ms for each poll. An answer seen here therefore comes from shedding and not from a poll
  // that ran out.
  EXPECT_EQ(std::ranges::count_if(crowd, isAnswered), 1) << "one of the crowd's polls is shed";
  EXPECT_FALSE(isAnswered(single));
}

TEST_F(BackendTest, APollWakesOnlyForItsOwnPlayerAndNeedsAKnownPushToken) {
  const Player sender = NewPlayer(), first = NewPlayer("first"), second = NewPlayer("second");
  const auto notify = [&](const Player& target, const std::string& body) {
    return Send(sender, "notification_to",
                {{"target_id", target.id}, {"title", "t"}, {"body", body}, {"data", Json::object()}})
        .status;
  };
  EXPECT_EQ(Poll("nobody", 30).get(), "404 unknown push token");

  auto toFirst = Poll("first", 30);
  auto toSecond = Poll("second", 30);
  // Lets both polls reach the backend, so that the message wakes a waiting poll and is not merely
  // found by one that comes later.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(notify(first, "for the first"), 200);
  const std::string woken = toFirst.get();
  EXPECT_TRUE(woken.starts_with("200 ") && woken.find("for the first") != std::string::npos) << woken;
  EXPECT_EQ(toSecond.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);

  ASSERT_EQ(notify(second, "for the second"), 200);
  EXPECT_NE(toSecond.get().find("for the second"), std::string::npos);
  // The message was handed out with the previous poll, so this one waits out its second and
  // returns an empty list.
  EXPECT_EQ(Poll("second", 1).get(), "200 []");
  // This poll is accepted before its push token is complete, so the backend has to register it
  // when the rest arrives and still wake it for the message.
  auto inParts = Poll("second", 30, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(notify(second, "in parts"), 200);
  EXPECT_NE(inParts.get().find("in parts"), std::string::npos);
  EXPECT_EQ(Poll("nobody", 30, true).get(), "404 unknown push token");

  // A third poll of one player ends the oldest.
  auto oldest = Poll("first", 30);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto older = Poll("first", 30);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto newest = Poll("first", 30);
  // Being replaced looks to the device like a poll that ran out, an empty list with 200, long
  // before the 30 seconds are over.
  EXPECT_EQ(oldest.get(), "200 []");
  notify(first, "again");
  // Of the two polls left, the older one gets the next message and the newer goes on waiting for
  // the one after, so no message is delivered twice.
  EXPECT_NE(older.get().find("again"), std::string::npos);
  EXPECT_EQ(newest.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  notify(first, "last");
  EXPECT_NE(newest.get().find("last"), std::string::npos);
}

}  // namespace
}  // namespace lumen::server
