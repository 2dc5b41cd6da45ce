#pragma once

#include <filesystem>

#include "platform/host/application.h"

namespace lumen {

// The running game, with or without a window: it opens the data folder, joins the network and the device to
// the frame loop and registers the scenes. The owner loads one and runs the frames. One at a time.
class Game {
 public:
  // Throws std::runtime_error when the folder is unusable or another game holds it.
  Game(const std::filesystem::path& dataFolder, const ServerAddress& server);
  // Tells the scene that the game is quitting, and takes it down.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

 private:
  void Receive();
  void Send();
};

}  // namespace lumen
