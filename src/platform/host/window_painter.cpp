#include "platform/host/window_painter.h"

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

int Pitch(const Image& image) { return image.Width() * static_cast<int>(sizeof(Pixel)); }

bool HasSize(SDL_Texture* texture, const Image& image) {
  int width = 0;
  int height = 0;
  return texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 &&
         width == image.Width() && height == image.Height();
}

}  // namespace

WindowPainter::WindowPainter(SDL_Window* window) : window_(window) {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer_ && SDL_SetRenderDrawBlendMode(renderer_, PremultipliedBlend()) != 0) {
    SDL_DestroyRenderer(std::exchange(renderer_, nullptr));
  }
  if (!renderer_ && !IsSoftwareAsked())
    Log::Warning(std::string("No OpenGL, so drawing will be slow: ") + SDL_GetError());
}

bool WindowPainter::IsSoftwareAsked() {
  const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
  return driver && std::string_view(driver) == "software";
}

WindowPainter::~WindowPainter() {
  uploads_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void WindowPainter::Show(const DrawList& list) {
  if (renderer_) {
    ShowWithOpenGl(list);
  } else {
    ShowWithoutOpenGl(list);
  }
}

void WindowPainter::ShowWithOpenGl(const DrawList& list) {
  // First, because a new texture may have taken the address of a dead one.
  std::erase_if(uploads_, [](const auto& entry) { return entry.second.source.expired(); });
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawList::Batch& batch : list.batches) {
    SDL_Texture* texture = batch.texture ? Uploaded(batch.texture, batch.level) : nullptr;
    if (batch.indexCount == 0 || batch.clip.Empty() || (batch.texture && !texture)) continue;
    const DrawList::Clip& clip = batch.clip;
    const SDL_Rect scissors{clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top};
    SDL_RenderSetClipRect(renderer_, &scissors);

    constexpr int kStride = sizeof(DrawList::Vertex);
    const DrawList::Vertex& first = list.vertices[batch.firstVertex];
    SDL_RenderGeometryRaw(renderer_, texture, &first.x, kStride,
                          reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.u, kStride,
                          batch.vertexCount, &list.indices[batch.firstIndex], batch.indexCount, sizeof(int));
  }
  SDL_RenderPresent(renderer_);
}

void WindowPainter::ShowWithoutOpenGl(const DrawList& list) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w != list.width || surface->h != list.height) return;
  const Image frame = Rasterize(list);
  SDL_ConvertPixels(list.width, list.height, SDL_PIXELFORMAT_RGBA32, frame.Pixels().data(), Pitch(frame),
                    surface->format->format, surface->pixels, surface->pitch);
  SDL_UpdateWindowSurface(window_);
}

SDL_Texture* WindowPainter::Uploaded(const std::shared_ptr<Texture>& texture, int level) {
  Upload& upload = uploads_[{texture.get(), level}];
  if (upload.revision == texture->Revision()) return upload.handle.get();

  const Image& image = texture->Level(level);
  upload.source = texture;
  upload.revision = texture->Revision();
  if (!HasSize(upload.handle.get(), image)) {
    upload.handle.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          image.Width(), image.Height()),
                        SDL_DestroyTexture);
    if (!upload.handle) {
      Log::Error("Cannot draw the picture \"" + texture->name + "\": " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(upload.handle.get(), PremultipliedBlend());
    SDL_SetTextureScaleMode(upload.handle.get(), SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(upload.handle.get(), nullptr, image.Pixels().data(), Pitch(image));
  return upload.handle.get();
}

}  // namespace lumen
