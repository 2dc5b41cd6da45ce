/*
 * Starts a backend on a temporary folder, points the HTTP client at it, builds a two-object
 * session scene and pumps frames until the login reply has filled in the shared `GameManager`.
 * Replies come in only while frames run, so whatever waits for the backend has to go through
 * `RunUntil` or `Settle`. One hook sees the requests as they go out: it logs their addresses for
 * `CountRequests` and hands out the faults queued by `FailNext`.
 */
#include "support/session_test.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/host/application.h"
#include "platform/host/preferences.h"
#include "profile/timer.h"
#include "services/services.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

// Brings in the backend's replies before the routines of each frame look for them.
class Network : public Component {
  void OnFrame() override { HttpClient::Settle(); }
};

void BuildSession() {
  Scene::Add("Network").Add<Network>();
  auto& shell = Scene::Add("Shell").Add<UIManager>();
  auto& game = Scene::Add("Session").Add<GameManager>();
  shell.SetEnabled(false);
  game.SetEnabled(false);
  UIManager::instance = game.uiManager = &shell;
}

// The flag and the identifiers are set within one callback, so a wait on `isOnline`, which looks
// between frames, finds the whole sign-in done.
void SignIn(const Respond& registration) {
  Services::social().Login(registration.token, [](const Respond& login) {
    GameManager& game = *GameManager::instance;
    game.profile = Profile::FromJson(JsonText(login.ParseData()["profile"]));
    game.isOnline = true;
    Velora::Social::SetClientID(game.profile->client_id);
    Velora::Social::SetToken(game.profile->token);
  });
}

}  // namespace

SessionTest::SessionTest() : backend_({.dataFolder = folder_.Path(), .now = [] { return kServerTime; }}) {
  Preferences::Close();
  Application::SetServer({.port = backend_.Port()});
  // The hook holds `this`, so the destructor has to take it out before the lists that it uses are
  // gone.
  HttpClient::SetFaults([this](const HttpRequest& request) { return OnRequest(request); });
  GameManager::SetConfig(std::make_shared<Config>());
  GameManager::SetIsAcceptTerms(true);
  Scene::Build(BuildSession);

  Services::social().Register(SignIn);
  // A constructor can't use the fatal `ASSERT_TRUE`, so a failed sign-in is recorded and the test
  // body still runs.
  EXPECT_TRUE(RunUntil([] { return game().isOnline; })) << "the sign-in failed";
}

SessionTest::~SessionTest() {
  Timer::PauseAll();
  FrameLoop::Reset();
  HttpClient::SetFaults({});
  GameManager::SetConfig(nullptr);
  Application::Close();
  Preferences::Close();
}

std::shared_ptr<Profile> SessionTest::FetchProfile() {
  // The callback shares ownership of the holder, so a reply that comes after the wait has given up
  // still writes to live memory.
  const auto fetched = std::make_shared<std::shared_ptr<Profile>>();
  Services::social().GetMyProfile(
      [fetched](const Respond& reply) { *fetched = Profile::FromJson(*reply.data); }, [](const Respond&) {});
  if (!RunUntil([&] { return *fetched != nullptr; })) throw std::runtime_error("the backend gave no profile");
  return *fetched;
}

void SessionTest::FailNext(std::string urlPart, HttpFault fault) {
  faults_.emplace_back(std::move(urlPart), fault);
}

// Counts from before the sign-in, and includes requests that were made to fail.
int SessionTest::CountRequests(std::string_view urlPart) const {
  return static_cast<int>(std::ranges::count_if(
      requests_, [=](const std::string& url) { return url.find(urlPart) != url.npos; }));
}

HttpFault SessionTest::OnRequest(const HttpRequest& request) {
  requests_.push_back(request.url);
  // The first queued match is used up, so two calls of `FailNext` with the same text fail two
  // successive requests.
  const auto next = std::ranges::find_if(
      faults_, [&](const auto& each) { return request.url.find(each.first) != std::string::npos; });
  if (next == faults_.end()) return {};
  const HttpFault fault = next->second;
  faults_.erase(next);
  return fault;
}

}  // namespace lumen::test
