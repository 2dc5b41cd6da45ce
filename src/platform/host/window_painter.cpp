#include "platform/host/window_painter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/core/log.h"
#include "platform/host/late_library.h"
#include "platform/render/damage.h"
#include "platform/render/rasterizer.h"
#include "platform/render/texture.h"

namespace lumen {
namespace {

using Clip = DrawList::Clip;

SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

int Pitch(const Image& image) { return image.Width() * static_cast<int>(sizeof(Pixel)); }

bool HasSize(SDL_Texture* texture, int wantedWidth, int wantedHeight) {
  int width = 0;
  int height = 0;
  return texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 &&
         width == wantedWidth && height == wantedHeight;
}

Clip Intersection(const Clip& a, const Clip& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

long long Area(const Clip& clip) {
  return static_cast<long long>(clip.right - clip.left) * (clip.bottom - clip.top);
}

Clip Union(const Clip& a, const Clip& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Each copy to the window waits for the display server's answer, which costs about as much as the server
// takes to copy a few tens of thousands of pixels; so areas are copied together where that wastes fewer.
constexpr long long kPixelsWorthACopy = 32 * 1024;
// How many pixels of calm change are painted on the processor rather than through the driver. Every drawing
// through the driver costs about 2 ms of its setting up, its threads and the read-back, however few pixels
// change, where our rasteriser paints a few thousand pixels in a fraction of that. A drifting light or a
// pulsing outline changes a few hundred pixels a step.
constexpr long long kMostPixelsPaintedOnTheProcessor = 24 * 1024;
// How much of the kept frame may lag behind the window before a calm change is drawn through the driver
// after all, which brings it up to date, so that the frame that does so stays small.
constexpr long long kMostPixelsNotInTheFrame = 96 * 1024;
constexpr std::size_t kMostAreasNotInTheFrame = 128;

long long AreaOf(std::span<const Clip> areas) {
  long long area = 0;
  for (const Clip& clip : areas) area += Area(clip);
  return area;
}

// Adds `added` to `areas` unless one of them holds it already.
void Include(std::vector<Clip>& areas, const Clip& added) {
  if (std::ranges::none_of(areas, [&](const Clip& area) { return Intersection(area, added) == added; }))
    areas.push_back(added);
}

// Rectangles that cover `areas` in few copies. Anything outside the areas that they take along is the kept
// picture, as already shown.
std::vector<Clip> CopiesFor(std::vector<Clip> areas) {
  while (areas.size() > 1) {
    std::size_t bestI = 0;
    std::size_t bestJ = 0;
    long long leastWaste = kPixelsWorthACopy;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const long long waste = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
        if (waste < leastWaste) std::tie(leastWaste, bestI, bestJ) = std::tuple(waste, i, j);
      }
    }
    if (bestI == bestJ) break;
    areas[bestI] = Union(areas[bestI], areas[bestJ]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
  return areas;
}

SDL_Rect ToRect(const Clip& clip) {
  return {clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top};
}

// Appends the triangles of `indices` that may cover a pixel inside `clip`; the scissors would discard the
// others' every pixel, after the driver had spent its time on them. A pixel is drawn when its centre is
// inside, so a triangle that stays a pixel short of the clip on one side cannot reach it.
void KeepTrianglesInside(const DrawList::Vertex* vertices, std::span<const int> indices, const Clip& clip,
                         std::vector<int>& kept) {
  const auto left = static_cast<float>(clip.left - 1);
  const auto top = static_cast<float>(clip.top - 1);
  const auto right = static_cast<float>(clip.right + 1);
  const auto bottom = static_cast<float>(clip.bottom + 1);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const DrawList::Vertex& a = vertices[indices[i]];
    const DrawList::Vertex& b = vertices[indices[i + 1]];
    const DrawList::Vertex& c = vertices[indices[i + 2]];
    // Written so that a vertex that is not a number keeps its triangle.
    const bool missed =
        (a.x < left && b.x < left && c.x < left) || (a.x > right && b.x > right && c.x > right) ||
        (a.y < top && b.y < top && c.y < top) || (a.y > bottom && b.y > bottom && c.y > bottom);
    if (!missed) kept.insert(kept.end(), indices.begin() + i, indices.begin() + i + 3);
  }
}

// Whether the two triangles of `shape` fill an upright rectangle that holds `area`, with vertices as opaque
// as `opaqueTexture` allows. Such a shape, drawn first, sets every pixel of the area to its own colour: with
// premultiplied blending an opaque source leaves nothing of the destination, so the area needs no black
// beneath.
bool CoversOpaquely(const DrawList& list, std::size_t shape, const Clip& area, bool opaqueTexture) {
  const DrawList::Shape& begin = list.shapes[shape];
  const DrawList::Batch& batch = list.batches[begin.batch];
  if (list.IndexEnd(shape) - begin.firstIndex != 6 || !opaqueTexture ||
      Intersection(batch.clip, area) != area)
    return false;
  const DrawList::Vertex* vertices = list.vertices.data() + batch.firstVertex;
  const std::span<const int> indices(list.indices.data() + begin.firstIndex, 6);
  float left = INFINITY;
  float top = INFINITY;
  float right = -INFINITY;
  float bottom = -INFINITY;
  for (const int index : indices) {
    const DrawList::Vertex& vertex = vertices[index];
    if (vertex.color.a != 255) return false;
    left = std::min(left, vertex.x);
    right = std::max(right, vertex.x);
    top = std::min(top, vertex.y);
    bottom = std::max(bottom, vertex.y);
  }
  // Written so that a vertex that is not a number covers nothing.
  if (!(left <= area.left && right >= area.right && top <= area.top && bottom >= area.bottom)) return false;
  // Each triangle takes three different corners, and the corners that they leave out are opposite, so that
  // they meet along a diagonal and fill the rectangle between them.
  const auto corner = [&](int index) {
    const DrawList::Vertex& vertex = vertices[index];
    const bool isLeft = vertex.x == left;
    const bool isTop = vertex.y == top;
    if ((!isLeft && vertex.x != right) || (!isTop && vertex.y != bottom)) return -1;
    return (isLeft ? 0 : 1) + (isTop ? 0 : 2);
  };
  int missing[2];
  for (int triangle = 0; triangle < 2; ++triangle) {
    int corners = 0;
    for (int i = 0; i < 3; ++i) {
      const int at = corner(indices[triangle * 3 + i]);
      if (at < 0 || (corners & (1 << at))) return false;
      corners |= 1 << at;
    }
    missing[triangle] = std::countr_zero(static_cast<unsigned>(~corners & 0xF));
  }
  return (missing[0] ^ missing[1]) == 3;
}

}  // namespace

// Shows parts of the back buffer in the window without swapping buffers, through GLX_MESA_copy_sub_buffer. A
// back buffer that is never swapped keeps its picture, so a frame needs to draw and show only what changed.
struct WindowPainter::SubBufferCopy {
  using CopySubBuffer = void (*)(Display*, ::Window, int, int, int, int);
  using QueryExtensions = const char* (*)(Display*, int);
  using Finish = void (*)();
  using Flush = int (*)(Display*);
  using Sync = int (*)(Display*, int);

