/*
 * Keeps a list of the transfers handed out and moves them from request to reply on the calling
 * thread. `Send` only records a transfer; the later calls start what its queue lets go and drive
 * the wire through `CurlExchange`, but only `Poll` and `Settle` hand over replies and time-outs,
 * by way of `Conclude`. The list holds weak pointers, so between calls the caller's pointer alone
 * keeps a request alive. List and fault filter are plain globals without a lock.
 */
#include "platform/http/http_client.h"

#include <chrono>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/http/curl_exchange.h"
#include "platform/scene/time.h"

namespace lumen {

namespace {

// A server that stays silent this long is taken to be stuck, and left to the request's own time-out.
constexpr std::chrono::seconds kSettlePatience(60);
// How long a settling wait goes on before the simulation's servers that it runs itself are let in.
constexpr std::chrono::milliseconds kServersLetInAfter(100);

HttpResponse NetworkError(std::string text) { return {.error = std::move(text), .isNetworkError = true}; }

class Transfer : public HttpTransfer {
 public:
  // The clock starts here and not in `Start`, so time spent queued counts: with a time-out of 7 s
  // and 5 s behind an earlier request, 2 s are left.
  Transfer(HttpRequest request, HttpFault fault)
      : request_(std::move(request)), fault_(fault), sentAt_(Time::RealNow()) {}

  bool IsDone() const override { return done_; }
  const HttpResponse& Response() const override { return response_; }
  void Abort() override {
    if (!done_) Finish(NetworkError("Request aborted"));
  }

  const std::string& Queue() const { return request_.queue; }
  bool AwaitsServer() { return exchange_ && !exchange_->Result() && !request_.isLongPoll && !isStuck_; }
  void MarkStuck() { isStuck_ = true; }

  void Start() {
    // Later polls come by here again for the same transfer; acting twice would replace the live
    // exchange and send the request anew.
    if (std::exchange(started_, true)) return;
    if (fault_.kind == HttpFault::Kind::refuse) {
      Finish(NetworkError("Network is unreachable"));
    } else if (fault_.kind != HttpFault::Kind::swallow) {
      exchange_.emplace(request_);
    }
  }

  // A reply that is already here wins over the time-out, so one long frame fails no request.
  void Conclude() {
    if (done_) return;
    const double age = Time::RealNow() - sentAt_;
    // With a `replyDelay` of 1, a reply that came after 0.2 s stays in the exchange until the age
    // is 1 s; a time-out of 0.5 s would end the transfer first.
    const bool mayAnswer = fault_.kind != HttpFault::Kind::loseReply && age >= fault_.replyDelay;
    if (exchange_ && exchange_->Result() && mayAnswer) {
      Finish(std::move(*exchange_->Result()));
    } else if (request_.timeout > 0 && age >= request_.timeout) {
      Finish(NetworkError(HttpResponse::kTimeoutError));
    }
  }

 private:
  // Taken by value, because `Conclude` passes the result that lives inside `exchange_`: it has to
  // be moved out before the reset destroys it.
  void Finish(HttpResponse response) {
    response_ = std::move(response);
    exchange_.reset();
    done_ = true;
  }

  HttpRequest request_;
  HttpFault fault_;
  double sentAt_;
  std::optional<CurlExchange> exchange_;
  HttpResponse response_;
  bool started_ = false;
  bool done_ = false;
  bool isStuck_ = false;
};

using Transfers = std::vector<std::shared_ptr<Transfer>>;

std::vector<std::weak_ptr<Transfer>> sent;
std::function<HttpFault(const HttpRequest&)> faultFilter;

// In call order.
Transfers Unfinished() {
  // Expired entries must go first, since making a shared pointer from an expired weak one throws.
  std::erase_if(sent, [](const auto& entry) { return entry.expired() || entry.lock()->IsDone(); });
  return {sent.begin(), sent.end()};
}

// Starts every transfer that has no earlier one ahead of it in its queue.
void StartDue(const Transfers& transfers) {
  std::set<std::string> busyQueues;
  for (const auto& transfer : transfers) {
    // `insert` succeeds only for the first unfinished transfer of a queue; those behind it stay
    // unsent until a call finds it done. An empty name means no queue.
    if (transfer->Queue().empty() || busyQueues.insert(transfer->Queue()).second) transfer->Start();
  }
}

void AwaitServer(Transfer& transfer, const std::function<void()>& whileWaiting) {
  using Clock = std::chrono::steady_clock;
  const auto giveUpAt = Clock::now() + kSettlePatience;
  auto letInAt = Clock::now() + kServersLetInAfter;
  for (CurlExchange::AdvanceAll(); transfer.AwaitsServer(); CurlExchange::AdvanceAll()) {
    if (Clock::now() > giveUpAt) transfer.MarkStuck();
    if (whileWaiting && Clock::now() >= letInAt) {
      whileWaiting();
      letInAt = Clock::now() + kServersLetInAfter;
    }
    if (whileWaiting) {
      CurlExchange::WaitForTraffic(kServersLetInAfter);
    } else {
      CurlExchange::WaitForTraffic();
    }
  }
}

}  // namespace

std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request) {
  const HttpFault fault = faultFilter ? faultFilter(request) : HttpFault{};
  auto transfer = std::make_shared<Transfer>(std::move(request), fault);
  sent.push_back(transfer);
  return transfer;
}

void HttpClient::LoadAhead() { CurlExchange::LoadAhead(); }

void HttpClient::Poll() {
  const Transfers transfers = Unfinished();
  if (transfers.empty()) return;
  StartDue(transfers);
  CurlExchange::AdvanceAll();
  for (const auto& transfer : transfers) transfer->Conclude();
}

void HttpClient::AwaitUntil(std::chrono::steady_clock::time_point until) {
  using std::chrono::milliseconds;
  StartDue(Unfinished());
  while (CurlExchange::AdvanceAll()) {
    // Rounded down so that the wait is not asked to run past `until`; `sleep_until` covers the
    // last fraction of a millisecond.
    const auto left = std::chrono::floor<milliseconds>(until - std::chrono::steady_clock::now());
    if (left <= milliseconds(0)) break;
    CurlExchange::WaitForTraffic(left);
  }
  std::this_thread::sleep_until(until);
}

void HttpClient::StartSent() {
  const Transfers transfers = Unfinished();
  if (transfers.empty()) return;
  StartDue(transfers);
  CurlExchange::AdvanceAll();
}

// One request at a time, so that the server sees them in the same order in every run.
void HttpClient::Settle(const std::function<void()>& whileWaiting) {
  std::set<std::string> busyQueues;
  // The loop walks a copy, so a request sent from `whileWaiting` does not disturb it; the closing
  // `Poll` picks that one up.
  for (const auto& transfer : Unfinished()) {
    if (busyQueues.contains(transfer->Queue())) continue;
    transfer->Start();
    AwaitServer(*transfer, whileWaiting);
    transfer->Conclude();
    // Still unfinished, as with a lost reply or a long poll: later requests of its queue must not
    // overtake it.
    if (!transfer->IsDone() && !transfer->Queue().empty()) busyQueues.insert(transfer->Queue());
  }
  Poll();
}

void HttpClient::SetFaults(std::function<HttpFault(const HttpRequest&)> filter) {
  faultFilter = std::move(filter);
}

}  // namespace lumen
