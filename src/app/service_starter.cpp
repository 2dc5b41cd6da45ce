#include "app/service_starter.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "startup/version_check.h"

namespace lumen {
namespace {

constexpr std::chrono::seconds kCheckInterval(2);
// A server that could not start, for a reason in its log, is not started again at every check.
constexpr std::chrono::minutes kRetryAfterFailure(1);
// Opening the data usually takes a fraction of a second.
constexpr std::chrono::seconds kStartPatience(3);
constexpr std::chrono::milliseconds kStartPoll(5);
constexpr char kCannotStart[] = "pool-server: cannot be started\n";
// What the services answer about themselves takes a moment on loopback, and far less than this.
constexpr timeval kAnswerPatience{.tv_sec = 1, .tv_usec = 0};
// Services that are asked to stop finish the requests that they are answering first.
constexpr std::chrono::seconds kStopPatience(5);
constexpr char kServerName[] = "pool-server";

// Tries the port instead of connecting to it, which cannot block and bothers no server.
bool SomebodyListens(int port) {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const sockaddr_in address{
      .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const bool isTaken = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0;
  close(probe);
  return isTaken;
}

bool AwaitListener(int port) {
  for (const auto until = std::chrono::steady_clock::now() + kStartPatience;
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(kStartPoll)) {
    if (SomebodyListens(port)) return true;
  }
  return false;
}

// A process that has ended has let go of its port and its data folder, even before its parent has seen it
// end.
bool HasEnded(pid_t process) {
  if (kill(process, 0) != 0) return true;
  std::ifstream stat(fmt::format("/proc/{}/stat", process));
  std::string fields((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t state = fields.rfind(") ");
  return state != std::string::npos && fields.substr(state + 2, 1) == "Z";
}

bool AwaitEnd(pid_t process) {
  for (const auto until = std::chrono::steady_clock::now() + kStopPatience;
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(kStartPoll)) {
    if (HasEnded(process)) return true;
  }
  return false;
}

// The value of the Server header in the services' answer to "/check/": "pool-server/1.3.0" from a build that
// names its version, and empty from the builds before those. Nothing when no HTTP answer comes.
std::optional<std::string> ServerOnPort(int port) {
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &kAnswerPatience, sizeof kAnswerPatience);
  setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &kAnswerPatience, sizeof kAnswerPatience);
  const sockaddr_in address{
      .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  std::string answer;
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET /check/ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (send(connection, request.data(), request.size(), MSG_NOSIGNAL) == std::ssize(request)) {
      char bytes[4096];
      for (ssize_t count; answer.find("\r\n\r\n") == std::string::npos && answer.size() < 16384 &&
                          (count = recv(connection, bytes, sizeof bytes, 0)) > 0;) {
        answer.append(bytes, count);
      }
    }
  }
  close(connection);
  if (!answer.starts_with("HTTP/")) return std::nullopt;
  std::istringstream lines(answer.substr(0, answer.find("\r\n\r\n")));
  for (std::string line; std::getline(lines, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (EqualsIgnoreCase(line.substr(0, line.find(':')), "Server")) {
      return std::string(Trim(std::string_view(line).substr(line.find(':') + 1)));
    }
  }
  return std::string();
}

// The inodes of the sockets that listen on the port, on any address.
std::set<std::string> ListeningSockets(int port) {
  constexpr std::string_view kListening = "0A";
  std::set<std::string> sockets;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, user, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >>
          inode;
      const std::string_view hexPort = std::string_view(local).substr(local.rfind(':') + 1);
      int localPort = 0;
      std::from_chars(hexPort.data(), hexPort.data() + hexPort.size(), localPort, 16);
      if (state == kListening && localPort == port) sockets.insert("socket:[" + inode + "]");
    }
  }
  return sockets;
}

// The `pool-server` of this user that holds the listening socket of the port. Other users' processes hide
// their descriptors, so they are never found.
std::optional<pid_t> ServerProcessOnPort(int port) {
  const std::set<std::string> sockets = ListeningSockets(port);
  std::error_code error;
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    const auto id = ParseNumber<pid_t>(process.path().filename().string());
    if (!id) continue;
    std::string program = std::filesystem::read_symlink(process.path() / "exe", error).filename().string();
    if (program.ends_with(" (deleted)"))
      program.resize(program.size() - std::string_view(" (deleted)").size());
    if (error || program != kServerName) continue;
    for (const auto& descriptor : std::filesystem::directory_iterator(process.path() / "fd", error)) {
      if (sockets.contains(std::filesystem::read_symlink(descriptor.path(), error).string())) return id;
    }
  }
  return std::nullopt;
}

// Whether a game started the process: it stops by itself when idle, which only one that a game started does
// unless somebody asked for it.
bool IsStartedByAGame(pid_t process) {
  std::ifstream file(fmt::format("/proc/{}/cmdline", process));
  for (std::string argument; std::getline(file, argument, '\0');) {
    if (argument == "--idle-stop") return true;
  }
  return false;
}

// Runs in the forked copy of a game that has other threads, so it makes only calls that are safe there. The
// server is the child of a child that exits at once: nobody's child, it is in no way tied to the game.
[[noreturn]] void BecomeServer(const char* program, char* const* arguments, int input, int output) {
  setsid();
  if (fork() != 0) _exit(0);
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  close_range(STDERR_FILENO + 1, ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execv(program, arguments);
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kCannotStart, sizeof kCannotStart - 1);
  _exit(127);
}

}  // namespace

