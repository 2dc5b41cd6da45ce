#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumen::server {

// The backend's sockets. A few threads accept connections, a few read the requests that have not arrived
// whole by then, one holds the push polls, and fixed pools of workers, one for requests that may write, one
// for those that only read and one for the polls' look-ups, answer them, each address in its turn and on a
// few workers at most. So an idle, slow or waiting connection costs no thread, a flood of connections, bodies
// or polls is taken in beside everyone else's requests, writes waiting for each other never keep a read
// waiting for a worker, no address can hold more than its share of the connections or of the bodies in
// flight, and a full desk makes room for a newcomer by ending a push poll of the address that holds the most.
// Addresses are counted by their `AddressGroup`.
//
// The desk raises the process's limit of open files to the most that the system allows, and makes room for
// them in the process's table of files as it starts.
//
// Whoever crosses a bound gets a reply with the error's status and the connection closes:
// 503 for too many connections from one address, a full queue or too many bodies in flight; 429 with
// "Retry-After" for an address that has spent its work, or its new accounts when it registers one; 413 for a
// body longer than its link allows; 411 for a body without a plain declared length; 431 for a head that never
// ends; a request that has not arrived whole within 10 seconds is closed.
class FrontDesk {
 public:
  struct Handlers {
    // The most bytes that a PUT to this link may carry, and whether it may write to the database.
    std::function<size_t(std::string_view link)> largestBody;
    std::function<bool(std::string_view link)> mayWrite;
    // Answers one whole request, on a worker. The socket blocks and is closed afterwards.
    std::function<void(int socket, std::string request)> serve;
    // The body of a failure reply that the desk sends itself.
    std::function<std::string(int status, std::string_view text)> failure;
    // Whole seconds until an address, as its `AddressGroup` names it, may ask this link again, once it has
    // spent what it may ask for; zero when it may ask now. A spent address gets 429 before its body is read.
    std::function<int(const std::string& address, std::string_view link)> secondsUntilAllowed;

    // The push polls: the player that a push token belongs to, whether pushes wait for them, and those
    // pushes as a JSON list, which are then gone. Called on the workers.
    std::function<std::optional<int64_t>(std::string_view pushToken)> findPlayer;
    std::function<bool(int64_t player)> hasPushes;
    std::function<std::string(int64_t player)> takePushes;
  };

  // Listens at once, and throws with a line fit for the user when it cannot; serves from `Start`. Zero
  // connections means the most that the desk can hold.
  FrontDesk(const std::string& address, int port, Handlers handlers, int mostConnections = 0);
  ~FrontDesk();

  void Start();

  int Port() const;

  // Safe from any thread: new pushes are stored for these players, so their polls should look.
  void Wake(std::vector<int64_t> players);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumen::server