  static std::unique_ptr<SubBufferCopy> Find(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!query || !copy) return nullptr;
    const char* extensions = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    if (!extensions ||
        std::string_view(extensions).find("GLX_MESA_copy_sub_buffer") == std::string_view::npos)
      return nullptr;
    const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    // The window's Xlib, loaded already.
    Flush flush = nullptr;
    Sync sync = nullptr;
    LateLibrary xlib("libX11.so.6");
    xlib.Find(flush, "XFlush");
    xlib.Find(sync, "XSync");
    return std::make_unique<SubBufferCopy>(
        SubBufferCopy{copy, finish, flush, sync, info.info.x11.display, info.info.x11.window});
  }

  // `rects` count from the top left.
  void Show(std::span<const SDL_Rect> rects, int height) const {
    for (const SDL_Rect& rect : rects)
      copy(display, window, rect.x, height - rect.y - rect.h, rect.w, rect.h);
    // Without memory shared with the X server the copies wait in Xlib's queue, and would reach the window
    // only with whatever is sent to the server next.
    if (flush) flush(display);
  }

  // The driver takes the back buffer to have the size that it had when it was last swapped (or made): after
  // the window was made smaller, each copy puts the picture lower by the difference, frame after frame; after
  // it was made larger than that size, the picture read back from it is wrong and the copies read past its
  // end. So before the first frame at a new size is painted, a pixel is drawn, which gives the back buffer
  // that size, and swapped. The swap leaves the back buffer undefined, which the whole frame painted next
  // covers. The swap also puts that undefined picture in the window; the server is made to take it before
  // the frame is shown, which may go to the window over another connection that would otherwise overtake it.
  void TakeNewSize(SDL_Renderer* renderer) const {
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFillRect(renderer, &pixel);
    SDL_RenderPresent(renderer);
    if (sync) sync(display, 0);
  }

