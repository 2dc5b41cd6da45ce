#include "platform/http/http_client.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <future>
#include <utility>

#include "platform/host/application.h"
#include "platform/host/device_services.h"
#include "support/scene_test.h"

namespace lumen {
namespace {

using ::testing::ElementsAre;
using Request = const httplib::Request&;
using Reply = httplib::Response&;

class Http : public test::SceneTest {
 protected:
  // server is declared before port_, so it is already built when this binds it to a free port.
  Http() : port_(server.bind_to_any_port("127.0.0.1")) {
    server.Put("/echo", [this](Request request, Reply reply) {
      const std::lock_guard lock(mutex_);
      // Ten bytes are enough to tell uploads apart and keep a failure message short when the body
      // is megabytes long.
      bodies_.push_back(request.body.substr(0, 10));
      reply.set_content(request.body, "application/octet-stream");
    });
    server.Get("/missing", [](Request, Reply reply) {
      reply.status = 404;
      reply.set_content("gone", "text/plain");
    });
    server.Get("/to",
               [](Request request, Reply reply) { reply.set_redirect(request.get_param_value("url")); });
    // A promise hands out its future once; sharing it lets several held requests wait for the same
    // release.
    server.Get("/held", [released = release_.get_future().share()](Request, Reply) { released.wait(); });
    server.Get("/push/(\\w+)", [](Request request, Reply reply) {
      // The token in the path comes back as data, so "/push/abc" is answered with "to": "abc" and
      // an empty title and body.
      reply.set_content(R"([{"title": "", "body": "", "data": {"to": ")" + request.matches[1].str() + "\"}}]",
                        "text/plain");
    });
    // The constructor then spins until the server reports that it runs, so neither a first request
    // nor an early stop can come before it.
    serving_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }

  ~Http() override {
    // Faults, device services and the application are set through static calls and would otherwise
    // leak into the next test.
    HttpClient::SetFaults({});
    DeviceServices::Reset();
    Application::Close();
    // This must come before stop and join: a handler still waiting in "/held" would keep the
    // server thread from ending.
    Release();
    server.stop();
    serving_.join();
  }

