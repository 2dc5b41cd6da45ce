/*
 * Runs the room service on a TCP port: one asio context accepts connections, feeds their frames to
 * the service and ticks it. Each accepted socket becomes a peer of the service whose link calls
 * back into it, unless its address already has its fill of connections. The loop turns either on a
 * thread of its own or inside the caller's `Pump`, with the same accept and tick steps. Each tick
 * ends by publishing copies of the lobbies and client counts, which other threads read in place of
 * the service's own state.
 */
#include "server/rooms/room_server.h"

#include <fmt/format.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/rooms/wire/link.h"
#include "server/address_group.h"
#include "server/rooms/room_service.h"

namespace lumen::server {
namespace {

using asio::ip::tcp;

constexpr std::chrono::milliseconds kTickInterval(20);

double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Binds only the first endpoint the address resolves to. Failures to resolve, bind or listen all
// end in the one message below.
tcp::acceptor Listen(asio::io_context& io, const std::string& address, int port) {
  try {
    const auto endpoints = tcp::resolver(io).resolve(address, std::to_string(port), tcp::resolver::passive);
    return tcp::acceptor(io, endpoints.begin()->endpoint());
  } catch (const std::system_error& error) {
    throw std::runtime_error(
        fmt::format("the room service cannot listen on {}:{}: {}", address, port, error.code().message()));
  }
}

}  // namespace

class RoomServer::Impl {
 public:
  // The port is read back from the bound acceptor, since with port 0 the system has only now
  // chosen it.
  explicit Impl(Options options)
      : acceptor_(Listen(io_, options.address, options.port)),
        port_(acceptor_.local_endpoint().port()),
        service_(options.clock ? std::move(options.clock) : RealSeconds, std::move(options.userOfToken),
                 std::move(options.bannedUsers)) {
    service_.maxClients = options.maxClients;
    service_.maxClientsPerAddress = options.maxClientsPerAddress;
    service_.mostSeats = options.mostSeats;
  }

  ~Impl() {
    // Stopping makes `run` return on the server's thread, so that the join ends. With `Pump` alone
    // there is no thread to join.
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  int Port() const { return port_; }
  RoomService& Service() { return service_; }

  void Start() {
    thread_ = std::thread([this] {
      // The first tick comes before `run`, which would return at once if no accept or timer were
      // pending.
      TickForever();
      io_.run();
    });
  }

  void Pump() {
    KeepAccepting();
    // A poll that runs out of work leaves the context stopped, and a stopped one runs no handlers
    // until it is restarted.
    io_.restart();
    io_.poll();
    Tick();
  }

  std::vector<rooms::LobbyInfo> Lobbies() const {
    const std::lock_guard lock(lobbiesMutex_);
    return lobbies_;
  }

  int WelcomedClients() const { return welcomed_; }

  int WelcomedClients(const AppKey& app) const {
    const std::lock_guard lock(lobbiesMutex_);
    const auto found = welcomedByApp_.find(app);
    return found == welcomedByApp_.end() ? 0 : found->second;
  }

 private:
  // After a failure, such as running out of descriptors, the next tick tries again.
  void KeepAccepting() {
    // The flag keeps a single accept pending, however many ticks call this. A successful accept
    // starts the next at once, so a burst of clients need not wait for ticks.
    if (std::exchange(isAccepting_, true)) return;
    acceptor_.async_accept([this](std::error_code error, tcp::socket socket) {
      isAccepting_ = false;
      if (error) return;
      Adopt(std::move(socket));
      KeepAccepting();
    });
  }

  void Adopt(tcp::socket socket) {
    std::error_code error;
    // Fails when the client has already gone; the socket then closes as it goes out of scope.
    const tcp::endpoint client = socket.remote_endpoint(error);
    if (error) return;
    const std::string address = AddressGroup(client.address().to_string());
    if (!service_.HasRoomFor(address)) return TurnAway(std::move(socket));
    Peer& peer = service_.Admit(address, client.port());
    // The callbacks hold a reference to the peer, which stays valid because the service keeps its
    // peers in a list, where others coming and going do not move it. The peer must be admitted
    // first, as they need it.
    peer.link = wire::Link::Open(std::move(socket), wire::kRequestLimits.bytes,
                                 {.onFrame = [this, &peer](auto frame) { service_.Receive(peer, frame); },
                                  .onBroken = [this, &peer] { service_.Lose(peer); }},
                                 RoomService::kLargestBacklog);
  }

  // Says why before closing, if the socket takes it at once: nothing waits for a connection beyond the bound.
  static void TurnAway(tcp::socket socket) {
    const rooms::Bytes body = wire::EncodeNotice(wire::Goodbye{rooms::DisconnectCause::serverFull});
    rooms::Bytes frame;
    // The body's length goes first, in four bytes with the highest first: a body of 300 bytes is
    // preceded by 0, 0, 1, 44.
    for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    frame.insert(frame.end(), body.begin(), body.end());
    std::error_code ignored;
    // Without this, a write to a full socket would block the thread that serves everybody else.
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(frame), ignored);
    socket.close(ignored);
  }

