// The services behind a forward on other ports, as behind a router or a proxy: the game is given only the
// forward's address, and must reach the room service through it too.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/host/application.h"
#include "session/game_manager.h"
#include "support/programs.h"
#include "support/temp_folder.h"

namespace lumen::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// The longest wait for a line in a log; a line that comes sooner ends the wait.
constexpr auto kPatience = 30s;

// Returns a socket listening on the loopback address, which the caller must close. A port that
// cannot be taken throws, which fails the test at once.
int Listen(int port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  // Lets the port be bound while old connections on it are still in TIME_WAIT.
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<std::uint16_t>(port)),
                      .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 16) != 0)
    throw std::runtime_error(fmt::format("cannot listen on port {}", port));
  return listener;
}

// Returns -1 when the connection is refused; Carry then just closes the client's end. Otherwise
// the caller owns the socket.
int ConnectTo(int port) {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<std::uint16_t>(port)),
                      .sin_addr = {htonl(INADDR_LOOPBACK)}};
  if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(connection);
    return -1;
  }
  return connection;
}

// Carries each connection to its port on to the target port, and counts those that carried bytes both ways.
class Forward {
 public:
  Forward(int port, int target) : listener_(Listen(port)), target_(target) {
    // Started in the body, when all the members that the thread uses have been initialised.
    accepting_ = std::thread([this] { Accept(); });
  }
  // The order matters. The flag is set before the shutdown wakes the thread blocked in accept.
  // Once that thread is joined nothing adds to `carrying_`, so the list can be walked. The
  // listener is closed last, when no thread uses its descriptor any more.
  ~Forward() {
    isStopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    accepting_.join();
    for (std::thread& carrying : carrying_) carrying.join();
    close(listener_);
  }

  int Answered() const { return answered_; }

 private:
  void Accept() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0 || isStopping_) break;
      // The connection to the target is made in the new thread, so a slow one does not hold up the
      // next client.
      carrying_.emplace_back([this, client] { Carry(client, ConnectTo(target_)); });
    }
  }

  // Serves both directions in one thread and closes both sockets at the end.
  void Carry(int client, int server) {
    bool hasGone = false, hasCome = false, isCounted = false;
    std::array<pollfd, 2> ends{pollfd{.fd = client, .events = POLLIN},
                               pollfd{.fd = server, .events = POLLIN}};
    while (server >= 0 && !isStopping_) {
      // Waits at most 100 ms, so that an idle connection still notices the stop.
      if (poll(ends.data(), ends.size(), 100) <= 0) continue;
      char bytes[65536];
      // When both ends are ready the client goes first, and the server's bytes are found by the
      // next poll. A hang-up also sets `revents`, and the read then returns 0 or fails.
      const int from = (ends[0].revents != 0) ? 0 : 1;
      const ssize_t count = read(ends[from].fd, bytes, sizeof bytes);
      // The end of either stream, an error or a short write ends the connection in both
      // directions.
      if (count <= 0 || write(ends[1 - from].fd, bytes, static_cast<size_t>(count)) != count) break;
      (from == 0 ? hasGone : hasCome) = true;
      // Counts a connection once, at its first traffic in the second direction. One that was
      // merely accepted, or never got a reply, does not count.
      if (hasGone && hasCome && !std::exchange(isCounted, true)) ++answered_;
    }
    close(client);
    if (server >= 0) close(server);
  }

  const int listener_;
  const int target_;
  std::atomic<bool> isStopping_ = false;
  std::atomic<int> answered_ = 0;
  std::thread accepting_;
  std::vector<std::thread> carrying_;
};

// Reads the whole file again at each try, since another process is still writing it.
bool AwaitLine(const std::filesystem::path& log, const std::string& text) {
  for (const auto until = steady_clock::now() + kPatience; steady_clock::now() < until;) {
    if (FileText(log).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

TEST(Forwarding, AGameGivenOnlyTheForwardReachesBothServicesThroughIt) {
  TempFolder folder;
  const int forwards = FreePortPair();
  // Each pair takes a port and the one after it, so the first ports must be at least 2 apart: 5000
  // and 5001 would both claim 5001, while 5000 and 5002 share nothing.
  int services = FreePortPair();
  while (std::abs(services - forwards) < 2) services = FreePortPair();
  Forward backend(forwards, services);
  Forward rooms(forwards + 1, services + 1);
  // The server listens on its own ports but is given the forward's port for the rooms, as that is
  // the one the game has to use.
  const pid_t server =
      Spawn({LUMEN_SERVER_PROGRAM, "--port", std::to_string(services), "--data",
             (folder.Path() / "services").string(), "--rooms-address", fmt::format(":{}", forwards + 1)},
            {}, folder.Path() / "server.log");
  // The game starts only after this line, so its first connection finds a server behind the
  // forward.
  ASSERT_TRUE(AwaitLine(folder.Path() / "server.log", "Serving on"))
      << FileText(folder.Path() / "server.log");

  // The player accepted the terms at an earlier start, so this one goes online at once.
  const std::filesystem::path data = folder.Path() / "data";
  // Must be the profile that the game finds under XDG_DATA_HOME below, or it would not see the
  // acceptance.
  Application::Open(data / "lumen-pool" / "profiles" / "default");
  GameManager::SetIsAcceptTerms(true);
  Application::Close();
  const std::filesystem::path log = folder.Path() / "pool.log";
  // The dummy drivers let the game run without a display or a sound device.
  const pid_t game = Spawn(
      {LUMEN_POOL_PROGRAM, "--server", fmt::format("127.0.0.1:{}", forwards)},
      {"XDG_DATA_HOME=" + data.string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "LUMEN_VERBOSE=1"},
      log);

  EXPECT_TRUE(AwaitLine(log, "MM.Log :connected to master")) << FileText(log);
  // A lower bound, since the game may open more than one connection.
  EXPECT_GE(backend.Answered(), 1);
  EXPECT_GE(rooms.Answered(), 1) << "the room service is reached past the forward";
  Stop(game);
  Stop(server);
}

}  // namespace
}  // namespace lumen::test
