#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/host/shared_window_image.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace lumen {

// Shows frames in a window: through OpenGL, or through our own rasteriser on a machine that has none. It
// keeps the picture that it showed last, and draws again only where the next frame differs from it.
class WindowPainter {
 public:
  explicit WindowPainter(SDL_Window* window);
  ~WindowPainter();
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  // Draws the parts of `list` that differ from `shown`, the frame drawn last (or null), without showing them
  // yet. Returns false, having drawn nothing, when `list` draws the same picture. With `mustShowWhole`, which
  // the caller sets whenever the window system may have spoiled what the window shows (it was uncovered,
  // resized, restored), the whole picture is shown however little changed. With `calmMayWait`, it also
  // draws nothing when all that changed is calm (see DrawList::IsCalm): the next frame, drawn over `shown`
  // again, then shows it.
  bool Draw(const DrawList& list, const DrawList* shown, bool mustShowWhole, bool calmMayWait = false);
  // Whether all that the last Draw drew was calm, which need not reach the screen at the very time due.
  bool DrewOnlyCalmChanges() const { return drewOnlyCalmChanges_; }
  // The kept picture is gone (the window system said that textures or the device were lost): the next
  // frame is drawn whole.
  void PictureLost();
  // Shows what Draw drew, if anything. It takes little time of its own, so frames drawn early can be shown
  // when they are due. Returns when the picture was handed to the window system, or nothing.
  std::optional<std::chrono::steady_clock::time_point> ShowDrawn();

  // The picture that the painter keeps, as shown. For tests.
  Image ReadBack();

  // SDL_RENDER_DRIVER=software: draw with our own rasteriser and leave the graphics driver unloaded.
  static bool IsSoftwareAsked();

 private:
  struct Upload {
    std::weak_ptr<Texture> source;
    std::shared_ptr<SDL_Texture> handle;
    unsigned revision = 0;
    // Every pixel of it has full alpha.
    bool opaque = false;
  };
  using Areas = std::vector<DrawList::Clip>;

  struct SubBufferCopy;

  void CatchUp(Areas& areas, bool wholly);
  bool PaintsOnTheProcessor(const DrawList& list, const Areas& areas) const;
  void DrawOnTheProcessor(const DrawList& list, Areas areas);
  void DrawWithOpenGl(const DrawList& list, Areas areas, bool showWhole);
  void DrawForSharedImage(const DrawList& list, Areas areas, bool showWhole);
  void DrawInBackBuffer(const DrawList& list, Areas areas, bool showWhole);
  void DrawWithoutOpenGl(const DrawList& list, Areas areas, bool showWhole);
  void Drawn(const Areas& areas, int width, int height);
  void Paint(const DrawList& list, const Areas& areas);
  void PaintApart(const DrawList& list, std::span<const DrawList::Clip> areas);
  bool StartsOpaque(const DrawList& list, const DrawList::Clip& area);
  void DrawIndices(const DrawList& list, const DrawList::Batch& batch, SDL_Texture* texture,
                   const std::vector<int>& indices, const DrawList::Clip& clip);
  bool KeepFrame(int width, int height);
  SDL_Texture* Uploaded(const std::shared_ptr<Texture>& texture, int level);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::pair<const Texture*, int>, Upload> uploads_;
  // The picture as last shown: a texture for OpenGL, an image for the rasteriser.
  std::shared_ptr<SDL_Texture> frame_;
  Image image_;
  SDL_Surface* surface_ = nullptr;
  bool frameHoldsPicture_ = false;
  // The next frame is painted and shown whole, whatever changed.
  bool mustShowWhole_ = false;
  // The frames still to be painted and shown whole after a resize.
  static constexpr int kWholeFramesAfterAResize = 3;
  int wholeFramesLeft_ = 0;
  std::unique_ptr<SubBufferCopy> subBufferCopy_;
  // Shows the changes of the picture kept in `frame_`, in place of the back buffer and `subBufferCopy_`,
  // where the window system allows it.
  std::unique_ptr<SharedWindowImage> sharedImage_;
  // Small calm changes are painted by our rasteriser straight into the image that goes to the window,
  // which spares the driver's setting up, its threads and the read-back; these areas of `frame_` then hold
  // an older picture than the window, and `processorPicture_` holds what the window shows there. The next
  // frame drawn through OpenGL paints them again.
  Areas notInFrame_;
  bool catchUpWholly_ = false;
  Image processorPicture_;
  int backBufferWidth_ = 0;
  int backBufferHeight_ = 0;
  // What ShowDrawn will show.
  bool hasDrawn_ = false;
  bool drewOnlyCalmChanges_ = false;
  std::vector<SDL_Rect> drawnRects_;
  // The indices of one batch's triangles that reach each area, kept from frame to frame for their room.
  std::vector<std::vector<int>> areaIndices_;
  int drawnHeight_ = 0;
};

}  // namespace lumen
