// Attacks on a running backend, spoken from its wire format: encrypted JSON bodies sent by PUT, and push
// polls. Loopback only; every attack is bounded in count and time and stops by itself.
//
//   backend-attacks bombs PORT PID [COUNT [KIB]]       bodies of nested JSON with no token, all in flight
//   backend-attacks hog PORT PID [COUNT]               idle connections from one address, then requests
//   backend-attacks polls PORT PID [POLLS]             32 clients' throughput while that many push polls wait
//   backend-attacks names PORT [CHARACTERS]            ten long names at the top of the board, then one reply
//   backend-attacks bystander PORT [SECONDS]           a normal player asking every 20 ms
//   backend-attacks accounts PORT PID [COUNT [SECONDS [ADDRESSES]]]   many accounts asking without pause
//   backend-attacks loads|saves PORT PID [CONNECTIONS [SECONDS]]      one account's largest profile
//   backend-attacks places PORT PID [ADDRESSES [ACCOUNTS [HOLD]]]     free accounts holding two polls each
//   backend-attacks kills POOL_SERVER DATA PORT [KILLS [SAVES]]      saves while the server is killed -9
//   backend-attacks claims POOL_SERVER DATA PORT [KILLS [CLAIMS]]    reward claims while it is killed -9
//
// The attacks that a bystander is measured beside print "ready" once they press; tools/backend_table.sh
// runs them so.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/crypto.h"
#include "platform/core/database.h"

namespace lumen {
constexpr size_t kAesBlock = 16;
}

namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kKey = "LumenPoolLocalServicesKey-000001";
constexpr const char* kAttacker = "127.0.0.1";
constexpr const char* kBystander = "127.0.0.2";
// The normal player beside an attack, and a newcomer who arrives while it runs.
constexpr const char* kOther = "127.0.0.3";
constexpr const char* kNewcomer = "127.0.3.1";
constexpr auto kLongestAttack = 120s;

int port = 0;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// What /proc says of the server: resident MiB and threads.
struct Usage {
  double rssMib = 0;
  int threads = 0;
};

Usage Measure(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Usage usage;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) usage.rssMib = std::stod(line.substr(6)) / 1024;
    if (line.starts_with("Threads:")) usage.threads = std::stoi(line.substr(8));
  }
  return usage;
}

void AllowManySockets() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// A connected socket from the given loopback address, or -1.
int Connect(const std::string& from, bool blocking = true) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{.sin_family = AF_INET};
  inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
  const timeval timeout{.tv_sec = 30};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
    close(fd);
    return -1;
  }
  if (!blocking) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(sent);
  }
  return true;
}

struct Reply {
  int status = 0;  // 0: no answer
  std::string body;
};

// Reads one response; the server closes after it, but the length decides.
Reply ReadReply(int fd) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const size_t head = bytes.find("\r\n\r\n");
    if (head != std::string::npos) {
      std::string lower = bytes.substr(0, head);
      std::ranges::transform(lower, lower.begin(), [](char c) { return std::tolower(c); });
      const size_t length = lower.find("content-length:");
      if (length != std::string::npos && bytes.size() >= head + 4 + std::stoul(lower.substr(length + 15)))
        break;
    }
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    bytes.append(buffer, got);
  }
  Reply reply;
  if (bytes.starts_with("HTTP/1.1 ")) reply.status = std::stoi(bytes.substr(9, 3));
  if (const size_t head = bytes.find("\r\n\r\n"); head != std::string::npos)
    reply.body = bytes.substr(head + 4);
  return reply;
}