  CopySubBuffer copy;
  Finish finish;
  Flush flush;
  Sync sync;
  Display* display;
  ::Window window;
};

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
  if (renderer_) subBufferCopy_ = SubBufferCopy::Find(window);
  if (renderer_) sharedImage_ = SharedWindowImage::Open(window);
}

bool WindowPainter::IsSoftwareAsked() {
  const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
  return driver && std::string_view(driver) == "software";
}

WindowPainter::~WindowPainter() {
  frame_.reset();
  uploads_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool WindowPainter::Draw(const DrawList& list, const DrawList* shown, bool mustShowWhole, bool calmMayWait) {
  const Clip whole{0, 0, list.width, list.height};
  if (wholeFramesLeft_ > 0) {
    --wholeFramesLeft_;
    frameHoldsPicture_ = false;
    mustShowWhole_ = true;
  }
  mustShowWhole = std::exchange(mustShowWhole_, false) || mustShowWhole;
  Changes changes = shown && frameHoldsPicture_ ? ChangesBetween(*shown, list) : Changes{{whole}};
  if (!mustShowWhole && (changes.areas.empty() || (calmMayWait && changes.calm))) return false;
  drewOnlyCalmChanges_ = changes.calm && !mustShowWhole;
  if (renderer_ && changes.calm && !mustShowWhole && PaintsOnTheProcessor(list, changes.areas)) {
    DrawOnTheProcessor(list, std::move(changes.areas));
  } else if (renderer_) {
    // A calm change that the processor could not take brings the kept frame up to date.
    catchUpWholly_ = changes.calm;
    DrawWithOpenGl(list, std::move(changes.areas), mustShowWhole);
  } else {
    DrawWithoutOpenGl(list, std::move(changes.areas), mustShowWhole);
  }
  return true;
}

void WindowPainter::PictureLost() {
  frameHoldsPicture_ = false;
  mustShowWhole_ = true;
}

std::optional<std::chrono::steady_clock::time_point> WindowPainter::ShowDrawn() {
  if (!hasDrawn_) return std::nullopt;
  hasDrawn_ = false;
  if (!renderer_) {
    SDL_UpdateWindowSurfaceRects(window_, drawnRects_.data(), static_cast<int>(drawnRects_.size()));
  } else if (sharedImage_) {
    // Sending wakes the X server, which copies the areas at once and may take this thread's processor while
    // it does; the picture is then on the screen however long this thread waits for its next turn.
    const auto handedOver = std::chrono::steady_clock::now();
    sharedImage_->Show(drawnRects_);
    return handedOver;
  } else if (subBufferCopy_) {
    subBufferCopy_->Show(drawnRects_, drawnHeight_);
  } else {
    SDL_RenderPresent(renderer_);
  }
  return std::chrono::steady_clock::now();
}

void WindowPainter::Drawn(const Areas& areas, int width, int height) {
  drawnRects_.clear();
  for (const Clip& area : areas.empty() ? Areas{{0, 0, width, height}} : areas)
    drawnRects_.push_back(ToRect(area));
  drawnHeight_ = height;
  hasDrawn_ = true;
}

Image WindowPainter::ReadBack() {
  if (!renderer_) return image_;
  int width = 0;
  int height = 0;
  if (frame_) {
    SDL_QueryTexture(frame_.get(), nullptr, nullptr, &width, &height);
    SDL_SetRenderTarget(renderer_, frame_.get());
  } else {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
  Image picture(width, height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.Pixels().data(), Pitch(picture));
  if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
  for (const Clip& area : notInFrame_) {
    for (int row = area.top; row < area.bottom; ++row) {
      for (int column = area.left; column < area.right; ++column)
        picture.At(column, row) = processorPicture_.At(column, row);
    }
  }
  return picture;
}

// False when the renderer cannot draw into a texture; the frame is then drawn whole, straight to the window.
bool WindowPainter::KeepFrame(int width, int height) {
  if (HasSize(frame_.get(), width, height)) return true;
  frameHoldsPicture_ = false;
  frame_.reset(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height),
      SDL_DestroyTexture);
  if (!frame_) return false;
  SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
  return true;
}

// Whether the changes in `areas` may be painted on the processor: they are few pixels, the window's image
// is sent through memory shared with the X server, which holds the kept frame's picture at this size, and
// what lags in the kept frame stays small.
bool WindowPainter::PaintsOnTheProcessor(const DrawList& list, const Areas& areas) const {
  const long long area = AreaOf(areas);
  return sharedImage_ && frameHoldsPicture_ && wholeFramesLeft_ == 0 && !areas.empty() &&
         HasSize(frame_.get(), list.width, list.height) && area <= kMostPixelsPaintedOnTheProcessor &&
         AreaOf(notInFrame_) + area <= kMostPixelsNotInTheFrame &&
         notInFrame_.size() + areas.size() <= kMostAreasNotInTheFrame;
}

void WindowPainter::DrawOnTheProcessor(const DrawList& list, Areas areas) {
  if (processorPicture_.Width() != list.width || processorPicture_.Height() != list.height)
    processorPicture_ = Image(list.width, list.height);
  Rasterize(list, processorPicture_, areas);
  Drawn(areas, list.width, list.height);
  if (!sharedImage_->Write(drawnRects_, processorPicture_)) {
    // Not expected, as the shared image was read at this size; the driver then draws the frame.
    return DrawWithOpenGl(list, std::move(areas), false);
  }
  for (const Clip& area : areas) Include(notInFrame_, area);
}

void WindowPainter::DrawWithOpenGl(const DrawList& list, Areas areas, bool showWhole) {
  // First, because a new texture may have taken the address of a dead one.
  std::erase_if(uploads_, [](const auto& entry) { return entry.second.source.expired(); });
  const Clip whole{0, 0, list.width, list.height};
  if (sharedImage_) return DrawForSharedImage(list, std::move(areas), showWhole);
  if (subBufferCopy_) return DrawInBackBuffer(list, std::move(areas), showWhole);
  const bool keepsFrame = KeepFrame(list.width, list.height);
  if (!keepsFrame || !frameHoldsPicture_) areas = {whole};

  if (keepsFrame) SDL_SetRenderTarget(renderer_, frame_.get());
  Paint(list, areas);
  if (keepsFrame) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
    frameHoldsPicture_ = true;
  }
  SDL_RenderFlush(renderer_);
  Drawn({}, list.width, list.height);
}

