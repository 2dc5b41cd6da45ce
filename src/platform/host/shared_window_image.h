#pragma once

#include <memory>
#include <span>

struct SDL_Rect;
struct SDL_Window;

namespace lumen {

class Image;

// Shows parts of a picture drawn with OpenGL in an X window through images in memory shared with the X
// server, for a driver that draws on the processor, whose picture lies in memory anyway. Showing sends the
// server every part to copy once it has said that it copied the frame before, and then gives it up to half a
// frame to copy them before the game goes on, so that the game's next frame does not hold the server back; an
// image is written again two frames later, once the server has copied it. Copying each part with the driver
// instead waits for the server's answer once a part.
class SharedWindowImage {
 public:
  // Null where the window is not an X window, the driver draws on a graphics card, or the X server cannot
  // share memory with this process; the caller then shows the frames as it did before. Called with the
  // window's OpenGL context current, which is the one read from.
  static std::unique_ptr<SharedWindowImage> Open(SDL_Window* window);
  ~SharedWindowImage();
  SharedWindowImage(const SharedWindowImage&) = delete;
  SharedWindowImage& operator=(const SharedWindowImage&) = delete;

  // Reads `rects` (counted from the top left) of the picture being drawn into, of `width` x `height`, once
  // the driver has drawn them, into the image that `Show` sends next. The picture is a texture, whose rows
  // run from the top down, not the window's back buffer. False, having read nothing, when no image of that
  // size can be made.
  bool Read(std::span<const SDL_Rect> rects, int width, int height);
  // Writes `rects` of `picture`, painted on the processor, into the image that `Show` sends next, in place
  // of reading them from the picture drawn with OpenGL. False, having written nothing, unless the last
  // `Read` was of a picture of that size.
  bool Write(std::span<const SDL_Rect> rects, const Image& picture);
  // Sends the parts that `Read` read to the window, and returns once the server has copied them or half a
  // frame has passed.
  void Show(std::span<const SDL_Rect> rects);

  struct Connection;

 private:
  explicit SharedWindowImage(std::unique_ptr<Connection> connection);

  std::unique_ptr<Connection> connection_;
};

}  // namespace lumen
