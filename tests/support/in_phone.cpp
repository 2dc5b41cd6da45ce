/*
 * Runs the game inside the phone's own process and bends its clock, randomness and network to the
 * harness. `OpenGame` builds the game and hands `FaultFor` to the HTTP client, which from then on
 * decides the fate of requests; `RunFrame` then moves the game on and measures it. The state sits
 * in variables of the file, so a process holds one game at a time, and rules and records outlast
 * `CloseGame`.
 */
#include "support/in_phone.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "app/game.h"
#include "platform/core/random.h"
#include "platform/host/device_services.h"
#include "platform/rooms/client.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/time.h"

namespace lumen::test::in_phone {
namespace {

struct FaultRule {
  std::string urlPart;
  HttpFault fault;
  int remaining;
};

std::optional<Game> game;
rooms::Conditions conditions;
std::vector<FaultRule> faultRules;
std::vector<std::string> sentRequests;
std::vector<std::string> openedUrls;
double slowestFrame = 0;
bool isSettling = true;
std::function<void()> askToServe;

HttpFault FaultFor(const HttpRequest& request) {
  // A poll for pushes is told by its query and stays out of the record that tests read.
  const bool isPushPoll = request.url.find("?wait=") != std::string::npos;
  if (!isPushPoll) sentRequests.push_back(request.url);
  // An outage is looked at before the rules, so a request swallowed by it uses up no rule's count.
  if (conditions.isCutOff) return {.kind = HttpFault::Kind::swallow};

  const auto rule = std::ranges::find_if(
      faultRules, [&](const FaultRule& each) { return request.url.find(each.urlPart) != std::string::npos; });
  // The delay counts once each way: 0.1 s holds the reply for 0.2 s.
  if (rule == faultRules.end()) return {.replyDelay = 2 * conditions.delay};
  // Copied, because the erasure below would leave `rule` dangling.
  const HttpFault fault = rule->fault;
  // A count of 2 falls to 1 and then to 0, and the rule goes with its second match. A count that
  // starts at 0 is never lowered, so that rule stays.
  if (rule->remaining > 0 && --rule->remaining == 0) faultRules.erase(rule);
  return fault;
}

}  // namespace

void OpenGame(const std::string& dataFolder, const std::string& server, double date, std::uint64_t seed) {
  game.emplace(dataFolder, ServerAddress::Parse(server));
  Time::SimulateDate(date);
  Random::Seed(seed);
  HttpClient::SetFaults(FaultFor);
  Application::SetUrlOpener([](const std::string& url) { openedUrls.push_back(url); });
  DeviceServices::Get().pushWaitSeconds = 0;
}

void RunFrame(double seconds) {
  // Outside the measured stretch, so that waiting for answers does not pass for a slow frame.
  if (isSettling) HttpClient::Settle(askToServe);
  const auto start = std::chrono::steady_clock::now();
  FrameLoop::RunFrame(seconds);
  slowestFrame =
      std::max(slowestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void SetAskToServe(std::function<void()> ask) { askToServe = std::move(ask); }

double TakeSlowestFrame() { return std::exchange(slowestFrame, 0); }

void CloseGame() { game.reset(); }

void SetNetwork(bool isCutOff, double delay) {
  conditions = {.isCutOff = isCutOff, .delay = delay};
  rooms::Client::Main().SetConditions(conditions);
}

void SetSettling(bool settling) { isSettling = settling; }

void AddFault(const std::string& urlPart, HttpFault fault, int count) {
  faultRules.push_back({urlPart, fault, count});
}

void ClearFaults() { faultRules.clear(); }

const std::vector<std::string>& SentRequests() { return sentRequests; }

const std::vector<std::string>& OpenedUrls() { return openedUrls; }

}  // namespace lumen::test::in_phone
