/*
 * Runs HTTP transfers through libcurl, loaded at run time, on a single multi handle that every
 * exchange shares. Building an exchange only queues its transfer; AdvanceAll then moves all the
 * queued ones, and on completion finds the owning State and has Finish fill its result. A caller
 * alternates AdvanceAll with WaitForTraffic until Result holds a value. Failures arrive in that
 * same result, except a failure to load the library, which throws.
 */
#include "platform/http/curl_exchange.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "platform/host/late_library.h"

namespace lumen {

namespace {

constexpr std::size_t kMaxReplyBytes = 32 << 20;
constexpr long kMaxRedirects = 8;
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The transfer library is loaded when first needed, or ahead on a thread, not with the program: with the
// protocols and the cryptography that it brings it is a quarter of the program's libraries.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  CURLM* multi = nullptr;
};

CurlLibrary LoadCurl() {
  LateLibrary library(kCurlLibrary);
  CurlLibrary curl;
  library.Find(curl.global_init, "curl_global_init");
  library.Find(curl.multi_init, "curl_multi_init");
  library.Find(curl.multi_add_handle, "curl_multi_add_handle");
  library.Find(curl.multi_remove_handle, "curl_multi_remove_handle");
  library.Find(curl.multi_perform, "curl_multi_perform");
  library.Find(curl.multi_info_read, "curl_multi_info_read");
  library.Find(curl.multi_poll, "curl_multi_poll");
  library.Find(curl.easy_init, "curl_easy_init");
  library.Find(curl.easy_cleanup, "curl_easy_cleanup");
  library.Find(curl.easy_setopt, "curl_easy_setopt");
  library.Find(curl.easy_getinfo, "curl_easy_getinfo");
  library.Find(curl.easy_strerror, "curl_easy_strerror");
  library.Find(curl.slist_append, "curl_slist_append");
  library.Find(curl.slist_free_all, "curl_slist_free_all");
  if (!library.Failure().empty()) throw std::runtime_error("Cannot reach the network: " + library.Failure());
  curl.global_init(CURL_GLOBAL_DEFAULT);
  // Never cleaned up, since transfers held by other static objects may outlive it.
  curl.multi = curl.multi_init();
  return curl;
}

// Whichever thread comes first loads it; the others wait until it is loaded.
const CurlLibrary& Curl() {
  // If LoadCurl throws, the static stays uninitialised, so the next call tries to load again.
  static const CurlLibrary curl = LoadCurl();
  return curl;
}

// libcurl lets only one thread at a time use a multi handle, and nothing here locks, so creating,
// destroying, advancing and waiting must not overlap across threads.
CURLM* Multi() { return Curl().multi; }

// Returning less than was offered makes libcurl abort the transfer with a write error. With
// 33,554,000 bytes held, a chunk of 1,000 would pass the limit of 33,554,432 and is refused; a
// body of exactly the limit is accepted.
std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* target) {
  auto& body = *static_cast<std::string*>(target);
  if (body.size() + count > kMaxReplyBytes) return 0;
  body.append(bytes, count);
  return count;
}

bool IsLoopback(std::string_view url) {
  return url.starts_with("http://127.") || url.starts_with("http://localhost:");
}

}  // namespace

// libcurl keeps raw pointers to this object and to its body while the transfer is attached, so it
// must stay at one address; hence the exchange holds it by pointer.
struct CurlExchange::State {
  void Configure(const HttpRequest& request);
  void AttachBody(const std::string& content);
  void Finish(CURLcode code);

  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::optional<HttpResponse> result;
};

void CurlExchange::State::Configure(const HttpRequest& request) {
  Curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  Curl().easy_setopt(easy, CURLOPT_PRIVATE, this);
  Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Keeps an upload's body across 301, 302 and 303 redirects, where libcurl would otherwise go on
  // without it.
  Curl().easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
  Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendToBody);
  Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  // A plain connection is cheap to open, while an idle one ties up one of a small server's few workers.
  if (!request.url.starts_with("https:")) Curl().easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  if (IsLoopback(request.url)) Curl().easy_setopt(easy, CURLOPT_PROXY, "");
  if (request.method == HttpMethod::put) AttachBody(request.body);
}

void CurlExchange::State::AttachBody(const std::string& content) {
  Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
  // The size must be set before the copy below, which otherwise would stop at the first zero byte.
  // Because the content is copied, the request need not outlive the constructor.
  Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(content.size()));
  Curl().easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, content.data());
  headers = Curl().slist_append(headers, "Content-Type: application/octet-stream");
  // Suppresses the "Expect: 100-continue" header, which can hold back the body while waiting for
  // the server's go-ahead.
  headers = Curl().slist_append(headers, "Expect:");
  Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
}

// An HTTP error reply such as 404 still comes with CURLE_OK, so it takes the lower path and keeps
// its body. On a transfer failure the partial body is left out of the result.
void CurlExchange::State::Finish(CURLcode code) {
  result.emplace();
  if (code != CURLE_OK) {
    result->isNetworkError = true;
    result->isRefusedAddress = code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT;
    result->error = Curl().easy_strerror(code);
    return;
  }
  long status = 0;
  Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  result->status = static_cast<int>(status);
  result->body = std::move(body);
  if (result->IsStatusError()) result->error = fmt::format("HTTP status {}", status);
}

CurlExchange::CurlExchange(const HttpRequest& request) : state_(std::make_unique<State>()) {
  CURLM* multi = Multi();
  state_->easy = Curl().easy_init();
  if (state_->easy == nullptr) {
    state_->Finish(CURLE_FAILED_INIT);
    return;
  }
  // Left to itself, the library would guess the missing scheme.
  if (request.url.find("://") == std::string::npos) {
    // An address such as "host/path" is finished here as refused, without ever joining the multi
    // handle.
    state_->Finish(CURLE_URL_MALFORMAT);
    return;
  }
  state_->Configure(request);
  Curl().multi_add_handle(multi, state_->easy);
}

CurlExchange::~CurlExchange() {
  // The handle must leave the multi handle before it is cleaned up, and the headers go last
  // because libcurl uses the list without copying it. Destroying an unfinished exchange abandons
  // its transfer.
  Curl().multi_remove_handle(Multi(), state_->easy);
  Curl().easy_cleanup(state_->easy);
  Curl().slist_free_all(state_->headers);
}

std::optional<HttpResponse>& CurlExchange::Result() { return state_->result; }

void CurlExchange::LoadAhead() { Curl(); }

bool CurlExchange::AdvanceAll() {
  int running = 0;
  Curl().multi_perform(Multi(), &running);
  int remaining = 0;
  while (const CURLMsg* message = Curl().multi_info_read(Multi(), &remaining)) {
    if (message->msg != CURLMSG_DONE) continue;
    State* state = nullptr;
    Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &state);
    state->Finish(message->data.result);
  }
  // False means that no transfer is left running, so the results of those that ended are already
  // filled in.
  return running > 0;
}

// Returns early when there is traffic, but sleeps the full time when no transfer is active. It
// moves no data itself.
void CurlExchange::WaitForTraffic(std::chrono::milliseconds patience) {
  Curl().multi_poll(Multi(), nullptr, 0, static_cast<int>(patience.count()), nullptr);
}

}  // namespace lumen
