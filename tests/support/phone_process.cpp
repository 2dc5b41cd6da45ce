/*
 * Starts a copy of the running program as a child process and exchanges length-prefixed messages
 * with it over a socket pair. The parent keeps one end and the child finds the other on a fixed
 * descriptor. Functions travel as offsets from a marker function, which works because both
 * processes run the same executable.
 */
#include "support/phone_process.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <system_error>

#include "support/remote_call.h"

namespace lumen::test {
namespace {

// Repeats a read or a write until all the bytes are through.
template <class Transfer>
bool TransferAll(void* bytes, std::size_t size, Transfer transfer) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t count = transfer(static_cast<char*>(bytes) + done, size - done);
    // A count of 0 means the other end hung up. A call interrupted by a signal gives EINTR and is
    // repeated.
    if (count == 0 || (count < 0 && errno != EINTR)) return false;
    if (count > 0) done += count;
  }
  return true;
}

void CodeOrigin() {}

}  // namespace

// The two processes may load the program at different addresses, but the distance between two of
// its functions is the same in both.
std::ptrdiff_t CodeOffset(void (*function)()) {
  return reinterpret_cast<std::intptr_t>(function) - reinterpret_cast<std::intptr_t>(CodeOrigin);
}

void (*CodeAt(std::ptrdiff_t offset))() {
  return reinterpret_cast<void (*)()>(reinterpret_cast<std::intptr_t>(CodeOrigin) + offset);
}

bool SendMessage(int socket, const Json& message) {
  // Leaves room for the length in front, so prefix and body go out as one buffer: with an 8-byte
  // size_t, a 10-byte body makes 18 bytes.
  std::vector<std::uint8_t> bytes(sizeof(std::size_t));
  Json::to_msgpack(message, bytes);
  const std::size_t size = bytes.size() - sizeof size;
  std::memcpy(bytes.data(), &size, sizeof size);
  return TransferAll(bytes.data(), bytes.size(),
                     [&](char* from, std::size_t count) { return send(socket, from, count, MSG_NOSIGNAL); });
}

std::optional<Json> ReceiveMessage(int socket) {
  const auto receive = [&](char* into, std::size_t count) { return read(socket, into, count); };
  std::size_t size = 0;
  if (!TransferAll(&size, sizeof size, receive)) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (!TransferAll(bytes.data(), size, receive)) return std::nullopt;
  return Json::from_msgpack(bytes);
}

PhoneProcess::PhoneProcess() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw std::system_error(errno, std::generic_category(), "No socket for a phone");
  }
  // The child must not hold the services' sockets open, nor the lock on their folder.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both ends are close-on-exec, but a duplicate is not, so this one survives into the child.
  posix_spawn_file_actions_adddup2(&actions, ends[1], kPhoneSocket);
  posix_spawn_file_actions_addclosefrom_np(&actions, kPhoneSocket + 1);

  std::string name = "phone";
  std::string argument = kPhoneArgument;
  char* const arguments[] = {name.data(), argument.data(), nullptr};
  const int error = posix_spawn(&id_, "/proc/self/exe", &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end too, its reads would not end when the child dies.
  close(ends[1]);
  socket_ = ends[0];
  if (error != 0) {
    close(socket_);
    throw std::system_error(error, std::generic_category(), "Cannot start a phone");
  }
}

PhoneProcess::~PhoneProcess() {
  if (id_ != 0) {
    kill(id_, SIGKILL);
    Finish();
  }
  close(socket_);
}

std::optional<std::string> PhoneProcess::Finish() {
  // Ends the child's blocking read, and so its request loop; waitpid would otherwise wait for a
  // child that waits for requests.
  shutdown(socket_, SHUT_RDWR);
  int status = 0;
  // Clearing the id keeps the destructor from signalling a process that has already been reaped.
  waitpid(std::exchange(id_, 0), &status, 0);
  if (WIFSIGNALED(status)) return strsignal(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return fmt::format("exit code {}", WEXITSTATUS(status));
  return std::nullopt;
}

}  // namespace lumen::test