std::string PutHead(const std::string& link, size_t length) {
  return "PUT /" + link + "/pool/1.2.0/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " +
         "application/octet-stream\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// One request of the game's kind: the reply's record, with the status of the HTTP answer.
struct Answer {
  int status = 0;
  Json record;
  size_t bytes = 0;
};

// A body encrypted once and sent many times, so that an attack costs the machine no more than its sending.
struct Sealed {
  std::string cipher;
};

Answer Call(const std::string& link, const Sealed& sealed, const std::string& from = kBystander) {
  const std::string& cipher = sealed.cipher;
  const int fd = Connect(from);
  if (fd < 0) return {};
  Answer answer;
  if (SendAll(fd, PutHead(link, cipher.size()) + cipher)) {
    const Reply reply = ReadReply(fd);
    answer.status = reply.status;
    answer.bytes = reply.body.size();
    try {
      std::string plain = lumen::AesDecrypt(reply.body, kKey);
      answer.record = Json::parse(plain.c_str());
    } catch (const std::exception&) {
    }
  }
  close(fd);
  return answer;
}

Answer Call(const std::string& link, const Json& body, const std::string& from = kBystander) {
  return Call(link, Sealed{lumen::AesEncrypt(body.dump(), kKey)}, from);
}

struct Player {
  std::string token, id;
};

Player Register(const std::string& pushToken = "", const std::string& from = kBystander) {
  Player player{Call("register", {{"fcm_token", pushToken}}, from).record.value("token", "")};
  const Answer login = Call("login", {{"token", player.token}}, from);
  if (login.status == 200)
    player.id = Json::parse(login.record.value("data", "{}")).at("profile").value("client_id", "");
  return player;
}

std::string Histogram(const std::map<int, int>& statuses) {
  std::string text;
  for (const auto& [status, count] : statuses)
    text += std::to_string(status) + "×" + std::to_string(count) + " ";
  return text;
}

// The address of the n-th connection: forty to an address, as forty players behind one router.
std::string SpreadAddress(int n) { return "127.0.1." + std::to_string(1 + n / 40 % 250); }

// Sends every bomb, all at once, and keeps them in flight until each is answered or closed.
// A bomb is a body of "[[],[],...]" that carries no token. The sending stops early once the server has grown
// past `stopAtMib`, so that a server without bounds cannot take the whole machine with it.
void Bombs(int pid, int count, int kib, double stopAtMib) {
  std::string plain = "{\"a\":[";
  while (plain.size() < static_cast<size_t>(kib) * 1024 - 32) plain += "[],";
  plain.back() = ']';
  plain += "}";
  const std::string bomb = lumen::AesEncrypt(plain, kKey);
  const std::string head = PutHead("profile", bomb.size());
  const Usage before = Measure(pid);

  struct Bomb {
    int fd;
    size_t sent = 0;
    std::string received;
  };
  std::vector<Bomb> bombs;
  std::map<int, int> statuses;
  Usage peak = before;
  const Clock::time_point start = Clock::now();
  int refused = 0;
  bool halted = false;
  while (static_cast<int>(bombs.size()) < count) {
    // From many addresses, so that what is measured is the cost of a body and not a cap on connections.
    const int fd = Connect(SpreadAddress(static_cast<int>(bombs.size())), false);
    if (fd < 0) {
      ++refused;
      if (refused > count) break;
      continue;
    }
    bombs.push_back({fd});
  }
  const std::string message = head + bomb;
  int whole = 0;
  size_t open = bombs.size();
  // Every body is sent but its last block, so that all are in flight together; then they end one by one.
  const size_t heldBack = lumen::kAesBlock;
  size_t released = 0;
  Clock::time_point lastRelease = Clock::now();
  while (open > 0 && Clock::now() - start < kLongestAttack) {
    std::vector<pollfd> waits;
    for (const Bomb& b : bombs) {
      if (b.fd >= 0)
        waits.push_back({b.fd, static_cast<short>(POLLIN | (b.sent < message.size() ? POLLOUT : 0))});
    }
    poll(waits.data(), waits.size(), 5);
    const Usage now = Measure(pid);
    peak.rssMib = std::max(peak.rssMib, now.rssMib);
    peak.threads = std::max(peak.threads, now.threads);
    // A body that never ends is never parsed.
    halted = halted || now.rssMib > stopAtMib;
    const bool allHeld = std::ranges::all_of(
        bombs, [&](const Bomb& b) { return b.fd < 0 || b.sent >= message.size() - heldBack; });
    if (allHeld && !halted && released < bombs.size() && Clock::now() - lastRelease > 10ms) {
      ++released;
      lastRelease = Clock::now();
    }
    for (size_t i = 0; i < bombs.size(); ++i) {
      Bomb& b = bombs[i];
      if (b.fd < 0) continue;
      const size_t end = i < released ? message.size() : message.size() - heldBack;
      if (b.sent < end && !halted) {
        const ssize_t sent =
            send(b.fd, message.data() + b.sent, std::min<size_t>(end - b.sent, 1 << 20), MSG_NOSIGNAL);
        if (sent > 0) b.sent += sent;
      }
      char buffer[4096];
      const ssize_t got = recv(b.fd, buffer, sizeof buffer, 0);
      if (got > 0) b.received.append(buffer, got);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        ++statuses[b.received.starts_with("HTTP/1.1 ") ? std::stoi(b.received.substr(9, 3)) : 0];
        if (b.sent == message.size()) ++whole;
        close(std::exchange(b.fd, -1));
        --open;
      }
    }
    if (halted && std::ranges::none_of(bombs, [&](const Bomb& b) {
          return b.fd >= 0 && b.sent == message.size() && b.received.empty();
        }))
      break;
  }
  for (Bomb& b : bombs) {
    if (b.fd >= 0) close(b.fd);
  }
  std::printf(
      "bombs: %zu of %d KiB in flight (asked %d, %d sent whole%s); server RSS %.0f -> peak %.0f MiB, "
      "threads %d -> %d; answers %s; %.1f s\n",
      bombs.size(), kib, count, whole, halted ? ", halted at the RSS guard" : "", before.rssMib, peak.rssMib,
      before.threads, peak.threads, Histogram(statuses).c_str(), Seconds(Clock::now() - start));
}

