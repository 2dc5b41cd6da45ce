#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/assets.h"
#include "platform/core/crypto.h"
#include "platform/core/json.h"
#include "server/backend/backend.h"
#include "support/temp_folder.h"

namespace lumen {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kClients = 32;
constexpr int kRequestsEach = 50;

struct Player {
  std::string token;
  std::string id;
};

// One game's request as the game sends it: encrypted JSON by PUT, on a connection of its own.
class Client {
 public:
  Client(int port, std::string key) : port_(port), key_(std::move(key)) {}

  Json Send(const std::string& link, const Json& body) const {
    httplib::Client http("127.0.0.1", port_);
    const auto response = http.Put("/" + link + "/pool/1.2.0/guest", AesEncrypt(CompactJson(body), key_),
                                   "application/octet-stream");
    if (!response || response->status != 200) return Json();
    return ParseJson(AesDecrypt(response->body, key_).c_str());
  }

  Player Register() const {
    Player player{Send("register", {{"fcm_token", ""}}).value("token", "")};
    player.id =
        ParseJson(Send("login", {{"token", player.token}}).value("data", "{}"))["profile"]["client_id"];
    return player;
  }

 private:
  int port_;
  std::string key_;
};

// 32 games asking for their profiles at once, as fast as the backend answers them.
void BackendThirtyTwoClients(benchmark::State& state) {
  test::TempFolder folder;
  server::Backend backend({.dataFolder = folder.Path()});
  const Client client(backend.Port(), Assets::ReadSettings("Backend")["cryptKey"]);
  std::vector<Player> players;
  for (int i = 0; i < kClients; ++i) players.push_back(client.Register());

  std::vector<double> delays;
  int failures = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> own(kClients);
    std::vector<int> failed(kClients);
    std::vector<std::thread> games;
    for (int index = 0; index < kClients; ++index) {
      games.emplace_back([&, index] {
        const Player& player = players[index];
        for (int request = 0; request < kRequestsEach; ++request) {
          const SteadyClock::time_point sent = SteadyClock::now();
          const Json reply = client.Send("getMyProfile", {{"token", player.token}, {"client_id", player.id}});
          if (reply.is_null()) ++failed[index];
          own[index].push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - sent).count());
        }
      });
    }
    for (std::thread& game : games) game.join();
    for (int index = 0; index < kClients; ++index) {
      delays.insert(delays.end(), own[index].begin(), own[index].end());
      failures += failed[index];
    }
  }
  if (failures > 0) return state.SkipWithError("requests failed");
  std::ranges::sort(delays);
  state.SetItemsProcessed(static_cast<int64_t>(delays.size()));
  state.counters["p99_ms"] = delays[delays.size() * 99 / 100];
}
BENCHMARK(BackendThirtyTwoClients)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumen
