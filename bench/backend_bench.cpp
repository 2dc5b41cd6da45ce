#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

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

// One game's request as the game sends it: encrypted JSON by PUT, on a connection of its own, from a loopback
// address of its own, as from a device of its own.
class Client {
 public:
  Client(int port, std::string key, std::string from)
      : port_(port), key_(std::move(key)), from_(std::move(from)) {}

  Json Send(const std::string& link, const Json& body) const {
    const std::string cipher = AesEncrypt(CompactJson(body), key_);
    const std::string request = "PUT /" + link +
                                "/pool/1.2.0/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                "application/octet-stream\r\nContent-Length: " +
                                std::to_string(cipher.size()) + "\r\n\r\n" + cipher;
    const std::string reply = Exchange(request);
    const size_t head = reply.find("\r\n\r\n");
    if (!reply.starts_with("HTTP/1.1 200 ") || head == std::string::npos) return Json();
    return ParseJson(AesDecrypt(reply.substr(head + 4), key_).c_str());
  }

  Player Register() const {
    Player player{Send("register", {{"fcm_token", ""}}).value("token", "")};
    player.id =
        ParseJson(Send("login", {{"token", player.token}}).value("data", "{}"))["profile"]["client_id"];
    return player;
  }

 private:
  // The whole reply: the backend closes the connection after it.
  std::string Exchange(const std::string& request) const {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, from_.c_str(), &source.sin_addr);
    sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port_))};
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::string reply;
    if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buffer[16384];
      for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, got);
    }
    close(fd);
    return reply;
  }

  int port_;
  std::string key_;
  std::string from_;
};

// 32 games, on 32 devices, asking for their profiles at once, as fast as the backend answers them.
void BackendThirtyTwoClients(benchmark::State& state) {
  test::TempFolder folder;
  server::Backend backend({.dataFolder = folder.Path()});
  std::vector<Client> clients;
  std::vector<Player> players;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back(backend.Port(), Assets::ReadSettings("Backend")["cryptKey"],
                         "127.0.1." + std::to_string(i + 1));
    players.push_back(clients.back().Register());
  }

  std::vector<double> delays;
  int failures = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> own(kClients);
    std::vector<int> failed(kClients);
    std::vector<std::thread> games;
    for (int index = 0; index < kClients; ++index) {
      games.emplace_back([&, index] {
        const Player& player = players[index];
        const Client& client = clients[index];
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