// The picture is kept in a texture of the frame's own size, read from there into the shared image and sent
// to the window. The window's back buffer is never drawn: the driver gives it the window's size at the X
// server only when it next looks, which may be a size that the game has not yet heard of, or one that it
// has already left.
void WindowPainter::DrawForSharedImage(const DrawList& list, Areas areas, bool showWhole) {
  const Clip whole{0, 0, list.width, list.height};
  const bool keepsFrame = KeepFrame(list.width, list.height);
  if (keepsFrame) {
    if (!frameHoldsPicture_) areas = {whole};
    if (areas.size() == 1 && areas.front() == whole) {
      notInFrame_.clear();
    } else {
      CatchUp(areas, showWhole || catchUpWholly_);
    }
    // Left as the target between frames, which spares the driver a switch to the window and back each frame.
    if (SDL_GetRenderTarget(renderer_) != frame_.get()) SDL_SetRenderTarget(renderer_, frame_.get());
    Paint(list, areas);
    SDL_RenderFlush(renderer_);
    Drawn(showWhole ? Areas{whole} : CopiesFor(std::move(areas)), list.width, list.height);
    frameHoldsPicture_ = true;
    if (sharedImage_->Read(drawnRects_, list.width, list.height)) return;
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  // Drawn otherwise from now on, from the whole frame, into a back buffer that may be of any size.
  sharedImage_.reset();
  notInFrame_.clear();
  frameHoldsPicture_ = false;
  backBufferWidth_ = -1;
  DrawWithOpenGl(list, {whole}, true);
}

void WindowPainter::DrawInBackBuffer(const DrawList& list, Areas areas, bool showWhole) {
  const Clip whole{0, 0, list.width, list.height};
  const int oldWidth = std::exchange(backBufferWidth_, list.width);
  const int oldHeight = std::exchange(backBufferHeight_, list.height);
  const bool newSize = oldWidth != list.width || oldHeight != list.height;
  // Not on the first frame, which the back buffer was made for.
  const bool resized = newSize && oldWidth != 0;
  if (!frameHoldsPicture_ || newSize) areas = {whole};
  if (resized) {
    subBufferCopy_->TakeNewSize(renderer_);
    // The driver gives the back buffer its new size only part way through the first drawing at that size,
    // which leaves parts of it unpainted; the frame is painted whole once more before it is shown. The
    // driver may take the size later still, a frame or two later under a window manager, so the next
    // frames are painted and shown whole too.
    Paint(list, areas);
    SDL_RenderFlush(renderer_);
    if (subBufferCopy_->finish) subBufferCopy_->finish();
    showWhole = true;
    wholeFramesLeft_ = kWholeFramesAfterAResize;
  }
  Paint(list, areas);
  SDL_RenderFlush(renderer_);
  // The back buffer keeps the whole picture, so one that the window lost is copied to it again whole.
  Drawn(showWhole ? Areas{whole} : CopiesFor(std::move(areas)), list.width, list.height);
  frameHoldsPicture_ = !resized;
  // The driver may draw later, when the picture is wanted; the time to show it should not depend on that.
  // Reading the picture back waits for it.
  if (subBufferCopy_->finish) subBufferCopy_->finish();
}

// What the processor painted is older in the kept frame than in the window. Where this frame shows the kept
// frame, those areas are painted again from this frame and shown with it; `wholly`, they all are. The
// others wait, so that a frame that answers the player does not paint lights all over the screen.
void WindowPainter::CatchUp(Areas& areas, bool wholly) {
  if (wholly) {
    const Areas behind = CopiesFor(std::exchange(notInFrame_, {}));
    areas.insert(areas.end(), behind.begin(), behind.end());
    return;
  }
  // An area taken along makes the copies larger, which may reach others.
  for (bool added = true; added;) {
    added = false;
    const Areas copies = CopiesFor(areas);
    std::erase_if(notInFrame_, [&](const Clip& behind) {
      const bool reached =
          std::ranges::any_of(copies, [&](const Clip& copy) { return !Intersection(copy, behind).Empty(); });
      if (reached) areas.push_back(behind);
      added = added || reached;
      return reached;
    });
  }
}

void WindowPainter::Paint(const DrawList& list, const Areas& areas) {
  const auto overlap = [&] {
    for (std::size_t i = 0; i < areas.size(); ++i) {
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        if (!Intersection(areas[i], areas[j]).Empty()) return true;
      }
    }
    return false;
  };
  // Areas that overlap are painted one after the other, since a shape drawn into both at once would be
  // blended twice where they meet.
  if (overlap()) {
    for (const Clip& area : areas) PaintApart(list, std::span(&area, 1));
  } else {
    PaintApart(list, areas);
  }
}

