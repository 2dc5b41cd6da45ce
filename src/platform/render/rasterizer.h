#pragma once

#include <span>

#include "platform/render/draw_list.h"
#include "platform/render/image.h"

namespace lumen {

// Paints a frame on opaque black without a graphics card or a display. It samples and blends as OpenGL does,
// so photographs match the window; SDL's own software renderer neither filters nor keeps sub-pixel positions.
Image Rasterize(const DrawList& list);
// Paints the frame again inside `areas` only, over what `target` holds from an earlier frame of the same
// size. Inside them the pixels come out as Rasterize gives them.
void Rasterize(const DrawList& list, Image& target, std::span<const DrawList::Clip> areas);

}  // namespace lumen
