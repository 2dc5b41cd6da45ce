#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/default_port.h"
#include "platform/host/application.h"
#include "scenes/scenes.h"

namespace lumen {

struct GameOptions {
  std::string profile = "default";
  // Absent for the services on loopback, which the game then starts itself if need be.
  std::optional<ServerAddress> server;
  int width = 1280;
  int height = 720;
  std::string scene = kGameScene;
};

struct ServerOptions {
  std::string address = "127.0.0.1";
  int port = kDefaultBackendPort;
  std::filesystem::path dataFolder;
  // Serve until stopped when absent.
  std::optional<std::chrono::seconds> idleStop;
  // The room service's address that the backend hands out; by default the host that the game asked for and
  // the room service's own port.
  std::string roomsPublicHost;
  int roomsPublicPort = 0;
};

// Both give nothing after printing the help or the version, and throw for a bad option.
std::optional<GameOptions> ReadGameOptions(int argc, const char* const* argv);
std::optional<ServerOptions> ReadServerOptions(int argc, const char* const* argv);

// Where the local services keep their data, whichever program runs them.
std::filesystem::path DefaultServicesFolder();

// Runs a program's body and gives its exit code. What the body throws becomes one line on the terminal.
int RunProgram(const char* name, const std::function<void()>& body);

}  // namespace lumen