// Paints areas that do not overlap in one pass over the shapes. Each batch is drawn into every area that it
// reaches before the next batch, so that the driver changes its texture and program once a batch, not once
// an area, and the triangles that miss an area are left out of it.
void WindowPainter::PaintApart(const DrawList& list, std::span<const Clip> areas) {
  // A frame shown again unchanged, after the window was uncovered, paints nothing.
  if (areas.empty()) return;
  const Clip whole{0, 0, list.width, list.height};
  const bool isWhole = areas.size() == 1 && areas.front() == whole;
  std::vector<SDL_Rect> rects;
  for (const Clip& area : areas) {
    if (!StartsOpaque(list, area)) rects.push_back(ToRect(area));
  }
  // Everything else is drawn with premultiplied blending, which the renderer keeps between frames.
  if (!rects.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
    SDL_SetRenderDrawBlendMode(renderer_, PremultipliedBlend());
  }

  areaIndices_.resize(std::max(areaIndices_.size(), areas.size()));
  const DrawList::Batch* batch = nullptr;
  const auto drawBatch = [&] {
    if (!batch) return;
    SDL_Texture* texture = batch->texture ? Uploaded(batch->texture, batch->level) : nullptr;
    for (std::size_t area = 0; area < areas.size(); ++area) {
      std::vector<int>& indices = areaIndices_[area];
      // SDL takes an empty clip rectangle for none.
      const Clip clip = Intersection(batch->clip, areas[area]);
      if (!indices.empty() && !clip.Empty() && (texture || !batch->texture))
        DrawIndices(list, *batch, texture, indices, clip);
      indices.clear();
    }
  };
  for (std::size_t shape = 0; shape < list.shapes.size(); ++shape) {
    const DrawList::Shape& begin = list.shapes[shape];
    if (begin.batch < 0) continue;
    const int end = shape + 1 < list.shapes.size() ? list.shapes[shape + 1].firstIndex
                                                   : static_cast<int>(list.indices.size());
    if (end == begin.firstIndex) continue;
    if (&list.batches[begin.batch] != batch) {
      drawBatch();
      batch = &list.batches[begin.batch];
    }
    const std::span<const int> indices(list.indices.data() + begin.firstIndex,
                                       static_cast<std::size_t>(end - begin.firstIndex));
    if (isWhole) {
      areaIndices_[0].insert(areaIndices_[0].end(), indices.begin(), indices.end());
      continue;
    }
    // Found when first needed; most shapes lie in batches whose clip misses every area.
    std::optional<Clip> bounds;
    for (std::size_t area = 0; area < areas.size(); ++area) {
      const Clip clip = Intersection(batch->clip, areas[area]);
      if (clip.Empty()) continue;
      if (!bounds) bounds = ShapeBounds(list, shape);
      const Clip reached = Intersection(*bounds, clip);
      if (reached.Empty()) continue;
      std::vector<int>& kept = areaIndices_[area];
      if (reached == *bounds) {
        kept.insert(kept.end(), indices.begin(), indices.end());
      } else {
        KeepTrianglesInside(list.vertices.data() + batch->firstVertex, indices, clip, kept);
      }
    }
  }
  drawBatch();
}