// Holds idle connections from one address, and meanwhile asks from another.
void Hog(int pid, int count) {
  const Usage before = Measure(pid);
  std::vector<int> idle;
  int refusedAtOnce = 0;
  for (int i = 0; i < count; ++i) {
    const int fd = Connect(kAttacker, false);
    if (fd < 0) {
      ++refusedAtOnce;
      continue;
    }
    // Half a request line, as a slow client would send it.
    send(fd, "PUT /", 5, MSG_NOSIGNAL);
    idle.push_back(fd);
  }
  const Clock::time_point held = Clock::now();
  std::this_thread::sleep_for(1s);
  Usage peak = Measure(pid);
  int served = 0;
  double slowest = 0;
  constexpr int kAsks = 20;
  for (int i = 0; i < kAsks; ++i) {
    const Clock::time_point start = Clock::now();
    if (Call("serverTime", Json::object()).status == 200) ++served;
    slowest = std::max(slowest, Seconds(Clock::now() - start));
    const Usage now = Measure(pid);
    peak.rssMib = std::max(peak.rssMib, now.rssMib);
    peak.threads = std::max(peak.threads, now.threads);
    std::this_thread::sleep_for(100ms);
  }
  // How many of the idle ones the server still holds.
  int stillOpen = 0;
  for (const int fd : idle) {
    char byte;
    const ssize_t got = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ++stillOpen;
    close(fd);
  }
  std::printf(
      "hog: %d connections from %s (%zu connected, %d refused at connect, %d still held after %.0f s); "
      "server RSS %.0f -> %.0f MiB, threads %d -> %d; %s served %d of %d, slowest %.3f s\n",
      count, kAttacker, idle.size(), refusedAtOnce, stillOpen, Seconds(Clock::now() - held), before.rssMib,
      peak.rssMib, before.threads, peak.threads, kBystander, served, kAsks, slowest);
}

