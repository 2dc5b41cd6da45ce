#include "server/backend/backend.h"

#include <fmt/format.h>
#include <httplib.h>

#include <future>
#include <list>
#include <thread>

#include "platform/core/text.h"
#include "server/backend/dispatcher.h"

namespace lumen::server {
namespace {

constexpr size_t kLargestBody = 4 << 20;
constexpr int kLongestPushWaitSeconds = 60;
constexpr const char* kCipherContent = "application/octet-stream";

// Every game holds a long poll open, so a fixed number of threads would soon all be waiting.
class ThreadPerConnection : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> serve) override {
    std::erase_if(threads_, [](const std::future<void>& thread) {
      return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    threads_.push_back(std::async(std::launch::async, std::move(serve)));
  }

  void shutdown() override { threads_.clear(); }

 private:
  std::list<std::future<void>> threads_;
};

// The "Host" header without its port, and without the brackets of an IPv6 address.
std::string HostName(const httplib::Request& request) {
  const std::string host = request.get_header_value("Host");
  if (host.starts_with('[')) return host.substr(1, host.find(']') - 1);
  return host.substr(0, host.find(':'));
}

void Send(const Dispatcher::Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  response.set_content(reply.body, kCipherContent);
}

}  // namespace

class Backend::Impl {
 public:
  explicit Impl(const BackendOptions& options) : dispatcher_(options) {
    AddRoutes();
    if (options.onRequest) {
      http_.set_pre_routing_handler([onRequest = options.onRequest](const auto&, auto&) {
        onRequest();
        return httplib::Server::HandlerResponse::Unhandled;
      });
    }
    Bind(options.address, options.port);
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    // Stopping does nothing until the server runs.
    while (!http_.is_running()) std::this_thread::yield();
  }

  ~Impl() {
    dispatcher_.EndWaits();
    http_.stop();
    thread_.join();
  }

  int Port() const { return port_; }

 private:
  void AddRoutes() {
    http_.Get("/check/.*", [](const auto&, auto& response) { response.set_content("ok", "text/plain"); });
    http_.Get("/push/(\\w{1,128})",
              [this](const auto& request, auto& response) { ServePushes(request, response); });
    http_.Put("/(\\w{1,64})/.*",
              [this](const auto& request, auto& response, const httplib::ContentReader& read) {
                ServeRequest(request, response, read);
              });
    http_.set_error_handler([this](const httplib::Request&, httplib::Response& response) {
      if (response.body.empty()) Send(dispatcher_.Failure(response.status, "bad request"), response);
    });
  }

  // The body is counted as it arrives, since a chunked or compressed one does not declare its size.
  void ServeRequest(const httplib::Request& request, httplib::Response& response,
                    const httplib::ContentReader& read) {
    std::string body;
    const bool complete = !request.is_multipart_form_data() && read([&](const char* bytes, size_t count) {
      return body.append(bytes, count).size() <= kLargestBody;
    });
    Send(complete ? dispatcher_.Answer(request.matches[1].str(), body, HostName(request))
                  : dispatcher_.Failure(kTooLarge, "unreadable or oversized request"),
         response);
  }

  void ServePushes(const httplib::Request& request, httplib::Response& response) {
    const int wait = ParseNumber<int>(request.get_param_value("wait")).value_or(0);
    const std::chrono::seconds limit(std::clamp(wait, 0, kLongestPushWaitSeconds));
    response.set_content(dispatcher_.AwaitPushes(request.matches[1].str(), limit), "application/json");
  }

  void Bind(const std::string& address, int port) {
    http_.new_task_queue = [] { return new ThreadPerConnection; };
    http_.set_payload_max_length(kLargestBody);
    http_.set_tcp_nodelay(true);
    // An idle connection would hold a thread, and hold up the shutdown.
    http_.set_keep_alive_max_count(1);
    // The library's own options would let a second server share a busy port.
    socket_t listener = -1;
    http_.set_socket_options([&listener](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      fcntl(socket, F_SETFD, FD_CLOEXEC);
      listener = socket;
    });
    port_ = port == 0 ? http_.bind_to_any_port(address) : http_.bind_to_port(address, port) ? port : -1;
    if (port_ < 0) {
      throw std::runtime_error(
          fmt::format("cannot listen on {} port {}: {}", address, port, std::strerror(errno)));
    }
    // The library's queue of five waiting connections overflows at every login.
    listen(listener, SOMAXCONN);
  }

  Dispatcher dispatcher_;
  httplib::Server http_;
  int port_ = 0;
  std::thread thread_;
};

Backend::Backend(BackendOptions options) : impl_(std::make_unique<Impl>(options)) {}

Backend::~Backend() = default;

int Backend::Port() const { return impl_->Port(); }

}  // namespace lumen::server
