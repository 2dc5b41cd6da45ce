#pragma once

#include <sys/types.h>

#include <string>

#include "support/phone.h"
#include "support/temp_folder.h"

namespace lumen::test {

class World;

// The project's delaying proxy (tools/line-proxy.py) in front of the world's backend and room service, on a
// loopback address of its own: a line as players have it. Give a phone its `Address` as
// `PhoneOptions::lineAddress`, in a world that keeps the wall clock's pace. The backend names the room
// service by the host that it was asked on, so the phone reaches both through the proxy.
class LineProxy {
 public:
  // Each way, spread by 30% either way. Lines of different numbers have addresses of their own.
  LineProxy(const World& world, Seconds delay, int number = 0);
  ~LineProxy();
  LineProxy(const LineProxy&) = delete;
  LineProxy& operator=(const LineProxy&) = delete;

  const std::string& Address() const { return address_; }

  // Nothing passes and nothing is refused; what was held goes through at `Restore`.
  void Cut();
  void Restore();
  // What the proxy has written, each line with its seconds since it started.
  std::string Journal() const;

 private:
  void Tell(const std::string& command);

  TempFolder folder_;
  std::string address_;
  pid_t process_ = -1;
  int commands_ = -1;
};

}  // namespace lumen::test
