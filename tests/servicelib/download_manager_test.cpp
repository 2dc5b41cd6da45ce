/*
 * Runs the download queue against a local test server and records the callbacks as short texts, in
 * the order they come. A test queues names with Ask, lets time pass with Pump, then compares the
 * record and sometimes the requests the server received. The manager is reached through one static
 * instance. The last test checks instead that a cue and its picture survive the way through JSON.
 */
#include "servicelib/download_manager.h"

#include "platform/render/texture.h"
#include "servicelib/downloaded_cue.h"
#include "support/web_test.h"

namespace lumen {
namespace {

using testing::ElementsAre;

class Downloads : public test::WebTest {
 protected:
  Downloads() {
    log.Allow("Download Manager : ");
    // Paths not named below get a picture 3 wide, so a success reads "a 3". The named ones fail in
    // different ways: an error status, a body that is no picture, and a redirect away from the
    // web.
    Answer([picture = Raw(Texture::Create(3, 2)->EncodePng())](const auto& request, auto& response) {
      if (request.path == "/dead") return Raw("", 404)(request, response);
      if (request.path == "/text") return Raw("no picture")(request, response);
      if (request.path == "/detour") return response.set_redirect("file:///etc/hostname");
      picture(request, response);
    });
  }

  void Ask(const std::string& name, bool addToStart = false, bool retry = false,
           const std::string& tag = "") {
    // A name with a colon or dot is passed on as a full address; others become paths on the test
    // server. The callbacks copy the name because they run after Ask has returned.
    DownloadManager::Instance()->DownloadImage(
        name.find_first_of(":.") == std::string::npos ? Url(name) : name,
        [this, name](const auto& texture) { calls.push_back(name + " " + std::to_string(texture->Width())); },
        [this, name] { calls.push_back(name + " failed"); }, addToStart, retry, tag);
  }

  std::vector<std::string> calls;
};

TEST_F(Downloads, ShareAnAddressAndLetNewOnesJumpTheQueue) {
  for (const char* name : {"a", "b", "c", "a"}) Ask(name);
  Ask("c", true);
  Ask("d", true);
  Pump(1);
  // Six questions need four requests. Asking for c again with addToStart does not move it, as it
  // is queued already; d is new and goes ahead of b.
  EXPECT_THAT(calls, ElementsAre("a 3", "a 3", "d 3", "b 3", "c 3", "c 3"));
  EXPECT_EQ(Requests().size(), 4u);
}

TEST_F(Downloads, ADeadLinkIsRetriedAFewTimesWithGrowingPausesBehindTheOthersThenGivenUp) {
  const auto deadRequests = [this] {
    return std::ranges::count(Requests(), std::string("/dead"), &Received::path);
  };
  Ask("dead", false, true);
  Ask("text");
  Ask("a");
  Pump(0.9);
  EXPECT_THAT(calls, ElementsAre("dead failed", "text failed", "a 3"));
  // Tried again after one second, then two, then four.
  Pump(1.6);
  // The pauses add up to retries at about 1, 3 and 7 s. At 2.5 s that makes two requests, at 10.5
  // s four, and no more after that.
  EXPECT_EQ(deadRequests(), 2);
  Pump(8);
  EXPECT_EQ(deadRequests(), 4);
  Pump(30);
  EXPECT_EQ(deadRequests(), 4);

  // Whoever asks again hears at once that it fails.
  Ask("dead", false, true);
  EXPECT_EQ(calls.back(), "dead failed");
  Pump(10);
  EXPECT_EQ(deadRequests(), 4);
}

TEST_F(Downloads, ACancelledRetryIsNotSentAgain) {
  Ask("dead", false, true);
  // Half a second falls inside the first pause, when no request is under way but a retry is
  // planned.
  Pump(0.5);
  DownloadManager::Instance()->Cancel(Url("dead"));
  Pump(3);
  EXPECT_THAT(calls, ElementsAre("dead failed"));
}

TEST_F(Downloads, OtherThanWebAddressesFailOnceAndForAll) {
  for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/a", "127.0.0.1/a", "detour"}) {
    Ask(address, false, true);
  }
  Pump(3);
  EXPECT_THAT(calls, ElementsAre("file:///etc/hostname failed", "ftp://127.0.0.1/a failed",
                                 "127.0.0.1/a failed", "detour failed"));
}

TEST_F(Downloads, CancellingByTagDropsOnlyTheFirstEvenWhenItHasArrived) {
  for (const char* name : {"a", "b", "c"}) Ask(name, false, true, "board");
  // The answer for a arrives here but is not delivered until Pump, so cancelling can still drop
  // it. The second cancel then takes b.
  HttpClient::Settle();
  DownloadManager::Instance()->CancelByTag("board");
  Pump(0.03);
  DownloadManager::Instance()->CancelByTag("board");
  Pump(3);
  EXPECT_THAT(calls, ElementsAre("c 3"));
}

TEST_F(Downloads, SurviveCallbacksThatThrowOrRestartTheQueue) {
  log.Expect("broken callback");
  DownloadManager::Instance()->DownloadImage(
      Url("a"), [](const auto&) { throw std::runtime_error("broken callback"); });
  DownloadManager::Instance()->DownloadImage(Url("b"), [this](const auto&) {
    // Clearing from within a callback drops the question "cleared", while the b asked afterwards
    // must still be answered. The exception above must not cost the other caller its a.
    DownloadManager::Instance()->Clear();
    Ask("b");
  });
  Ask("a");
  Ask("cleared");
  Pump(1);
  EXPECT_THAT(calls, ElementsAre("a 3", "b 3"));
}

TEST_F(Downloads, ACachedCueKeepsItsPicture) {
  const DownloadedCue cue{"Ash", "link", Texture::Create(3, 2, Color::kRed)};
  const auto read = DownloadedCue::FromJson(CompactJson(cue.ToJson()));
  ASSERT_EQ(read, cue);
  EXPECT_EQ(read->texture->GetImage(), cue.texture->GetImage());
  EXPECT_TRUE(DownloadedCue::FromJson(CompactJson(DownloadedCue{"Ash", "link"}.ToJson())));

  log.Expect("Reading a downloaded cue");
  // An unreadable texture or a missing link yields no cue at all, whereas a cue without a texture
  // is fine.
  EXPECT_FALSE(DownloadedCue::FromJson(R"({"name":"Ash","link":"l","texture":"*"})"));
  EXPECT_FALSE(DownloadedCue::FromJson(R"({"name":"Ash","texture":""})"));
}

}  // namespace
}  // namespace lumen
