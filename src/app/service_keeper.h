#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace lumen {

namespace server {
class LocalServices;
}

// Sees to it that somebody serves a loopback port. Of several games on one machine the first runs the local
// services, and when it closes another takes over, on the same data.
class ServiceKeeper {
 public:
  // All games must name the same two ports: one that is logged in goes on using those that it was told.
  ServiceKeeper(int port, int roomsPort, std::filesystem::path dataFolder);
  ~ServiceKeeper();

  // Starts the services if nobody listens.
  void Check();
  // Checks about once a second, however often it is called.
  void Poll();
  bool IsServing() const { return services_ != nullptr; }

 private:
  int port_;
  int roomsPort_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<server::LocalServices> services_;
  std::chrono::steady_clock::time_point nextCheck_;
  int failuresInRow_ = 0;
};

}  // namespace lumen
