#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/image.h"

namespace lumen {

// Paints a frame on opaque black without a graphics card or a display. It samples and blends as OpenGL does,
// so photographs match the window; SDL's own software renderer neither filters nor keeps sub-pixel positions.
Image Rasterize(const DrawList& list);

}  // namespace lumen
