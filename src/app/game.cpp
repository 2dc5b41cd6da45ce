/*
 * Ties the network and the device to the frame loop for as long as a Game lives: what has arrived
 * is taken in at the loop's input event, and room messages are flushed at the frame's end.
 */
#include "app/game.h"

#include "platform/host/device_services.h"
#include "platform/http/http_client.h"
#include "platform/rooms/client.h"
#include "platform/scene/frame_loop.h"
#include "scenes/scenes.h"

namespace lumen {

Game::Game(const std::filesystem::path& dataFolder, const ServerAddress& server) {
  Application::Open(dataFolder);
  Application::SetServer(server);
  FrameLoop::onInput.Add(this, &Game::Receive);
  FrameLoop::onFrameEnd.Add(this, &Game::Send);
  RegisterScenes();
}

Game::~Game() {
  // Comes first, while the room connection and the application are still open to the scene.
  FrameLoop::NotifyQuit();
  rooms::Client::Main().Disconnect();
  FrameLoop::onInput.Remove(this, &Game::Receive);
  FrameLoop::onFrameEnd.Remove(this, &Game::Send);
  FrameLoop::Reset();
  DeviceServices::Reset();
  Application::Close();
}

void Game::Receive() {
  HttpClient::Poll();
  DeviceServices::Get().push->Poll();
  rooms::Client::Main().Dispatch();
}

void Game::Send() { rooms::Client::Main().Flush(); }

}  // namespace lumen
