#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/http/http_client.h"

namespace lumen {

// One request and its reply on the wire. It starts when constructed and is cut short when destroyed.
// Time-outs and ordering are the business of `HttpClient`.
class CurlExchange {
 public:
  explicit CurlExchange(const HttpRequest& request);
  ~CurlExchange();

  // Set once the exchange is over.
  std::optional<HttpResponse>& Result();

  // Loads the transfer library, which the first exchange would otherwise wait for. Any thread may call it.
  static void LoadAhead();
  // Moves all exchanges on without waiting, and tells whether any is still on the wire.
  static bool AdvanceAll();
  // Blocks until some socket needs attention, or at most `patience`.
  static void WaitForTraffic(std::chrono::milliseconds patience = std::chrono::milliseconds(50));

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace lumen