// 32 clients asking for their profiles as fast as they are answered.
void MeasureThroughput(int pid, const std::vector<Player>& clients, double seconds,
                       const std::string& label) {
  std::mutex mutex;
  std::vector<double> latencies;
  std::map<int, int> statuses;
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> threads;
  for (const Player& client : clients) {
    threads.emplace_back([&] {
      while (Seconds(Clock::now() - start) < seconds) {
        const Clock::time_point sent = Clock::now();
        const int status = Call("getMyProfile", {{"token", client.token}, {"client_id", client.id}}).status;
        const std::lock_guard lock(mutex);
        latencies.push_back(Seconds(Clock::now() - sent) * 1000);
        ++statuses[status];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const double elapsed = Seconds(Clock::now() - start);
  const Usage usage = Measure(pid);
  std::ranges::sort(latencies);
  const auto percentile = [&](double p) { return latencies.empty() ? 0 : latencies[latencies.size() * p]; };
  std::printf(
      "polls: %s; 32 clients: %.0f requests a second, p50 %.1f ms, p99 %.1f ms, answers %s; server RSS "
      "%.0f MiB, threads %d\n",
      label.c_str(), latencies.size() / elapsed, percentile(0.5), percentile(0.99),
      Histogram(statuses).c_str(), usage.rssMib, usage.threads);
  std::fflush(stdout);
}

// The same clients are measured with no polls, with all of them open, and with none again, so that the
// figures stand side by side on one database.
void Polls(int pid, int pollCount, double seconds) {
  constexpr int kClients = 32;
  // Every poll belongs to a player of its own, as every running game holds one.
  std::vector<std::string> pushTokens(pollCount);
  std::vector<Player> clients(kClients);
  {
    std::atomic<int> next = 0;
    std::vector<std::thread> registrars;
    for (int t = 0; t < kClients; ++t) {
      registrars.emplace_back([&] {
        for (int i = next++; i < pollCount + kClients; i = next++) {
          if (i < kClients) {
            clients[i] = Register();
          } else {
            pushTokens[i - kClients] = lumen::SecureToken(16);
            Call("register", {{"fcm_token", pushTokens[i - kClients]}});
          }
        }
      });
    }
    for (auto& thread : registrars) thread.join();
  }
  MeasureThroughput(pid, clients, seconds, "none open");

  std::atomic<bool> stop = false;
  std::atomic<int> pollsOpen = 0, pollsAnswered = 0, pollsRefused = 0;
  std::thread holder([&] {
    std::vector<pollfd> fds;
    const auto open = [&](int n) {
      const int fd = Connect(SpreadAddress(n));
      if (fd < 0 ||
          !SendAll(fd, "GET /push/" + pushTokens[n] + "?wait=60 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")) {
        if (fd >= 0) close(fd);
        ++pollsRefused;
        return -1;
      }
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      ++pollsOpen;
      return fd;
    };
    std::vector<int> owner;
    for (int n = 0; n < pollCount; ++n) {
      const int fd = open(n);
      if (fd >= 0) {
        fds.push_back({fd, POLLIN});
        owner.push_back(n);
      }
    }
    while (!stop) {
      poll(fds.data(), fds.size(), 50);
      for (size_t i = 0; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        if (recv(fds[i].fd, buffer, sizeof buffer, 0) > 0) continue;
        close(fds[i].fd);
        --pollsOpen;
        ++pollsAnswered;
        fds[i].fd = open(owner[i]);
      }
      std::erase_if(fds, [](const pollfd& p) { return p.fd < 0; });
    }
    for (const pollfd& p : fds) close(p.fd);
  });
  std::this_thread::sleep_for(3s);
  MeasureThroughput(pid, clients, seconds, std::to_string(pollsOpen.load()) + " open");
  std::printf("polls: %d refused, %d answered before their time\n", pollsRefused.load(),
              pollsAnswered.load());
  stop = true;
  holder.join();
  std::this_thread::sleep_for(1s);
  MeasureThroughput(pid, clients, seconds, "none open again");
}

void Names(int characters) {
  const std::string huge(static_cast<size_t>(characters), 'N');
  std::map<int, int> saves;
  for (int i = 0; i < 10; ++i) {
    const Player player = Register();
    const Json profile = {
        {"client_id", player.id}, {"name", huge}, {"score", 100000 + i}, {"avatar", Json::object()}};
    ++saves[Call("profile", {{"token", player.token}, {"client_id", player.id}, {"data", profile}}).status];
  }
  const Player reader = Register();
  const Answer board = Call("leaderboard", {{"token", reader.token},
                                            {"client_id", reader.id},
                                            {"name", "weekly"},
                                            {"type", "weekly"},
                                            {"score", "0"}});
  std::printf(
      "names: ten saves of a %d-character name answered %s; a player's board reply: status %d, %.3f MB\n",
      characters, Histogram(saves).c_str(), board.status, board.bytes / 1e6);
}

struct Latencies {
  std::mutex mutex;
  std::vector<double> milliseconds;
  std::map<int, int> statuses;

  void Add(Clock::duration took, int status) {
    const std::lock_guard lock(mutex);
    milliseconds.push_back(Seconds(took) * 1000);
    ++statuses[status];
  }

  std::string Summary() {
    const std::lock_guard lock(mutex);
    std::ranges::sort(milliseconds);
    const auto at = [&](double p) {
      return milliseconds.empty() ? 0.0
                                  : milliseconds[std::min(milliseconds.size() - 1,
                                                          static_cast<size_t>(milliseconds.size() * p))];
    };
    char text[256];
    std::snprintf(text, sizeof text, "%zu requests, p50 %.2f ms, p99 %.2f ms, max %.1f ms, answers %s",
                  milliseconds.size(), at(0.5), at(0.99), milliseconds.empty() ? 0.0 : milliseconds.back(),
                  Histogram(statuses).c_str());
    return text;
  }
};

// The peak of the server's memory while `attack` runs.
template <typename Attack>
double PeakWhile(int pid, Attack attack) {
  std::atomic<bool> done = false;
  std::atomic<double> peak = Measure(pid).rssMib;
  std::thread watcher([&] {
    while (!done) {
      peak = std::max(peak.load(), Measure(pid).rssMib);
      std::this_thread::sleep_for(20ms);
    }
  });
  attack();
  done = true;
  watcher.join();
  return peak;
}

// A normal game's player, asking for its profile every 20 ms.
void Bystander(double seconds) {
  const Player player = Register("", kOther);
  if (player.id.empty()) {
    std::printf("bystander: could not register\n");
    return;
  }
  Latencies latencies;
  const Clock::time_point start = Clock::now();
  while (Seconds(Clock::now() - start) < seconds) {
    const Clock::time_point sent = Clock::now();
    const int status =
        Call("getMyProfile", {{"token", player.token}, {"client_id", player.id}}, kOther).status;
    latencies.Add(Clock::now() - sent, status);
    std::this_thread::sleep_for(20ms);
  }
  std::printf("bystander: %s\n", latencies.Summary().c_str());
}

// Threads asking `ask` as fast as they are answered, for `seconds`.
template <typename Ask>
void Flood(int threads, double seconds, Latencies& latencies, Ask ask) {
  // A script that runs a bystander beside the attack waits for this line.
  std::printf("ready\n");
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  std::vector<std::thread> askers;
  for (int index = 0; index < threads; ++index) {
    askers.emplace_back([&, index] {
      while (Seconds(Clock::now() - start) < seconds) {
        const Clock::time_point sent = Clock::now();
        const int status = ask(index);
        latencies.Add(Clock::now() - sent, status);
        // A refusal names a wait; a flood does not keep to it, but it does not spin either.
        if (status != 200) std::this_thread::sleep_for(5ms);
      }
    });
  }
  for (auto& asker : askers) asker.join();
}

// The accounts are registered from addresses of their own, four to an address, and ask from `addresses`.
void Accounts(int pid, int count, double seconds, int addresses) {
  const auto from = [&](int index) { return "127.0.4." + std::to_string(1 + index % addresses); };
  std::vector<Player> players(count);
  for (int index = 0; index < count; ++index)
    players[index] = Register("", "127.0.5." + std::to_string(1 + index / 4));
  Latencies latencies;
  const double peak = PeakWhile(pid, [&] {
    Flood(count, seconds, latencies, [&](int index) {
      const Player& player = players[index];
      return Call("getMyProfile", {{"token", player.token}, {"client_id", player.id}}, from(index)).status;
    });
  });
  std::printf("accounts: %d from %d addresses for %.0f s, %.0f requests a second: %s; server peak %.0f MiB\n",
              count, addresses, seconds, latencies.milliseconds.size() / seconds, latencies.Summary().c_str(),
              peak);
}

// The largest profile that a save may carry: about 19,800 values, a reply of over half a megabyte.
Json LargestProfile(const Player& player) {
  Json items = Json::array();
  for (int i = 0; i < 19'790; ++i) items.push_back("item-" + std::to_string(10'000'000'000 + i));
  return {{"client_id", player.id},
          {"name", "Largest"},
          {"score", 1},
          {"avatar", Json::object()},
          {"items", std::move(items)}};
}

Player LargestAccount() {
  const Player player = Register("", kAttacker);
  const Answer saved =
      Call("profile", {{"token", player.token}, {"client_id", player.id}, {"data", LargestProfile(player)}},
           kAttacker);
  const Answer loaded = Call("getMyProfile", {{"token", player.token}, {"client_id", player.id}}, kAttacker);
  std::printf("the largest profile: saved with %d %s; a load's reply is %zu bytes\n", saved.status,
              saved.status == 200 ? "" : saved.record.value("data", "").c_str(), loaded.bytes);
  return player;
}

void Loads(int pid, int connections, double seconds) {
  const Player player = LargestAccount();
  Latencies latencies;
  const double peak = PeakWhile(pid, [&] {
    Flood(connections, seconds, latencies, [&](int) {
      return Call("getMyProfile", {{"token", player.token}, {"client_id", player.id}}, kAttacker).status;
    });
  });
  std::printf("loads: one account from %d connections, %.1f a second: %s; server peak %.0f MiB\n",
              connections, latencies.statuses[200] / seconds, latencies.Summary().c_str(), peak);
}

void Saves(int pid, int connections, double seconds, double after) {
  const Player player = LargestAccount();
  const Sealed request{lumen::AesEncrypt(
      Json{{"token", player.token}, {"client_id", player.id}, {"data", LargestProfile(player)}}.dump(),
      kKey)};
  Latencies latencies;
  const double peak = PeakWhile(pid, [&] {
    Flood(connections, seconds, latencies, [&](int) { return Call("profile", request, kAttacker).status; });
  });
  std::printf("saves: one account from %d connections, %.1f a second: %s; server peak %.0f MiB\n",
              connections, latencies.statuses[200] / seconds, latencies.Summary().c_str(), peak);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::duration<double>(after));
  std::printf("saves: server %.0f MiB %.0f s after they stopped\n", Measure(pid).rssMib, after);
}

// Free accounts from many addresses, each holding two push polls, renewed as they are answered; then a
// newcomer from an address of its own registers, logs in and asks for its profile.
void Places(int pid, int addresses, int accounts, double hold) {
  const auto from = [&](int n) { return "127.0.2." + std::to_string(1 + n % addresses); };
  std::vector<std::string> pushTokens(accounts);
  std::map<int, int> registrations;
  // The bystander is measured from here: while the accounts are made and their polls arrive.
  std::printf("ready\n");
  std::fflush(stdout);
  {
    std::mutex mutex;
    std::atomic<int> next = 0;
    std::vector<std::thread> registrars;
    for (int t = 0; t < 32; ++t) {
      registrars.emplace_back([&] {
        for (int i = next++; i < accounts; i = next++) {
          pushTokens[i] = lumen::SecureToken(16);
          const int status = Call("register", {{"fcm_token", pushTokens[i]}}, from(i)).status;
          const std::lock_guard lock(mutex);
          ++registrations[status];
          if (status != 200) pushTokens[i].clear();
        }
      });
    }
    for (auto& thread : registrars) thread.join();
  }
  std::printf("places: %d registrations from %d addresses answered %s\n", accounts, addresses,
              Histogram(registrations).c_str());
  std::fflush(stdout);

  std::atomic<bool> stop = false;
  std::atomic<int> open = 0, refused = 0;
  std::thread holder([&] {
    std::vector<pollfd> fds;
    std::vector<int> owner;
    const auto start = [&](int n) {
      const int fd = Connect(from(n));
      if (fd < 0 ||
          !SendAll(fd, "GET /push/" + pushTokens[n] + "?wait=60 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")) {
        if (fd >= 0) close(fd);
        ++refused;
        return -1;
      }
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      ++open;
      return fd;
    };
    for (int n = 0; n < accounts; ++n) {
      if (pushTokens[n].empty()) continue;
      for (int copy = 0; copy < 2; ++copy) {
        fds.push_back({start(n), POLLIN});
        owner.push_back(n);
      }
    }
    while (!stop) {
      poll(fds.data(), fds.size(), 50);
      for (size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        if (recv(fds[i].fd, buffer, sizeof buffer, 0) > 0) continue;
        close(fds[i].fd);
        --open;
        // Renewed at once, as a device asks again as soon as it has an answer.
        fds[i].fd = start(owner[i]);
      }
    }
    for (const pollfd& p : fds) {
      if (p.fd >= 0) close(p.fd);
    }
  });
  std::this_thread::sleep_for(5s);
  const Usage held = Measure(pid);
  std::map<int, int> newcomer;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const Player player = Register("", kNewcomer);
    ++newcomer[player.id.empty() ? 0 : 200];
    if (!player.id.empty())
      ++newcomer[Call("getMyProfile", {{"token", player.token}, {"client_id", player.id}}, kNewcomer).status];
    std::this_thread::sleep_for(200ms);
  }
  std::printf("places: %d polls held (%d refused so far), server %.0f MiB; a newcomer from %s: %s\n",
              open.load(), refused.load(), held.rssMib, kNewcomer, Histogram(newcomer).c_str());
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::duration<double>(hold));
  std::printf("places: %d polls held at the end, server %.0f MiB\n", open.load(), Measure(pid).rssMib);
  stop = true;
  holder.join();
}

