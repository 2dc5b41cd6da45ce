#pragma once

#include <vector>

#include "platform/render/draw_list.h"

namespace lumen {

// A shape's pixels: the upright bounds of its triangles inside its clip. Empty when it draws nothing.
DrawList::Clip ShapeBounds(const DrawList& list, std::size_t shape);

// Where two frames may differ, as a few rectangles: every pixel outside them is the same in both. Empty when
// the frames draw the same picture. A frame of another size differs everywhere.
std::vector<DrawList::Clip> Damage(const DrawList& before, const DrawList& after);

}  // namespace lumen