std::filesystem::path ServiceStarter::LogFile(const std::filesystem::path& dataFolder) {
  return dataFolder / "pool-server.log";
}

std::filesystem::path ServiceStarter::ProgramBesideThisOne() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pool-server";
}

void ServiceStarter::Check() {
  Begin();
  Await();
}

void ServiceStarter::Begin() {
  if (SomebodyListens(options_.port)) {
    if (!std::exchange(isListenerKnown_, true)) LookAtListener();
    if (SomebodyListens(options_.port)) {
      hasReported_ = false;
      return;
    }
  }
  // Whoever listens after this is looked at once.
  isListenerKnown_ = false;
  const bool isFound = access(options_.program.c_str(), X_OK) == 0;
  if (isFound && Start()) {
    isStarting_ = true;
    return;
  }
  Failed(isFound);
}

void ServiceStarter::Await() {
  if (!std::exchange(isStarting_, false)) return;
  if (AwaitListener(options_.port)) {
    Log::Info("Started the local services on port {}", options_.port);
    hasReported_ = false;
    return;
  }
  Failed(true);
}

void ServiceStarter::LookAtListener() {
  const std::optional<std::string> server = ServerOnPort(options_.port);
  if (!server || *server == std::string(kServerName) + "/" + options_.version) return;
  // Builds before the services named their version are older than any that does.
  const std::string version = server->starts_with(std::string(kServerName) + "/")
                                  ? server->substr(std::string_view(kServerName).size() + 1)
                                  : std::string();
  const auto theirs = VersionNumber(version);
  const auto ours = VersionNumber(options_.version);
  if (!version.empty() && (!theirs || !ours || *theirs >= *ours)) {
    Log::Info(
        "The local services on port {} are of version {}; this game, of {}, leaves them to stop by "
        "themselves",
        options_.port, version, options_.version);
    return;
  }
  const std::string named = version.empty() ? "an older version" : "version " + version;
  const std::optional<pid_t> process = ServerProcessOnPort(options_.port);
  if (!process || !IsStartedByAGame(*process)) {
    Log::Warning(
        "The services on port {}, of {}, were not started by a game of this user, and this game, of {}, may "
        "not be able to use them: stop them, or start the game with --server",
        options_.port, named, options_.version);
    return;
  }
  Log::Info("Stopping the local services of {} on port {} (process {}), to start those of {}", named,
            options_.port, *process, options_.version);
  kill(*process, SIGTERM);
  if (!AwaitEnd(*process))
    Log::Error("The local services of {} on port {} did not stop when asked", named, options_.port);
}

void ServiceStarter::Failed(bool isFound) {
  nextCheck_ = Clock::now() + kRetryAfterFailure;
  if (!std::exchange(hasReported_, true)) {
    Log::Error("The local services did not start: {}",
               isFound ? LogFile(options_.dataFolder).string() + " may say why"
                       : options_.program.string() + " is missing");
  }
}

void ServiceStarter::Poll() {
  const auto now = Clock::now();
  if (now < nextCheck_) return;
  nextCheck_ = now + kCheckInterval;
  Check();
}

bool ServiceStarter::Start() {
  std::error_code error;
  std::filesystem::create_directories(options_.dataFolder, error);
  const int output =
      open(LogFile(options_.dataFolder).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  std::vector<std::string> texts{options_.program.string(),
                                 "--port",
                                 std::to_string(options_.port),
                                 "--data",
                                 options_.dataFolder.string(),
                                 "--idle-stop",
                                 std::to_string(options_.idleStop.count())};
  std::vector<char*> arguments;
  for (std::string& text : texts) arguments.push_back(text.data());
  arguments.push_back(nullptr);

  const pid_t child = output < 0 || input < 0 ? -1 : fork();
  if (child == 0) BecomeServer(arguments[0], arguments.data(), input, output);
  if (output >= 0) close(output);
  if (input >= 0) close(input);
  if (child < 0) return false;
  waitpid(child, nullptr, 0);
  return true;
}

}  // namespace lumen
