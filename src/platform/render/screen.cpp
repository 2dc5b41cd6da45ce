/*
 * Keeps the screen size and composes whole frames on a canvas; a capture runs the same drawing on
 * a canvas of its own and rasterises the list.
 */
#include "platform/render/screen.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/canvas.h"
#include "platform/render/debug_gui.h"
#include "platform/render/draw_pass.h"
#include "platform/render/live_list.h"
#include "platform/render/rasterizer.h"

namespace lumen {
namespace {

int screenWidth = 1280;
int screenHeight = 720;

}  // namespace

int Screen::Width() { return screenWidth; }

int Screen::Height() { return screenHeight; }

void Screen::SetSize(int width, int height) {
  // At least one pixel each way, so that Aspect never divides by zero.
  screenWidth = std::max(width, 1);
  screenHeight = std::max(height, 1);
}

void Screen::Draw(Canvas& canvas) {
  canvas.Reset(Width(), Height());
  std::vector<DrawPass*> passes = LiveList<DrawPass>();
  // Lower depths are painted first, and equal ones keep their order in the list.
  std::ranges::stable_sort(passes, {}, &DrawPass::depth);
  for (DrawPass* pass : passes) {
    Guarded("Drawing", [&] { pass->Draw(canvas); });
    canvas.ResetSettings();
  }
  DebugGui::Draw(canvas);
}

Image Screen::Capture() {
  Canvas canvas(Width(), Height());
  Draw(canvas);
  return Rasterize(canvas.List());
}

}  // namespace lumen