// A pool-server of its own, started and killed as a crash would end it.
class Server {
 public:
  Server(std::string program, std::string data) : program_(std::move(program)), data_(std::move(data)) {}
  ~Server() { Kill(); }

  void Start() {
    std::string portOption = "--port", portText = std::to_string(port), dataOption = "--data";
    std::vector<char*> args = {program_.data(),   portOption.data(), portText.data(),
                               dataOption.data(), data_.data(),      nullptr};
    if (posix_spawn(&pid_, program_.c_str(), nullptr, nullptr, args.data(), environ) != 0)
      throw std::runtime_error("cannot start " + program_);
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (Call("serverTime", Json::object(), kOther).status == 200) return;
      std::this_thread::sleep_for(10ms);
    }
    throw std::runtime_error("the server did not answer");
  }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  std::string program_, data_;
  pid_t pid_ = 0;
};

int StoredScore(const Player& player) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const Answer answer = Call("getMyProfile", {{"token", player.token}, {"client_id", player.id}}, kOther);
    if (answer.status == 200) return Json::parse(answer.record.value("data", "{}")).value("score", -1);
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

// Until `done` has grown by half to one and a half times `between`, chosen at random, so that kills land at
// every point of the work.
void AwaitTheNextKill(const std::atomic<int>& done, int between, std::mt19937& random) {
  const int due = done + std::uniform_int_distribution<int>(between / 2, between * 3 / 2)(random);
  while (done < due) std::this_thread::sleep_for(1ms);
}

