/*
 * Drives Social against a test server and compares what it sends and how it takes the replies. The
 * fixture gives the session a known client id and token, and Sent() turns each new request into a
 * line with its link and its members in order, so one list covers a series of calls. Other tests
 * follow replies into callbacks, the secure store and the next login, and the last one talks to
 * the local backend in place of prepared answers.
 */
#include "config/config.h"
#include "config/mode.h"
#include "platform/core/text.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "social/club_data.h"
#include "startup/app_config.h"
#include "support/web_test.h"
#include "support/world.h"

namespace lumen {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Velora::Social;

class BackendClient : public test::WebTest {
 protected:
  BackendClient() {
    Social::SetClientID("me");
    Social::SetToken("key");
    GameManager::SetConfig(std::make_shared<Config>());
  }
  ~BackendClient() override { GameManager::SetConfig(nullptr); }

  // The link and the members of each request since the last call. The session's own values show as bare keys.
  std::vector<std::string> Sent() {
    Pump();
    // A member equal to its entry here shows as its key alone, and a different value is written
    // out: Login("other") gives token=other, and an empty fcm_token gives fcm_token= with nothing
    // behind it.
    const Json common{{"token", "key"},
                      {"client_id", "me"},
                      {"product_id", Application::Identifier()},
                      {"device_id", Application::DeviceId()},
                      {"version", Application::Version()}};
    std::vector<std::string> lines;
    for (const auto requests = Requests(); seen_ < requests.size(); ++seen_) {
      // The path starts with a slash, so part 0 is empty and part 1 is the link.
      std::string line = Split(requests[seen_].path, '/').at(1) + ":";
      for (const Json body = ParseJson(requests[seen_].body); const auto& [key, value] : body.items()) {
        // A key that common lacks is compared with null, so its value is written out even when it
        // equals a session value, as in report_by=me.
        line += " " + key + (common.value(key, Json()) == value ? "" : "=" + Shown(value));
      }
      lines.push_back(line);
    }
    return lines;
  }

