#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/default_port.h"
#include "platform/host/application.h"

namespace lumen {

// How long the services that a game started wait for the next game once the last one has gone.
inline constexpr std::chrono::seconds kServicesIdleStop = std::chrono::minutes(5);

// Sees to it that somebody serves the loopback port. When nobody listens it starts `pool-server` as a process
// of its own, in a session of its own and with its output in a log in the data folder: it outlives the game,
// serves every game on the machine, and stops by itself once no game has used it for `idleStop`. Two games
// that start it at once do no harm, since the second server finds the port taken and exits.
//
// Services of another build may still be running after an update, and may refuse this game's matches. Each
// time it finds services that it has not looked at yet, it asks their version. Those of an older build that
// a game started are asked to stop, and are replaced. A newer build's are left to stop by themselves once no
// game of theirs uses them, and services that somebody started by hand are theirs to stop.
class ServiceStarter {
 public:
  struct Options {
    // The backend's; the room service takes the next.
    int port = kDefaultBackendPort;
    std::filesystem::path dataFolder;
    std::filesystem::path program;
    std::chrono::seconds idleStop = kServicesIdleStop;
    // The version of this game, which its own services have.
    std::string version = Application::Version();
  };

  explicit ServiceStarter(Options options) : options_(std::move(options)) {}

  // Starts the services if nobody listens, and gives them a moment to listen, so that the game's first
  // request finds them.
  void Check();
  // Check in two halves, so that the game can do other work while the services get ready: starts them if
  // nobody listens, without waiting ...
  void Begin();
  // ... and gives the services that Begin started a moment to listen.
  void Await();
  // Checks every few seconds, however often it is called.
  void Poll();

  // Where the services that a game starts write what they have to say.
  static std::filesystem::path LogFile(const std::filesystem::path& dataFolder);
  // `pool-server` in the folder of the running program.
  static std::filesystem::path ProgramBesideThisOne();

 private:
  using Clock = std::chrono::steady_clock;

  bool Start();
  void Failed(bool isFound);
  // Makes way for the services on the port when they are of an older build that a game started.
  void LookAtListener();

  Options options_;
  bool isStarting_ = false;
  Clock::time_point nextCheck_;
  bool hasReported_ = false;
  // Whether the services found listening at the last check have been looked at.
  bool isListenerKnown_ = false;
};

}  // namespace lumen
