#include "server/backend/backend.h"

#include <fmt/format.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <thread>

#include "server/backend/dispatcher.h"
#include "server/backend/front_desk.h"

namespace lumen::server {
namespace {

constexpr const char* kCipherContent = "application/octet-stream";
// Bodies from here on leave memory in the allocator's pools that a burst of them would keep.
constexpr size_t kLargeBody = 64 << 10;
constexpr auto kTrimInterval = std::chrono::seconds(2);

// The allocator keeps what large requests and replies freed in pools of each thread, for the next burst of
// them. Once a burst has been over for a moment, that memory goes back to the system: not during it, since
// giving it back holds up the threads that allocate meanwhile.
class Trimmer {
 public:
  Trimmer() : thread_([this](std::stop_token stop) { Run(stop); }) {}

  void NoteLarge() {
    isDue_ = true;
    isQuiet_ = false;
  }

 private:
  void Run(std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait_for(lock, stop, kTrimInterval, [] { return false; });
      if (stop.stop_requested()) return;
      if (isQuiet_.exchange(true) && isDue_.exchange(false)) malloc_trim(0);
    }
  }

  std::atomic<bool> isQuiet_ = true;
  std::atomic<bool> isDue_ = false;
  std::jthread thread_;
};

// A request that the front desk has read whole. Replies go to its socket, which blocks with a time-out.
class HeldRequest : public httplib::Stream {
 public:
  HeldRequest(int socket, std::string request) : socket_(socket), request_(std::move(request)) {}

  bool is_readable() const override { return offset_ < request_.size(); }
  bool is_writable() const override { return true; }

  ssize_t read(char* bytes, size_t size) override {
    size = std::min(size, request_.size() - offset_);
    std::memcpy(bytes, request_.data() + offset_, size);
    offset_ += size;
    return static_cast<ssize_t>(size);
  }

  ssize_t write(const char* bytes, size_t size) override { return send(socket_, bytes, size, MSG_NOSIGNAL); }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(getsockname, ip, port); }
  socket_t socket() const override { return socket_; }

 private:
  template <typename Name>
  void Describe(Name name, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char text[INET6_ADDRSTRLEN] = "";
    if (name(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    if (address.ss_family == AF_INET) {
      const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
      inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
      port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
      inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
      port = ntohs(v6.sin6_port);
    }
    ip = text;
  }

  int socket_;
  std::string request_;
  size_t offset_ = 0;
};

// The library's routing and parsing, for requests whose bytes have all arrived.
class Routes : public httplib::Server {
 public:
  void Serve(int socket, std::string request) {
    HeldRequest stream(socket, std::move(request));
    bool closed = false;
    process_request(stream, true, closed, nullptr);
  }
};

// The "Host" header without its port, and without the brackets of an IPv6 address.
std::string HostName(const httplib::Request& request) {
  const std::string host = request.get_header_value("Host");
  if (host.starts_with('[')) return host.substr(1, host.find(']') - 1);
  return host.substr(0, host.find(':'));
}

// Games ask for "/LINK/PRODUCT/VERSION/..."; a push poll's "/push/TOKEN?wait=SECONDS" names no version.
std::string_view GameVersionOf(std::string_view target) {
  target = target.substr(0, target.find('?'));
  for (int segment = 0; segment < 3; ++segment) {
    const size_t slash = target.find('/');
    if (slash == std::string_view::npos) return {};
    target.remove_prefix(slash + 1);
  }
  return target.substr(0, target.find('/'));
}

std::string ServerName(const std::string& version) {
  return version.empty() ? "pool-server" : "pool-server/" + version;
}

void Send(const Dispatcher::Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  if (reply.retryAfter > 0) response.set_header("Retry-After", std::to_string(reply.retryAfter));
  response.set_content(reply.body, kCipherContent);
}

}  // namespace

class Backend::Impl {
 public:
  explicit Impl(const BackendOptions& options)
      : dispatcher_(options),
        onRequest_(options.onRequest),
        desk_(options.address, options.port, DeskHandlers(), options.mostConnections) {
    AddRoutes(options.version);
    dispatcher_.OnPushes([this](const std::vector<AccountId>& players) { desk_.Wake(players); });
    desk_.Start();
  }

  int Port() const { return desk_.Port(); }

 private:
  FrontDesk::Handlers DeskHandlers() {
    return {.largestBody = [](std::string_view link) { return Dispatcher::LargestBody(link); },
            .mayWrite = [](std::string_view link) { return Dispatcher::MayWrite(link); },
            .serve = [this](int socket, std::string request) { routes_.Serve(socket, std::move(request)); },
            .failure = [this](int status,
                              std::string_view text) { return dispatcher_.Failure(status, text).body; },
            .secondsUntilAllowed =
                [this](const std::string& address, std::string_view link) {
                  return dispatcher_.SecondsUntilAllowed(address, link);
                },
            .findPlayer = [this](std::string_view token) { return dispatcher_.PushReceiver(token); },
            .hasPushes = [this](int64_t player) { return dispatcher_.HasPushes(player); },
            .takePushes = [this](int64_t player) { return dispatcher_.TakePushes(player); }};
  }

  void AddRoutes(const std::string& version) {
    routes_.Get("/check/.*", [this, server = ServerName(version)](const auto& request, auto& response) {
      response.set_header("Server", server);
      response.set_content("ok", "text/plain");
      NoteUse(request);
    });
    routes_.Put("/(\\w{1,64})/.*",
                [this](const auto& request, auto& response, const httplib::ContentReader& read) {
                  ServeRequest(request, response, read);
                });
    routes_.set_error_handler([this](const httplib::Request&, httplib::Response& response) {
      if (response.body.empty()) Send(dispatcher_.Failure(response.status, "bad request"), response);
    });
  }

  // The desk has checked the declared size already; the count here holds for any body.
  void ServeRequest(const httplib::Request& request, httplib::Response& response,
                    const httplib::ContentReader& read) {
    const std::string link = request.matches[1].str();
    const size_t largest = Dispatcher::LargestBody(link);
    std::string body;
    const bool complete = !request.is_multipart_form_data() && read([&](const char* bytes, size_t count) {
      return body.append(bytes, count).size() <= largest;
    });
    const Dispatcher::Reply reply =
        complete ? dispatcher_.Answer(link, body, HostName(request), request.remote_addr)
                 : dispatcher_.Failure(kTooLarge, "unreadable or oversized request");
    Send(reply, response);
    if (body.size() >= kLargeBody || reply.body.size() >= kLargeBody) trimmer_.NoteLarge();
    if (reply.status == kOk) NoteUse(request);
  }

  // Only an answered request is a game's use of the services: one that they refuse, as they refuse games of
  // other kinds, is not.
  void NoteUse(const httplib::Request& request) const {
    if (onRequest_) onRequest_(GameVersionOf(request.target));
  }

  Trimmer trimmer_;
  Dispatcher dispatcher_;
  const std::function<void(std::string_view)> onRequest_;
  Routes routes_;
  // Last, so that it stops before what its workers call.
  FrontDesk desk_;
};

Backend::Backend(BackendOptions options) : impl_(std::make_unique<Impl>(options)) {}

Backend::~Backend() = default;

int Backend::Port() const { return impl_->Port(); }

}  // namespace lumen::server
