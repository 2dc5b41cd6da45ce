#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "server/backend/call.h"

namespace lumen::server {

// The backend without its sockets: decrypts a request, answers it in one transaction and encrypts the reply.
// Safe from any thread; requests take turns.
class Dispatcher {
 public:
  struct Reply {
    int status;
    std::string body;
  };

  explicit Dispatcher(BackendOptions options);

  // `link` is the first segment of the request's path.
  Reply Answer(std::string_view link, std::string_view cipherText, std::string host);
  Reply Failure(int status, std::string_view text) const;

  // The JSON list of a device's pushes, as soon as there is one or the wait is over.
  std::string AwaitPushes(std::string_view pushToken, std::chrono::seconds wait);
  void EndWaits();

 private:
  Json Decrypt(std::string_view cipherText) const;
  Reply Record(int status, std::string_view data, std::string_view token) const;
  Json CurrentSettings() const;
  int64_t Now() const;

  const BackendOptions options_;
  const Json shippedSettings_;
  const std::string key_;

  std::mutex mutex_;
  std::condition_variable answered_;
  Database database_;
  bool ending_ = false;
};

}  // namespace lumen::server