  // Profile saves leave only when their worker threads are done.
  void PumpUntilRequests(std::size_t count) {
    // The limit ends a wait that would never succeed. The last Pump(1) gives a surplus request
    // time to show up, so that too high a count is noticed as well.
    for (int i = 0; i < 100'000 && Requests().size() < count; ++i) Pump();
    Pump(1);
  }

  Social social;

 private:
  static std::string Shown(const Json& value) {
    // Objects and arrays are shortened to their kind, so a line proves only that such a value
    // arrived as JSON and not as quoted text.
    if (value.is_string()) return value;
    return value.is_object() ? "{}" : value.is_array() ? "[]" : "not text";
  }

  std::size_t seen_ = 0;
};

TEST_F(BackendClient, AccountOperationsSendTheirPairsInOrder) {
  social.Register();
  social.Login("other");
  social.GetMyProfile({}, {});
  social.UpdateFCMToken("push");
  social.Notification_To("you", "t", "b", R"({"a":1})");
  social.GetOnlineServersInfo({});
  EXPECT_THAT(
      Sent(),
      ElementsAre("register: client_id product_id google_id= version device_id fcm_token= market=site",
                  "login: token=other product_id client_id device_id",
                  "getMyProfile: product_id client_id token",
                  "fcm_token: product_id client_id token fcm_token=push",
                  "notification_to: product_id client_id token target_id=you title=t body=b data={}",
                  "get_servers_info: token product_id client_id"));
}

TEST_F(BackendClient, SingleOperationsSendTheirPairsInOrder) {
  Mode mode;
  mode.name = "Harbour";
  social.Collect_Reward({5, 6}, {});
  social.ValidateInviteToken("g", {}, {});
  // A deposit other than 0 goes before the withdrawal: 3 and 7 send deposit=3 alone, while 0 and 7
  // send withdraw=7.
  social.Investment("t", "d", {}, {}, 3, 7);
  social.Investment("t", "d", {}, {}, 0, 7);
  social.UpdateClientHistory("add_coin", R"({"count":5})");
  social.GetCueTexture("n", "l", {});
  social.VarifyMatchSession(mode, {}, {});
  social.Report("you", "rude");
  social.GetEventData("e", {}, {});
  social.Leaderboard("n", "t", 5'000'000'000, {}, {});
  social.LeaderboardClub("n", "t", "", true, 1, {}, {});
  EXPECT_THAT(
      Sent(),
      ElementsAre("collectReward: token client_id product_id credited=[]",
                  "gift: product_id device_id gift_id=g invited=true client_id",
                  "investment: product_id token client_id type=t deposit_type=d deposit=3",
                  "investment: product_id token client_id type=t deposit_type=d withdraw=7",
                  "updateHistory: product_id client_id token type=add_coin data={}",
                  "getCueTexture: token product_id client_id name=n link=l",
                  "varifyMatch: token product_id mode={} mode_name=Harbour",
                  "report: token report_by=me product_id report_id=you reason=rude", "joinEvent: event_id=e",
                  "leaderboard: name=n type=t token product_id client_id device_id score=5000000000",
                  "getGroupLeaderboard: name=n type=t token product_id group_id= device_id update_group=True "
                  "score=1 client_id"));
}

TEST_F(BackendClient, ClubAndHallOperationsSendTheirPairsInOrder) {
  ClubData club;
  club.id = "g";
  social.SearchClub("n", "any", false, 0, true, 0, 20, {}, {});
  social.CreateClub(club, 9, {}, {});
  social.EditClub(club, {}, {});
  social.GetClubInfo("g", {}, {});
  social.ClubPromote("g", "you", "officer", {}, {});
  social.ApproveJoinClub("g", "you", {}, {});
  social.InviteClub("g", "you", {}, {});
  social.ChallengeRequest("you", "{}", {}, {});
  social.ChallengeRegister("{}", "", {}, {});
  social.ChallengeGetOrders(0, 10, {}, {});
  const std::string clubs = "groupAction: token product_id ";
  const std::string hall = "challenge: token product_id client_id ";
  EXPECT_THAT(
      Sent(),
      ElementsAre(clubs + "client_id action=search data={}",
                  clubs + "client_id data={} member_types=[] action=create limit=50 score=9",
                  clubs + "group_id=g client_id data={} action=modify", clubs + "group_id=g action=get",
                  clubs + "client_id group_id=g target_id=you action=promote promote_to=officer",
                  clubs + "client_id group_id=g action=approve target_id=you",
                  clubs + "group_id=g target_id=you action=invite",
                  hall + "action=request target_id=you data={}",
                  hall + "data={} action=register fcm_token=", hall + "from=0 count=10 action=get_orders"));
  // Sent() parses the body and loses its layout, so the raw text is checked here: data keeps its
  // line breaks and two-space indent, and its values stay JSON values instead of becoming texts.
  EXPECT_THAT(Requests().at(0).body, HasSubstr("\n  \"show_full\": false,\n  \"rank\": 0,\n"));
}

TEST_F(BackendClient, AnUnreadableTimeOrProfileFailsWith400) {
  log.Expect("Handling the reply");
  std::vector<std::string> results;
  const auto onError = [&](const Respond& respond) { results.push_back(*respond.response_type); };
  // The first time does not fit into 32 bits and must still pass; a missing or null time counts as
  // unreadable.
  for (const char* data : {R"({"server_time":5000000000})", "{}", R"({"server_time":null})"}) {
    Answer(Reply(data));
    social.GetServerTime([&](std::int64_t time) { results.push_back(std::to_string(time)); }, onError);
    Pump();
  }
  // The last answer is still in force, so the profile is read from a text that holds none. Its
  // error arrives during the Pump inside Sent(), which therefore has to come before the check of
  // results.
  social.GetProfile(
      "you", [&](const auto&) { results.push_back("profile"); }, onError);
  EXPECT_EQ(Sent().back(), "profile: product_id client_id=you token");
  EXPECT_THAT(results, ElementsAre("5000000000", "400", "400", "400"));
}

TEST_F(BackendClient, ABanIsStoredBeforeTheErrorCallbackRuns) {
  // The cases build on each other, because "banned" is cleared before each one but client_id_tmp
  // is not. Without a known id a ban is not stored; the fourth case stores X, the fifth does not
  // replace it with Y, and in the last one the id kept from before is enough.
  const std::pair<const char*, const char*> cases[] = {
      {"register_required", " "},
      {R"({"banned":false,"client_id":"X"})", " "},
      {R"({"banned":true})", " "},
      {R"({"banned":true,"client_id":"X"})", "true X"},
      {R"({"banned":true,"client_id":"Y"})", "true X"},
      {R"({"banned":true})", "true X"},
  };
  for (const auto& [data, expected] : cases) {
    SecureStore::SetText("banned", "");
    Answer(Reply(data, 403));
    std::string stored;
    social.GetOffers({}, [&](const Respond&) {
      stored = SecureStore::Text("banned") + " " + SecureStore::Text("client_id_tmp");
    });
    Pump();
    EXPECT_EQ(stored, expected) << data;
  }
}

TEST_F(BackendClient, SavesArriveInCallOrderAsTheProfileWasAtEachCall) {
  constexpr int kSaves = 12;
  const auto profile = std::make_shared<Profile>();
  profile->coin = -1;
  // This save never gets a request of its own: the same client saves again when coin is 5, before
  // this one has left. So 13 calls make 12 requests.
  social.UpdateProfile(profile,
                       [](const Respond&) { FAIL() << "The same client's next save replaces this one"; }, {});
  // The shared profile changes right after each call, so a save that read it later would send a
  // wrong number. Each other client is gone at the end of its pass, and its save must still
  // arrive.
  for (profile->coin = 0; profile->coin < kSaves; ++profile->coin) {
    Social other;
    (profile->coin == 5 ? social : other).UpdateProfile(profile, {}, {});
  }
  PumpUntilRequests(kSaves);

  const auto requests = Requests();
  ASSERT_EQ(std::ssize(requests), kSaves);
  for (int i = 0; i < kSaves; ++i) EXPECT_EQ(ParseJson(requests[i].body).at("data").at("coin"), i);
  EXPECT_EQ(Sent().front(), "profile: product_id client_id token data={} version market=site");
}

TEST_F(BackendClient, OnlyRegisterRequiredMakesTheNextLoginRegisterAnew) {
  int failures = 0;
  const auto logIn = [&](Handler answer) {
    Answer(answer);
    social.RegisterAndLogin([] { FAIL(); }, [&] { ++failures; });
    return Sent();
  };
  const std::string login = "login: token product_id client_id device_id";
  // A 503 changes nothing for the next attempt. The register_required reply still answers a login,
  // but makes the following attempt register with an empty client id, and a failed registration
  // leaves that in force.
  EXPECT_THAT(logIn(Reply("busy", 503)), ElementsAre(login));
  EXPECT_THAT(logIn(Reply("register_required", 403)), ElementsAre(login));
  EXPECT_THAT(logIn(Reply("busy", 503)), ElementsAre(HasSubstr("register: client_id= ")));

  log.Expect("Reading the login reply");
  // One answer serves both requests: it is a good registration with the token fresh, but its
  // config, an array, makes it an unreadable login reply, so this attempt fails as well.
  EXPECT_THAT(logIn(Reply(R"({"config":[]})", 200, "fresh")),
              ElementsAre(HasSubstr("register:"), "login: token=fresh product_id client_id= device_id"));
  EXPECT_EQ(failures, 4);
}

TEST_F(BackendClient, SpeaksWithTheLocalBackend) {
  const test::World world;
  Services::setting().onlineUrl = Services::setting().offlineUrl = world.ServerUrl();
  // The fixture's id is dropped, since the real one comes with the profile in the login reply.
  // Each step below needs the reply of the one before.
  Social::SetClientID("");
  Respond reply;
  const auto keep = [&](const Respond& respond) { reply = respond; };
  const auto fail = [](const Respond& respond) { FAIL() << respond.ToMaskedString(); };

  social.GetAppConfig(keep, fail,
                      std::make_shared<const Pairs>(
                          Pairs{{"version", Application::Version()}, {"product_id", Social::AppID()}}));
  Pump();
  EXPECT_TRUE(AppConfig::FromJson(reply.data.value())->active);
  social.Register(keep, fail);
  Pump();
  social.Login(reply.token, keep, fail);
  Pump();
  const auto profile = Profile::FromJson(CompactJson(reply.ParseData().at("profile")));
  Social::SetClientID(profile->client_id);
  Social::SetToken(profile->token);

  profile->name = "Ada";
  // Asking for the profile inside the completion makes sure that the save was answered first.
  social.UpdateProfile(
      profile, [&](const Respond&) { social.GetMyProfile(keep, fail); }, fail);
  // Clearing reply lets the loop notice the new data, and HasFailure ends it if fail has run
  // instead.
  for (reply = {}; !reply.data && !HasFailure();) Pump();
  EXPECT_EQ(Profile::FromJson(reply.data.value())->name, "Ada");
}

}  // namespace
}  // namespace lumen
