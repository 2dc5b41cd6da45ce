#include "platform/http/curl_exchange.h"

#include <curl/curl.h>
#include <fmt/format.h>

namespace lumen {

namespace {

constexpr std::size_t kMaxReplyBytes = 32 << 20;
constexpr long kMaxRedirects = 8;

// Never cleaned up, since transfers held by other static objects may outlive it.
CURLM* Multi() {
  static CURLM* const multi = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
  }();
  return multi;
}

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
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendToBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  // A plain connection is cheap to open, while an idle one ties up one of a small server's few workers.
  if (!request.url.starts_with("https:")) curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  if (IsLoopback(request.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
  if (request.method == HttpMethod::put) AttachBody(request.body);
}

void CurlExchange::State::AttachBody(const std::string& content) {
  curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(content.size()));
  curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, content.data());
  headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
}

void CurlExchange::State::Finish(CURLcode code) {
  result.emplace();
  if (code != CURLE_OK) {
    result->isNetworkError = true;
    result->isRefusedAddress = code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT;
    result->error = curl_easy_strerror(code);
    return;
  }
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  result->status = static_cast<int>(status);
  result->body = std::move(body);
  if (result->IsStatusError()) result->error = fmt::format("HTTP status {}", status);
}

CurlExchange::CurlExchange(const HttpRequest& request) : state_(std::make_unique<State>()) {
  CURLM* multi = Multi();
  state_->easy = curl_easy_init();
  if (state_->easy == nullptr) {
    state_->Finish(CURLE_FAILED_INIT);
    return;
  }
  // Left to itself, the library would guess the missing scheme.
  if (request.url.find("://") == std::string::npos) {
    state_->Finish(CURLE_URL_MALFORMAT);
    return;
  }
  state_->Configure(request);
  curl_multi_add_handle(multi, state_->easy);
}

CurlExchange::~CurlExchange() {
  curl_multi_remove_handle(Multi(), state_->easy);
  curl_easy_cleanup(state_->easy);
  curl_slist_free_all(state_->headers);
}

std::optional<HttpResponse>& CurlExchange::Result() { return state_->result; }

bool CurlExchange::AdvanceAll() {
  int running = 0;
  curl_multi_perform(Multi(), &running);
  int remaining = 0;
  while (const CURLMsg* message = curl_multi_info_read(Multi(), &remaining)) {
    if (message->msg != CURLMSG_DONE) continue;
    State* state = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &state);
    state->Finish(message->data.result);
  }
  return running > 0;
}

void CurlExchange::WaitForTraffic(std::chrono::milliseconds patience) {
  curl_multi_poll(Multi(), nullptr, 0, static_cast<int>(patience.count()), nullptr);
}

}  // namespace lumen
