/*
 * Sends requests through Post to a test server and records which callback runs, in which order and
 * with what. Note turns a reply into one line, such as "done 200 ok", with a dash for a member
 * that is unset. Replies reach the callbacks while Pump or Poll runs, so a test sends, pumps and
 * then compares the lines; a request that cannot start reports its error during the call itself.
 */
#include "services/post.h"

#include <future>

#include "servicelib/player_data.h"
#include "support/web_test.h"

namespace lumen {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

SharedPairs Share(Pairs pairs) { return std::make_shared<const Pairs>(std::move(pairs)); }

class Transport : public test::WebTest {
 protected:
  RespondCallback Note(const std::string& side) {
    return [this, side](const Respond& respond) {
      calls.push_back(side + " " + respond.response_type.value_or("-") + " " + respond.data.value_or("-"));
    };
  }

  RoutineHandle Send(const SharedPairs& pairs = Share({{"a", 1}})) {
    return Post::Request(RequestType::login, Note("done"), Note("error"), pairs);
  }

  std::vector<std::string> calls;
};

TEST_F(Transport, PutsEncryptedPairsAndGetsWithoutAny) {
  // Values travel as text: 5 becomes "5" and true becomes "True". The empty list further down
  // leaves nothing to put and turns the request into a GET without a body.
  Send(Share({{"name", "abc"}, {"limit", 5}, {"update_group", true}}));
  EXPECT_THAT(calls, IsEmpty());
  Pump();
  // The stored client id, encrypted with the same key, takes the place of guest at the end of the
  // address.
  PlayerData::Save("client_id", "c7", Services::setting().cryptKey);
  Send(Share({}));
  Pump();

  const std::string address = "/login/pool/" + Application::Version();
  EXPECT_THAT(Requests(),
              ElementsAre(testing::FieldsAre("PUT", address + "/guest",
                                             R"({"name":"abc","limit":"5","update_group":"True"})"),
                          testing::FieldsAre("GET", address + "/c7", "")));
  EXPECT_THAT(calls, ElementsAre("done 200 ok", "done 200 ok"));
}

TEST_F(Transport, OnlyTheStatusDecidesTheSide) {
  log.Expect("Handling the reply to login");
  const std::string key = Services::setting().cryptKey;
  // A 200 reply goes to done even when its own response_type says 404. A reply that is empty with
  // status 200, or is not a readable object, becomes error 400, while an empty 500 reply reaches
  // the error side with both members unset.
  const std::pair<Handler, std::string> cases[] = {
      {Raw(Crypt::Encrypt(R"({"response_type":"404","extra":1})", key)), "done 404 -"},
      {Reply("register_required", 403), "error 403 register_required"},
      {Raw("", 500), "error - -"},
      {Raw(""), "error 400 "},
      {Raw(Crypt::Encrypt("[1]", key)), "error 400 "},
      {Raw("<html>Bad gateway</html>", 502), "error 400 "},
  };
  for (const auto& [handler, expected] : cases) {
    calls.clear();
    Answer(handler);
    Send();
    Pump();
    EXPECT_THAT(calls, ElementsAre(StartsWith(expected)));
  }
}

TEST_F(Transport, FailuresToStartAreReportedInsideTheCall) {
  // An empty text is accepted, but a null stops the request, and only the first one, b, is named.
  EXPECT_FALSE(Send(Share({{"a", ""}, {"b", std::nullopt}, {"c", std::nullopt}})));
  log.Expect("Starting a request");
  Services::setting().cryptKey = "too short";
  EXPECT_FALSE(Send());

  EXPECT_THAT(calls, ElementsAre("error 403 b : Value cannot be null", StartsWith("error 500 ")));
  Pump();
  EXPECT_THAT(Requests(), IsEmpty());
}

TEST_F(Transport, AClosedPortAndAnUnknownTypeAre500) {
  Post::Request(static_cast<RequestType>(8), Note("done"), Note("error"), Share({}));
  StopServer();
  Send();
  Pump();
  EXPECT_THAT(calls, ElementsAre("error 500 server not responding", "error 500 server not responding"));
}

TEST_F(Transport, ASilentServerTimesOutAfterWholeSeconds) {
  std::promise<void> release;
  // The handler holds its reply back until release is set, so the request can end only by its
  // timeout.
  Answer([released = release.get_future().share()](const auto&, auto&) { released.wait(); });
  // The fraction is cut off, not rounded: 7.9 gives up after 7 seconds.
  Services::setting().timeout = 7.9f;
  Send();
  while (Requests().empty()) HttpClient::Poll();

  EXPECT_TRUE(RunUntil([&] {
    HttpClient::Poll();
    return !calls.empty();
  }));
  release.set_value();
  EXPECT_THAT(calls, ElementsAre("error 408 Request timeout"));
  EXPECT_NEAR(Time::RealNow(), 7, 0.1);
}

TEST_F(Transport, JoinsOnlyARunningRequestWithTheVerySameList) {
  const SharedPairs pairs = Share({{"a", 1}});
  Post::Request(RequestType::login, Note("first"), {}, pairs);
  // Joined callbacks run in the order they were added. The request no longer counts as running by
  // then, so the Send in this one starts a new request, which is the fourth and gives the last
  // line.
  Post::Request(
      RequestType::login, [&](const Respond&) { Send(pairs); }, {}, pairs);
  Post::Request(RequestType::login, Note("joined"), {}, pairs);
  Post::Request(RequestType::login, Note("equal list"), {}, Share(*pairs));
  Post::Request(RequestType::gift, Note("other type"), {}, pairs);
  Pump();

  EXPECT_EQ(Requests().size(), 4u);
  EXPECT_THAT(calls, ElementsAre("first 200 ok", "joined 200 ok", "equal list 200 ok", "other type 200 ok",
                                 "done 200 ok"));
}

TEST_F(Transport, AThrowingCompletionGets400AndAThrowingErrorCallbackRunsOnce) {
  log.Expect("broken completion");
  log.Expect("broken error callback");
  const auto onError = [&](const Respond& respond) {
    Note("error")(respond);
    throw std::runtime_error("broken error callback");
  };
  // The completion's exception is handed to onError as a 400 with its text. What onError throws is
  // only logged, since passing it on would call onError a second time.
  Post::Request(
      RequestType::login, [](const Respond&) { throw std::runtime_error("broken completion"); }, onError,
      Share({}));
  Pump();
  Answer(Reply("no", 404));
  Post::Request(RequestType::login, {}, onError, Share({}));
  Pump();
  EXPECT_THAT(calls, ElementsAre("error 400 broken completion", "error 404 no"));
}

TEST_F(Transport, FlushedAndStoppedRequestsCallNothing) {
  const auto flushAndAskAgain = [&](const Respond&) {
    // Flush drops the Send() that is still under way, but not the request made right after it,
    // even though both happen inside a callback.
    Post::Flush();
    Post::Request(RequestType::login, Note("later"), {}, Share({}));
  };
  const SharedPairs stopped = Share({});
  // A stopped request cannot be joined, so the next call with the same list gets a request of its
  // own.
  Send(stopped).Stop();
  Post::Request(RequestType::login, flushAndAskAgain, Note("error"), stopped);
  Send();
  Pump();
  EXPECT_THAT(calls, ElementsAre("later 200 ok"));
}

TEST_F(Transport, LogsNoTokenButDeliversThem) {
  log.Allow("API : Post = register");
  Services::setting().logLevel = 4;
  const std::string profile = R"({"name":"Ada", "token" : "SECRET-2","fcm_token":"SECRET-3"})";
  // The profile occurs here as an object and again as quoted text, with escaped quotes and a space
  // before one colon, so masking has to find the tokens in both forms.
  const std::string data = CompactJson({{"profile", ParseJson(profile)}, {"quoted", profile}});
  for (const int status : {200, 403}) {
    Answer(Reply(data, status, "SECRET-1"));
    Respond delivered;
    const auto keep = [&](const Respond& respond) { delivered = respond; };
    Post::Request(RequestType::register_, keep, keep, Share({}));
    Pump();
    EXPECT_EQ(delivered.token, "SECRET-1");
    EXPECT_EQ(delivered.data, data);
  }
  EXPECT_EQ(
      log.Count(R"(API : Post = register => {"profile":{"name":"Ada","token":"***","fcm_token":"***"})"), 2);
  EXPECT_EQ(log.Count("SECRET"), 0);
}

}  // namespace
}  // namespace lumen
