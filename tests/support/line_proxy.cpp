/*
 * Starts the proxy as a child process on a loopback address derived from the world's, and steers
 * it with lines of text through a pipe. The constructor returns only when the proxy's journal
 * shows that it listens, so a phone can use the address at once. The same journal is what a test
 * reads afterwards.
 */
#include "support/line_proxy.h"

#include <fmt/format.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "support/programs.h"
#include "support/world.h"

namespace lumen::test {
namespace {

constexpr std::chrono::seconds kStartPatience(10);

// Beside the world's own, which is 127.X.Y.Z with X from 1 to 65.
constexpr int kFirstProxyX = 100;
// One more than the largest X of a world, so the ranges of two numbers cannot overlap: number 0
// takes 101 to 165 and number 1 takes 167 to 231.
constexpr int kWorldXs = 66;

std::string ProxyAddress(const std::string& servicesAddress, int number) {
  const std::size_t dot = servicesAddress.find('.', 4);
  const int x = kFirstProxyX + number * kWorldXs + std::stoi(servicesAddress.substr(4, dot - 4));
  if (x > 255) throw std::invalid_argument("There is no loopback address for so many lines");
  return fmt::format("127.{}{}", x, servicesAddress.substr(dot));
}

}  // namespace

LineProxy::LineProxy(const World& world, Seconds delay, int number)
    : address_(ProxyAddress(world.ServicesAddress(), number)) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("cannot open a pipe to the line proxy");
  const std::string host = world.ServicesAddress();
  const auto forward = [&](int port) { return fmt::format("{}:{}:{}", port, host, port); };
  process_ = Spawn({"python3", LUMEN_LINE_PROXY, "--listen", address_, "--forward",
                    forward(world.BackendPort()), "--forward", forward(world.RoomsPort()), "--delay",
                    fmt::format("{}", std::chrono::duration<double, std::milli>(delay).count())},
                   {}, folder_.Path() / "journal.txt", -1, pipe_ends[0]);
  // This process keeps the writing end alone.
  close(pipe_ends[0]);
  commands_ = pipe_ends[1];
  // The port is added only now, because the proxy was given the bare address to listen on.
  address_ += fmt::format(":{}", world.BackendPort());
  // Looks every 20 ms for the journal's line on the room service's port, the last one passed to
  // the proxy, and gives up after ten seconds.
  for (const auto until = std::chrono::steady_clock::now() + kStartPatience;
       Journal().find(fmt::format(":{} for", world.RoomsPort())) == std::string::npos;) {
    if (std::chrono::steady_clock::now() > until)
      throw std::runtime_error("The line proxy does not listen: " + Journal());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

LineProxy::~LineProxy() {
  // Its end of the pipe closing ends it.
  close(commands_);
  Stop(process_);
}

void LineProxy::Cut() { Tell("cut"); }

void LineProxy::Restore() { Tell("restore"); }

std::string LineProxy::Journal() const { return FileText(folder_.Path() / "journal.txt"); }

void LineProxy::Tell(const std::string& command) {
  const std::string line = command + "\n";
  // A command written in part counts as a failure too.
  if (write(commands_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    throw std::runtime_error("The line proxy does not take \"" + command + "\"");
}

}  // namespace lumen::test
