#pragma once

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

  // Moves all exchanges on without waiting.
  static void AdvanceAll();
  // Blocks until some socket needs attention, or for a short while.
  static void WaitForTraffic();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace lumen
