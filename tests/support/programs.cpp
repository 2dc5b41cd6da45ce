/*
 * Helpers for running other programs beside the tests: finding two neighbouring free ports,
 * looking a program up, starting it with chosen output, descriptors and environment, and ending
 * it. The caller owns the child that Spawn gives and must reap it once, through Wait or Stop.
 */
#include "support/programs.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace lumen::test {

int FreePortPair() {
  for (;;) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free port, which getsockname then reads back.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    const int port = ntohs(address.sin_port);
    const int next = socket(AF_INET, SOCK_STREAM, 0);
    address.sin_port = htons(port + 1);
    // Port 65535 has no neighbour: 65536 wraps to 0 in 16 bits, and binding to that would succeed
    // on some other port.
    const bool isFree = port < 65535 && bind(next, reinterpret_cast<sockaddr*>(&address), size) == 0;
    close(next);
    if (isFree) return port;
  }
}

bool OnPath(const std::string& program) {
  std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::filesystem::path& output, int inherited, int input) {
  // The caller's variables come before the inherited ones, so a lookup that takes the first match,
  // as getenv does, finds the caller's value.
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  std::vector<char*> argv, envp;
  // These pointers refer into the strings, so both vectors must stay unchanged until the child has
  // started.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Must follow the opening of descriptor 1, so that errors land in the same output file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (inherited >= 0) posix_spawn_file_actions_adddup2(&actions, inherited, 3);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::runtime_error("cannot start " + arguments[0]);
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Blocks until the child has really ended, however long it takes over SIGTERM.
void Stop(pid_t child) {
  kill(child, SIGTERM);
  Wait(child);
}

}  // namespace lumen::test