  void TickForever() {
    KeepAccepting();
    Tick();
    // Counted from the end of the tick, so a slow tick delays the next one and ticks never pile
    // up.
    timer_.expires_after(kTickInterval);
    timer_.async_wait([this](std::error_code) { TickForever(); });
  }

  void Tick() {
    service_.Tick();
    welcomed_ = static_cast<int>(std::ranges::count(service_.Peers(), true, &Peer::isWelcomed));
    std::map<AppKey, int> welcomedByApp;
    for (const Peer& peer : service_.Peers()) {
      if (peer.isWelcomed) ++welcomedByApp[peer.app];
    }
    std::vector<rooms::LobbyInfo> lobbies = service_.Lobbies();
    // Taken only after the counting is done, so readers wait for no more than two moves.
    const std::lock_guard lock(lobbiesMutex_);
    lobbies_ = std::move(lobbies);
    welcomedByApp_ = std::move(welcomedByApp);
  }

  // Declared before the acceptor, timer and service, so that it is destroyed after them.
  asio::io_context io_;
  tcp::acceptor acceptor_;
  const int port_;
  bool isAccepting_ = false;
  asio::steady_timer timer_{io_};
  RoomService service_;
  // Guards `lobbies_` and `welcomedByApp_`, which the ticking thread replaces while others may
  // read them.
  mutable std::mutex lobbiesMutex_;
  std::vector<rooms::LobbyInfo> lobbies_;
  std::map<AppKey, int> welcomedByApp_;
  std::atomic<int> welcomed_ = 0;
  std::thread thread_;
};

RoomServer::RoomServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined here, where `Impl` is complete, as `unique_ptr` needs that to delete it.
RoomServer::~RoomServer() = default;

int RoomServer::Port() const { return impl_->Port(); }

void RoomServer::Start() { impl_->Start(); }

void RoomServer::Pump() { impl_->Pump(); }

bool RoomServer::HasSettledWith(std::span<const rooms::Traffic> clients,
                                std::span<const rooms::Traffic> sendingAhead, bool othersMayBeOpen) const {
  const std::list<Peer>& peers = impl_->Service().Peers();
  std::size_t connected = 0;
  // Matches a client to its peer by port and compares the byte counts of both directions. Each
  // match adds to `connected`, for the final comparison with the number of peers.
  const auto hasSettled = [&](const rooms::Traffic& client, bool mayBeAhead) {
    if (client.isOpening) return false;
    // Without a port the client has no connection to wait for, so it is settled but not counted.
    if (client.clientPort == 0) return true;
    const auto peer = std::ranges::find(peers, client.clientPort, &Peer::clientPort);
    if (peer == peers.end() || peer->link->BytesSent() != client.bytesReceived) return false;
    const bool hasArrived = peer->link->BytesReceived() == client.bytesSent;
    // Unread bytes are excused only for a client allowed to be ahead, and only while its link is
    // paused.
    if (!hasArrived && !(mayBeAhead && peer->link->IsPaused())) return false;
    ++connected;
    return true;
  };
  for (const rooms::Traffic& client : clients)
    if (!hasSettled(client, false)) return false;
  for (const rooms::Traffic& client : sendingAhead)
    if (!hasSettled(client, true)) return false;
  // A held link reads nothing, so it learns that its client has gone only once time lets it read again.
  const auto isHeldAndLeft = [&](const Peer& peer) {
    const auto isItsClient = [&](const rooms::Traffic& client) {
      return client.clientPort == peer.clientPort;
    };
    return peer.link->IsPaused() && std::ranges::none_of(clients, isItsClient) &&
           std::ranges::none_of(sendingAhead, isItsClient);
  };
  // Every peer must be accounted for: with three matched clients and one paused link whose client
  // has left, four peers are settled, while a fifth would mean a connection still to be noticed or
  // closed.
  return othersMayBeOpen ||
         connected + static_cast<std::size_t>(std::ranges::count_if(peers, isHeldAndLeft)) == peers.size();
}

void RoomServer::SetMaxClients(int count) { impl_->Service().maxClients = count; }

void RoomServer::SetMostHeldByEmptyRooms(std::size_t bytes) { impl_->Service().mostHeldByEmptyRooms = bytes; }

std::vector<rooms::LobbyInfo> RoomServer::Lobbies() const { return impl_->Lobbies(); }

int RoomServer::WelcomedClients() const { return impl_->WelcomedClients(); }

int RoomServer::WelcomedClients(const std::string& appId, const std::string& appVersion) const {
  return impl_->WelcomedClients({appId, appVersion});
}

}  // namespace lumen::server
