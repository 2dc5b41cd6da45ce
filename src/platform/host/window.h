#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/image.h"

namespace lumen {

// The game's window. It keeps `Screen` at its size and feeds `Input`. A game without one runs all the same,
// and `Screen::Capture` shows what it would have drawn.
class Window {
 public:
  // Throws std::runtime_error, with a line fit for the player, when there is no display.
  Window(const std::string& title, int width, int height);
  ~Window();

  class Opening;
  struct Video;
  // For Opening alone, which holds the only key.
  class Key {
    friend class Opening;
    Key() = default;
  };
  Window(Key, const std::string& title, int width, int height, std::unique_ptr<Video> video);

  // Call once a frame, before the scene's frame.
  void PumpEvents();
  bool CloseRequested() const;
  bool IsMinimized() const;
  // Stops the screen from dimming or sleeping while the game runs. Does nothing without a window.
  static void KeepScreenOn();

  // Draws the scene where it changed, without showing it yet. When its picture is the one already shown,
  // nothing is drawn, and nothing will be shown. A change of slow decorations alone (lights that drift, a
  // pulse, a countdown) is drawn ten times a second at most, with all else that changed meanwhile; any
  // other change, and any frame that had input, is drawn at once. A frame that had input is shown at once
  // too.
  void Draw();
  // Shows what Draw drew. It takes little time, so that a frame drawn early reaches the screen when it is
  // due.
  void ShowDrawn();
  // Whether Draw drew a frame that ShowDrawn has yet to show, with more in it than slow decorations: it is
  // to reach the screen at the very time due.
  bool HasFrameDue() const;
  // Both. Neither waits for the display, so the caller paces the frames.
  void Present();
  // The picture that the window keeps and shows, read back. For tests.
  Image ReadBack() const;

 private:
  struct State;
  Window(const std::string& title, int width, int height, std::unique_ptr<Video> video);

  std::unique_ptr<State> state_;
};

// Opens a window in two steps: the connection to the display first, so that a machine without one says so
// before anything else, and the window and its graphics driver, which take a tenth of a second and more,
// once the game has sent its first requests, which the servers then answer meanwhile.
class Window::Opening {
 public:
  // Throws as Window does when there is no display.
  Opening(std::optional<Window>& into, const std::string& title, int width, int height);
  ~Opening();
  Opening(const Opening&) = delete;
  Opening& operator=(const Opening&) = delete;

  // Opens the window into the caller's optional. Throws as Window does.
  void Finish();

 private:
  std::optional<Window>& into_;
  std::string title_;
  int width_;
  int height_;
  std::unique_ptr<Video> video_;
};

}  // namespace lumen
