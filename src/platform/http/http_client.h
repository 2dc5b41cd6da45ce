#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace lumen {

enum class HttpMethod { get, put };

struct HttpRequest {
  // Only http and https are spoken, also after a redirect; anything else is a network error.
  std::string url;
  HttpMethod method = HttpMethod::get;
  std::string body;
  // Seconds of the platform's real time, counted from `Send`; 0 waits for ever.
  double timeout = 0;
  // Requests that name the same queue go out one at a time, so the server sees them in call order.
  std::string queue;
  // The server holds this request until it has news, so `HttpClient::Settle` does not wait for it.
  bool isLongPoll = false;
};

struct HttpResponse {
  static constexpr const char* kTimeoutError = "Request timeout";

  bool IsError() const { return isNetworkError || IsStatusError(); }
  bool IsStatusError() const { return status >= 400; }

  int status = 0;  // 0 when no reply came.
  // Also holds what came with an error status.
  std::string body;
  // Empty on success; exactly `kTimeoutError` when the time ran out, which counts as a network error.
  std::string error;
  bool isNetworkError = false;
  // The address, or one that it redirects to, is not an http or https one: asking again is pointless.
  bool isRefusedAddress = false;
};

// One request on its way. Letting go of the last pointer to it aborts it, so a routine that is stopped while
// it waits takes its transfer with it.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;

  // Never true before the next frame, even for a request that cannot be sent.
  virtual bool IsDone() const = 0;
  virtual const HttpResponse& Response() const = 0;
  // Ends the transfer at once, as a network error.
  virtual void Abort() = 0;
};

// What a simulated bad network does to one request.
struct HttpFault {
  enum class Kind {
    none,
    refuse,     // Fails as a network error without reaching the server.
    swallow,    // Never reaches the server and is never answered.
    loseReply,  // Reaches the server, but is never answered.
  };

  Kind kind = Kind::none;
  double replyDelay = 0;  // Seconds.
};

// The non-blocking HTTP client. Main thread only. Certificates are verified.
//
//   auto transfer = HttpClient::Send({.url = url, .timeout = 7});
//   ... each frame, until transfer->IsDone() ...
//   if (!transfer->Response().IsError()) Read(transfer->Response().body);
class HttpClient {
 public:
  [[nodiscard]] static std::shared_ptr<HttpTransfer> Send(HttpRequest request);
  // Gets the network library ready, which the first request would otherwise wait for. Any thread may call it,
  // and one that is busy with other start-up work should.
  static void LoadAhead();

  // Moves every transfer on without waiting. The top-level loop calls it before each frame.
  static void Poll();
  // Waits until `until`, moving the transfers on as their traffic comes, so that a reply that comes while
  // the top-level loop waits for its next frame is there at that frame's `Poll` (which hands it over).
  static void AwaitUntil(std::chrono::steady_clock::time_point until);
  // Puts the requests sent since on their way, handing over no reply, so that they travel while the
  // top-level loop draws its frame; otherwise they would leave only once it next waits.
  static void StartSent();

  // For a simulated clock, under which a reply must not depend on how busy the machine is: waits until the
  // servers have answered every request that is on its way, then polls. A simulation that runs some of its
  // servers only when it lets them passes `whileWaiting`, which runs every so often while a server is slow to
  // answer, so that those servers can answer too.
  static void Settle(const std::function<void()>& whileWaiting = {});
  // The filter sees every request as it is sent. An empty one restores the healthy network.
  static void SetFaults(std::function<HttpFault(const HttpRequest&)> filter);
};

}  // namespace lumen