// Whether the first shape drawn into `area` paints all of it opaquely, so that the area needs no black first.
bool WindowPainter::StartsOpaque(const DrawList& list, const Clip& area) {
  for (std::size_t shape = 0; shape < list.shapes.size(); ++shape) {
    const DrawList::Shape& begin = list.shapes[shape];
    if (begin.batch < 0 || list.IndexEnd(shape) == begin.firstIndex) continue;
    const DrawList::Batch& batch = list.batches[begin.batch];
    const Clip clip = Intersection(batch.clip, area);
    if (clip.Empty() || Intersection(ShapeBounds(list, shape), clip).Empty()) continue;
    // A picture that cannot be uploaded is not drawn.
    const bool opaqueTexture = !batch.texture || (Uploaded(batch.texture, batch.level) &&
                                                  uploads_[{batch.texture.get(), batch.level}].opaque);
    return CoversOpaquely(list, shape, area, opaqueTexture);
  }
  return false;
}

void WindowPainter::DrawIndices(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture,
                                const std::vector<int>& indices, const Clip& clip) {
  const SDL_Rect scissors = ToRect(clip);
  SDL_RenderSetClipRect(renderer_, &scissors);
  constexpr int kStride = sizeof(DrawList::Vertex);
  const DrawList::Vertex& first = list.vertices[batch.firstVertex];
  SDL_RenderGeometryRaw(renderer_, texture, &first.x, kStride,
                        reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.u, kStride,
                        batch.vertexCount, indices.data(), static_cast<int>(indices.size()), sizeof(int));
}

void WindowPainter::DrawWithoutOpenGl(const DrawList& list, Areas areas, bool showWhole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w != list.width || surface->h != list.height) return;
  if (image_.Width() != list.width || image_.Height() != list.height || surface != surface_) {
    image_ = Image(list.width, list.height, Pixel{0, 0, 0, 255});
    surface_ = surface;
    areas = {Clip{0, 0, list.width, list.height}};
  }
  Rasterize(list, image_, areas);
  for (const Clip& area : areas) {
    const SDL_Rect rect = ToRect(area);
    const auto* from = reinterpret_cast<const Uint8*>(&image_.At(area.left, area.top));
    auto* to = static_cast<Uint8*>(surface->pixels) + area.top * surface->pitch +
               area.left * surface->format->BytesPerPixel;
    SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, from, Pitch(image_), surface->format->format,
                      to, surface->pitch);
  }
  frameHoldsPicture_ = true;
  Drawn(showWhole ? Areas{} : areas, list.width, list.height);
}

SDL_Texture* WindowPainter::Uploaded(const std::shared_ptr<Texture>& texture, int level) {
  Upload& upload = uploads_[{texture.get(), level}];
  if (upload.revision == texture->Revision()) return upload.handle.get();

  const Image& image = texture->Level(level);
  upload.source = texture;
  upload.revision = texture->Revision();
  if (!HasSize(upload.handle.get(), image.Width(), image.Height())) {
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
  upload.opaque = std::ranges::all_of(image.Pixels(), [](const Pixel& pixel) { return pixel.a == 255; });
  return upload.handle.get();
}

}  // namespace lumen
