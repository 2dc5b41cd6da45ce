#pragma once

#include <span>
#include <vector>

#include "platform/render/draw_list.h"

namespace lumen {

// The pixels that triangles on these vertices may touch, unclipped: one more on each side than the vertices
// reach. Empty for no vertices.
DrawList::Clip VertexReach(std::span<const DrawList::Vertex> vertices);

// A shape's pixels: the upright bounds of its triangles inside its clip. Empty when it draws nothing.
DrawList::Clip ShapeBounds(const DrawList& list, std::size_t shape);

// Where two frames may differ, as a few rectangles: every pixel outside them is the same in both. Empty when
// the frames draw the same picture. A frame of another size differs everywhere.
std::vector<DrawList::Clip> Damage(const DrawList& before, const DrawList& after);

struct Changes {
  // As Damage gives them.
  std::vector<DrawList::Clip> areas;
  // There are changes, and every shape that changed is marked calm in the frame that holds it: all that
  // differs comes from slow decorations, and may be shown a few frames late.
  bool calm = false;
};
Changes ChangesBetween(const DrawList& before, const DrawList& after);

}  // namespace lumen