  std::string Url(const std::string& path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

  // Even a request that cannot succeed must not be done right after Send; its outcome shows only
  // once Settle has run.
  HttpResponse Fetch(HttpRequest request) {
    const auto transfer = HttpClient::Send(std::move(request));
    EXPECT_FALSE(transfer->IsDone());
    HttpClient::Settle();
    EXPECT_TRUE(transfer->IsDone());
    return transfer->Response();
  }

  std::shared_ptr<HttpTransfer> Upload(std::string body) {
    return HttpClient::Send(
        {.url = Url("/echo"), .method = HttpMethod::put, .body = std::move(body), .queue = "saves"});
  }

  std::vector<std::string> Bodies() {
    const std::lock_guard lock(mutex_);
    return bodies_;
  }

  // Lets the held requests be answered.
  void Release() {
    // Setting a promise twice throws, and the destructor releases again after a test that already
    // did.
    if (!std::exchange(isReleased_, true)) release_.set_value();
  }

  httplib::Server server;

 private:
  int port_;
  std::thread serving_;
  std::promise<void> release_;
  bool isReleased_ = false;
  std::mutex mutex_;
  std::vector<std::string> bodies_;
};

TEST_F(Http, TellsSuccessStatusErrorsAndNetworkErrorsApart) {
  // The length is given because the first byte is zero, at which a plain C string would end.
  const std::string bytes("\0\xff\r\n", 4);
  const HttpResponse echoed = Fetch({.url = Url("/echo"), .method = HttpMethod::put, .body = bytes});
  EXPECT_FALSE(echoed.IsError());
  EXPECT_EQ(echoed.body, bytes);

  // The redirect is followed, and the 404 at its end counts as a status error that keeps its body.
  const HttpResponse missing = Fetch({.url = Url("/to?url=/missing")});
  EXPECT_TRUE(missing.IsStatusError());
  EXPECT_FALSE(missing.isNetworkError);
  EXPECT_EQ(missing.body, "gone");

  // A local file is refused both when asked for directly and when a redirect leads to it.
  for (const std::string& url : {std::string("http://127.0.0.1:1/"), std::string("file:///etc/passwd"),
                                 Url("/to?url=file:///etc/passwd"), std::string("http://")}) {
    const HttpResponse failed = Fetch({.url = url});
    EXPECT_TRUE(failed.isNetworkError) << url;
    EXPECT_EQ(failed.body, "") << url;
  }
}

TEST_F(Http, TimesOutOnThePlatformClock) {
  // "/held" does not answer during this test, so only the timeout can end the transfer: 499 is
  // within the limit of 500, and 499 + 2 = 501 is past it.
  const auto transfer = HttpClient::Send({.url = Url("/held"), .timeout = 500});
  RunFor(499);
  HttpClient::Poll();
  EXPECT_FALSE(transfer->IsDone());
  RunFor(2);
  HttpClient::Poll();
  ASSERT_TRUE(transfer->IsDone());
  EXPECT_EQ(transfer->Response().error, "Request timeout");
}

// A simulation may run a server only when it lets it: the settle lets it in now and then while it waits.
TEST_F(Http, ASettleLetsInAServerThatAnswersOnlyWhenLet) {
  const auto transfer = HttpClient::Send({.url = Url("/held")});
  int lettings = 0;
  HttpClient::Settle([&] {
    if (++lettings == 3) Release();
  });
  ASSERT_TRUE(transfer->IsDone());
  EXPECT_FALSE(transfer->Response().IsError());
  EXPECT_GE(lettings, 3);
}

TEST_F(Http, SendsAQueueInCallOrderAndSkipsWhatWasDropped) {
  const auto large = Upload(std::string(3 << 20, 'a'));
  // The returned handle is thrown away at once, and that alone must keep this upload from being
  // sent.
  Upload("dropped");
  const auto aborted = Upload("aborted");
  const auto small = Upload("b");
  aborted->Abort();
  while (!small->IsDone()) HttpClient::Poll();
  EXPECT_TRUE(large->IsDone());
  EXPECT_THAT(Bodies(), ElementsAre("aaaaaaaaaa", "b"));
}

// Between frames the transfers go on, so that a reply is in hand at the next frame however many steps its
// exchange took on the wire; it is handed over no sooner than that.
TEST_F(Http, AReplyThatCameWhileTheLoopWaitedIsInHandAtTheNextPoll) {
  const auto transfer = Upload("early");
  HttpClient::AwaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(500));
  // The server already has the body, yet the transfer is not done until Poll hands the reply over.
  EXPECT_FALSE(transfer->IsDone());
  EXPECT_THAT(Bodies(), ElementsAre("early"));
  HttpClient::Poll();
  ASSERT_TRUE(transfer->IsDone());
  EXPECT_EQ(transfer->Response().body, "early");
}

TEST_F(Http, ALostReplyStillReachesTheServer) {
  HttpClient::SetFaults([](const HttpRequest&) { return HttpFault{.kind = HttpFault::Kind::loseReply}; });
  const auto transfer = Upload("saved");
  HttpClient::Settle();
  // The fault hides the reply only: the server has stored the upload while the caller is still
  // left waiting.
  EXPECT_FALSE(transfer->IsDone());
  EXPECT_THAT(Bodies(), ElementsAre("saved"));
}

TEST_F(Http, ThePushStandInFetchesTheMessagesOfItsToken) {
  Application::SetServer(ServerAddress::Parse(Url("")));
  DeviceServices::Get().pushWaitSeconds = 0;
  PushClient& push = *DeviceServices::Get().push;
  std::string token;
  std::vector<PushMessage> messages;
  push.onMessage.Add([&](const PushMessage& message) { messages.push_back(message); });
  push.FetchToken([&](const PushTask& task) { token = task.result; });

  // Settle completes the HTTP exchange and push.Poll then passes on what came, so both are needed
  // in each round.
  ASSERT_TRUE(RunUntil([&] {
    HttpClient::Settle();
    push.Poll();
    return !messages.empty();
  }));
  EXPECT_GE(token.size(), 32u);
  // The server puts the token from the path into "to", so equality shows that the client asked
  // with the token it gave out.
  EXPECT_EQ(messages[0].data.at("to"), token);
  EXPECT_FALSE(messages[0].notification);
}

}  // namespace
}  // namespace lumen
