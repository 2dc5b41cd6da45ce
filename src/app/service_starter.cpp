#include "app/service_starter.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace lumen {
namespace {

constexpr std::chrono::seconds kCheckInterval(2);
// A server that could not start, for a reason in its log, is not started again at every check.
constexpr std::chrono::minutes kRetryAfterFailure(1);
// Opening the data usually takes a fraction of a second.
constexpr std::chrono::seconds kStartPatience(3);
constexpr std::chrono::milliseconds kStartPoll(5);
constexpr char kCannotStart[] = "pool-server: cannot be started\n";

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
    hasReported_ = false;
    return;
  }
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
