#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/core/json_fwd.h"

namespace lumen::test {

// A phone is this program started with just this argument, and its end of the socket on this descriptor.
inline constexpr const char* kPhoneArgument = "--run-as-phone";
inline constexpr int kPhoneSocket = 3;

// Messages are length-prefixed MessagePack, which keeps floats and odd bytes exact. Both block, and fail only
// when the other end is gone.
bool SendMessage(int socket, const Json& message);
std::optional<Json> ReceiveMessage(int socket);

// The child process behind a phone. Destroying it kills the process.
class PhoneProcess {
 public:
  PhoneProcess();
  ~PhoneProcess();
  PhoneProcess(const PhoneProcess&) = delete;
  PhoneProcess& operator=(const PhoneProcess&) = delete;

  int Socket() const { return socket_; }
  // Hangs up, which makes the phone quit, and waits. Says what went wrong, or nothing after a clean exit.
  std::optional<std::string> Finish();

 private:
  int socket_ = -1;
  pid_t id_ = 0;
};

}  // namespace lumen::test