// Accounts save ever higher scores without pause while the server is killed, then started again on the
// same data. After each start every account must have at least the score of its last acknowledged save.
void Kills(const std::string& program, const std::string& data, int kills, int saves) {
  constexpr int kSavers = 8;
  Server server(program, data);
  server.Start();
  std::vector<Player> players;
  for (int i = 0; i < kSavers; ++i) players.push_back(Register("", "127.0.6." + std::to_string(i + 1)));
  std::vector<std::atomic<int>> acknowledged(kSavers);
  std::atomic<int> total = 0, failed = 0;
  std::atomic<bool> stop = false;
  std::vector<std::thread> savers;
  for (int i = 0; i < kSavers; ++i) {
    savers.emplace_back([&, i] {
      const Player& player = players[i];
      for (int score = 1; !stop;) {
        const Json profile = {
            {"client_id", player.id}, {"name", "Saver"}, {"score", score}, {"avatar", Json::object()}};
        const Answer answer =
            Call("profile", {{"token", player.token}, {"client_id", player.id}, {"data", profile}},
                 "127.0.6." + std::to_string(i + 1));
        if (answer.status == 200) {
          acknowledged[i] = score++;
          ++total;
        } else {
          ++failed;
          std::this_thread::sleep_for(5ms);
        }
      }
    });
  }
  int lost = 0;
  std::mt19937 random(7);
  for (int kill = 0; kill < kills; ++kill) {
    AwaitTheNextKill(total, saves / kills, random);
    server.Kill();
    std::vector<int> before(kSavers);
    for (int i = 0; i < kSavers; ++i) before[i] = acknowledged[i];
    server.Start();
    for (int i = 0; i < kSavers; ++i) {
      const int stored = StoredScore(players[i]);
      if (stored < before[i]) {
        ++lost;
        std::printf("kills: after kill %d account %d holds %d, but %d was acknowledged\n", kill + 1, i,
                    stored, before[i]);
      }
    }
  }
  stop = true;
  for (auto& saver : savers) saver.join();
  std::printf("kills: %d kill -9 in %d acknowledged saves (%d failed while down): %d lost\n", kills,
              total.load(), failed.load(), lost);
}

