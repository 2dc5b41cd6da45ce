/*
 * Runs an HTTP server on its own thread while a test lasts, so that requests travel over a real
 * socket. GET and PUT requests are recorded with their bodies decrypted, then answered by the
 * handler that was set last. The test's thread and the server's share that handler and the record,
 * so both are touched only under the mutex.
 */
#pragma once

#include <gmock/gmock.h>
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/json.h"
#include "platform/host/application.h"
#include "platform/host/preferences.h"
#include "platform/http/http_client.h"
#include "servicelib/crypt.h"
#include "services/services.h"
#include "support/scene_test.h"

namespace lumen::test {

// A scene whose backend is a real web server on loopback, answering as the test tells it to.
class WebTest : public SceneTest {
 protected:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  struct Received {
    std::string method;
    std::string path;
    std::string body;  // Decrypted.
  };

  WebTest() : key_(Services::setting().cryptKey) {
    Preferences::Close();
    Answer(Reply("ok"));
    // `Record` returns a copy of the handler and drops the lock before the handler runs, so a
    // handler may itself call `Answer` or `Requests` without deadlock.
    const Handler serve = [this](const httplib::Request& request, httplib::Response& response) {
      Record(request)(request, response);
    };
    server_.Get(".*", serve).Put(".*", serve);
    // Binding comes before the thread starts, because the port is known only then.
    Application::SetServer({.port = server_.bind_to_any_port("127.0.0.1")});
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }

  ~WebTest() override {
    FrameLoop::Reset();
    StopServer();
    Application::Close();
  }

  // A test may call this to take the backend away, and the destructor calls it again: `joinable`
  // prevents a second join, and a thread left unjoined would end the program.
  void StopServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  void Answer(Handler handler) {
    const std::scoped_lock lock(mutex_);
    handler_ = std::move(handler);
  }

  static Handler Raw(std::string body, int status = 200) {
    return [=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.body = body;
    };
  }

  // The backend's encrypted record.
  Handler Reply(const std::string& data, int status = 200, const std::string& token = "") const {
    const Json record{{"data", data}, {"response_type", std::to_string(status)}, {"token", token}};
    return Raw(Crypt::Encrypt(CompactJson(record), key_), status);
  }

  std::vector<Received> Requests() const {
    const std::scoped_lock lock(mutex_);
    return received_;
  }

  static std::string Url(const std::string& path) { return Application::Server().Url() + path; }

  // Runs frames, before each of which the server has answered all that was sent.
  void Pump(double seconds = 0.1) {
    for (const double end = Time::RealNow() + seconds; Time::RealNow() < end; RunFrames())
      HttpClient::Settle();
  }

 private:
  Handler Record(const httplib::Request& request) {
    const std::scoped_lock lock(mutex_);
    received_.push_back({request.method, request.path, Crypt::Decrypt(request.body, key_)});
    return handler_;
  }

  const std::string key_;
  httplib::Server server_;
  std::thread thread_;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<Received> received_;
};

}  // namespace lumen::test
