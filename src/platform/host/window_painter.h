#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace lumen {

// Shows frames in a window: through OpenGL, or through our own rasteriser on a machine that has none.
class WindowPainter {
 public:
  explicit WindowPainter(SDL_Window* window);
  ~WindowPainter();
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  void Show(const DrawList& list);

  // SDL_RENDER_DRIVER=software: draw with our own rasteriser and leave the graphics driver unloaded.
  static bool IsSoftwareAsked();

 private:
  struct Upload {
    std::weak_ptr<Texture> source;
    std::shared_ptr<SDL_Texture> handle;
    unsigned revision = 0;
  };

  void ShowWithOpenGl(const DrawList& list);
  void ShowWithoutOpenGl(const DrawList& list);
  SDL_Texture* Uploaded(const std::shared_ptr<Texture>& texture, int level);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::pair<const Texture*, int>, Upload> uploads_;
};

}  // namespace lumen