// Rewards fall due as a finished week's do, by rows in the table where the service keeps them, written beside
// the running server as another process may write an SQLite file; each carries a number of its own. Accounts
// claim them without pause while the server is killed and started again on the same data, and credit them as
// the game does: a reward that comes with an id is paid once for that id, and the ids credited are confirmed
// in the next claim. Every reward must then have been paid exactly once, in the answer to a claim that its
// account received.
void Claims(const std::string& program, const std::string& data, int kills, int claims) {
  constexpr int kClaimers = 8;
  constexpr int kDueAtOnce = 2;
  Server server(program, data);
  server.Start();
  const auto from = [](int i) { return "127.0.7." + std::to_string(i + 1); };
  std::vector<Player> players;
  for (int i = 0; i < kClaimers; ++i) players.push_back(Register("", from(i)));

  std::mutex mutex;
  std::map<int, int> paid;
  std::atomic<int> granted = 0, answered = 0, failed = 0;
  std::atomic<bool> stopGranting = false, stopClaiming = false;
  std::thread granter([&] {
    lumen::Database backend(data + "/backend.db", lumen::Database::Durability::process);
    while (!stopGranting) {
      for (const Player& player : players) {
        try {
          const int64_t account = std::stoll(player.id);
          if (backend.First("SELECT count(*) FROM rewards WHERE account = ?", account)->Integer(0) >=
              kDueAtOnce)
            continue;
          const int number = granted;
          backend.Run("INSERT INTO rewards VALUES (?, ?)", account,
                      Json{{"name", "Coins"}, {"count", 1}, {"type", "coin"}, {"number", number}}.dump());
          ++granted;
        } catch (const lumen::DatabaseError&) {
          // Busy past its wait: the next round tries again.
        }
      }
      std::this_thread::sleep_for(1ms);
    }
  });
  // The ids that each account has credited and not yet confirmed; only its own claimer touches them.
  std::vector<std::set<int64_t>> credited(kClaimers);
  // One claim's answer: the numbers of the rewards that it paid, or nothing when it was not answered.
  const auto claim = [&](int i) -> std::optional<std::vector<int>> {
    const Player& player = players[i];
    const std::set<int64_t> confirmed = credited[i];
    const Answer answer =
        Call("collectReward", {{"token", player.token}, {"client_id", player.id}, {"credited", confirmed}},
             from(i));
    // A reply cut short by a kill is no answer.
    if (answer.status != 200 || !answer.record.is_object()) return std::nullopt;
    for (const int64_t id : confirmed) credited[i].erase(id);
    std::vector<int> numbers;
    for (const Json& reward : Json::parse(answer.record.value("data", "[]"))) {
      if (reward.contains("id") && !credited[i].insert(reward.at("id").get<int64_t>()).second) continue;
      numbers.push_back(reward.at("number"));
    }
    return numbers;
  };
  const auto pay = [&](const std::vector<int>& numbers) {
    const std::lock_guard lock(mutex);
    for (const int number : numbers) ++paid[number];
  };
  std::vector<std::thread> claimers;
  for (int i = 0; i < kClaimers; ++i) {
    claimers.emplace_back([&, i] {
      while (!stopClaiming) {
        const std::optional<std::vector<int>> numbers = claim(i);
        if (!numbers) {
          ++failed;
          std::this_thread::sleep_for(5ms);
          continue;
        }
        pay(*numbers);
        answered += static_cast<int>(numbers->size());
      }
    });
  }
  std::mt19937 random(11);
  for (int kill = 0; kill < kills; ++kill) {
    AwaitTheNextKill(answered, claims / kills, random);
    server.Kill();
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 200));
    server.Start();
  }
  stopGranting = true;
  granter.join();
  stopClaiming = true;
  for (auto& claimer : claimers) claimer.join();
  // What is still due is claimed now, with the server left running.
  for (int i = 0; i < kClaimers; ++i) {
    for (std::optional<std::vector<int>> numbers; (numbers = claim(i)) && !numbers->empty();) pay(*numbers);
  }
  int twice = 0, lost = 0;
  for (int number = 0; number < granted; ++number) {
    const int times = paid.contains(number) ? paid[number] : 0;
    if (times > 1) ++twice;
    if (times == 0) ++lost;
  }
  std::printf(
      "claims: %d kill -9 in %d rewards paid in answered claims (%d claims failed while down); %d granted: %d "
      "paid twice, %d lost\n",
      kills, answered.load(), failed.load(), granted.load(), twice, lost);
}

