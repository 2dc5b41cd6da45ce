#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <chrono>

#include "platform/rooms/wire/link.h"
#include "platform/rooms/wire/messages.h"
#include "server/rooms/room_server.h"

namespace lumen {
namespace {

namespace wire = rooms::wire;
using asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRooms = 500;
constexpr int kPlayers = 2 * kRooms;
constexpr int kCallsEach = 50;
constexpr SteadyClock::duration kCallInterval = 100ms;

// All the players on one thread, speaking the protocol directly so that no frame rate adds to the figure.
class Crowd {
 public:
  explicit Crowd(int port) {
    for (int index = 0; index < kPlayers; ++index) Join(index, port);
    RunUntil([&] { return seated_ == kPlayers; });
  }

  // The milliseconds from sending each call to its arrival, ascending. The players take turns evenly.
  std::vector<double> Play() {
    const SteadyClock::time_point start = SteadyClock::now();
    for (int call = 0; call < kPlayers * kCallsEach; ++call) {
      io_.run_until(start + call * kCallInterval / kPlayers);
      sentAt_.push_back(SteadyClock::now());
      const wire::RemoteCall aim{1, "ReceiveRealtimeData", rooms::ToValues(call, 1.f, Vector3(), Vector3())};
      links_[call % kPlayers]->Send(wire::EncodeRequest(wire::SendCall{{}, rooms::Target::others, aim}));
      io_.poll();
    }
    RunUntil([&] { return delays_.size() == sentAt_.size(); });
    std::ranges::sort(delays_);
    return delays_;
  }

 private:
  // Players come from addresses of their own, a few to each, as they would over the internet.
  void Join(int index, int port) {
    tcp::socket socket(io_);
    socket.open(tcp::v4());
    socket.bind({asio::ip::make_address_v4(fmt::format("127.0.1.{}", 1 + index / 32)), 0});
    socket.connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(port)});
    const auto& link = links_.emplace_back(wire::Link::Open(std::move(socket), wire::kNoticeLimits.bytes,
                                                            {[this](auto frame) { Receive(frame); }, [] {}}));
    const std::string user = fmt::format("{}{}", wire::kGuestPrefix, index);
    link->Send(wire::EncodeRequest(wire::Hello{.userId = user, .secret = user}));
    link->Send(wire::EncodeRequest(wire::EnterRoom{wire::Entry::joinOrCreate, std::to_string(index / 2)}));
  }

  void Receive(wire::Link::Frame frame) {
    const wire::Notice notice = wire::DecodeNotice(frame).value();
    if (std::holds_alternative<wire::RoomEntered>(notice)) ++seated_;
    if (const auto* call = std::get_if<wire::Relayed<wire::RemoteCall>>(&notice)) {
      const auto delay = SteadyClock::now() - sentAt_[*call->message.arguments[0].As<int>()];
      delays_.push_back(std::chrono::duration<double, std::milli>(delay).count());
    }
  }

  void RunUntil(const std::function<bool()>& isDone) {
    while (!isDone() && io_.run_one_for(2s) > 0) continue;
  }

  asio::io_context io_;
  std::vector<std::shared_ptr<wire::Link>> links_;
  int seated_ = 0;
  std::vector<SteadyClock::time_point> sentAt_;
  std::vector<double> delays_;
};

void AllowManySockets() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// 500 rooms of two, each player sending ten calls a second. The goal is a 99th percentile under 10 ms.
void RoomRelay(benchmark::State& state) {
  AllowManySockets();
  server::RoomServer server({});
  server.Start();
  Crowd crowd(server.Port());
  std::vector<double> delays;
  for (auto _ : state) delays = crowd.Play();
  if (delays.size() != kPlayers * kCallsEach) return state.SkipWithError("calls were lost");
  state.counters["median_ms"] = delays[delays.size() / 2];
  state.counters["p99_ms"] = delays[delays.size() * 99 / 100];
  state.counters["worst_ms"] = delays.back();
}
BENCHMARK(RoomRelay)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace lumen