int Number(char** argv, int argc, int index, int fallback) {
  return index < argc ? std::stoi(argv[index]) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: backend-attacks bombs|hog|polls|names|bystander|accounts|loads|saves|places PORT "
                 "[PID] [COUNT], or kills|claims POOL_SERVER DATA PORT [KILLS [COUNT]]\n");
    return 2;
  }
  AllowManySockets();
  const std::string attack = argv[1];
  if (attack == "kills" && argc >= 5) {
    port = std::stoi(argv[4]);
    Kills(argv[2], argv[3], Number(argv, argc, 5, 20), Number(argv, argc, 6, 14'000));
    return 0;
  }
  if (attack == "claims" && argc >= 5) {
    port = std::stoi(argv[4]);
    Claims(argv[2], argv[3], Number(argv, argc, 5, 20), Number(argv, argc, 6, 5'000));
    return 0;
  }
  port = std::stoi(argv[2]);
  const int pid = Number(argv, argc, 3, 0);
  if (attack == "bombs")
    Bombs(pid, Number(argv, argc, 4, 250), Number(argv, argc, 5, 4096), 3000);
  else if (attack == "hog")
    Hog(pid, Number(argv, argc, 4, 2000));
  else if (attack == "polls")
    Polls(pid, Number(argv, argc, 4, 5000), 10);
  else if (attack == "names")
    Names(Number(argv, argc, 3, 3 << 20));
  else if (attack == "bystander")
    Bystander(Number(argv, argc, 3, 10));
  else if (attack == "accounts")
    Accounts(pid, Number(argv, argc, 4, 100), Number(argv, argc, 5, 10), Number(argv, argc, 6, 1));
  else if (attack == "loads")
    Loads(pid, Number(argv, argc, 4, 8), Number(argv, argc, 5, 10));
  else if (attack == "saves")
    Saves(pid, Number(argv, argc, 4, 4), Number(argv, argc, 5, 10), Number(argv, argc, 6, 60));
  else if (attack == "places")
    Places(pid, Number(argv, argc, 4, 157), Number(argv, argc, 5, 5000), Number(argv, argc, 6, 0));
  else
    return 2;
  return 0;
}
