/*
 * Draws a line by stretching one shared 1x1 texture into a level bar that starts at the first
 * point, then queuing it through DebugGui::PictureAt, turned about that point. The other overloads
 * supply white or a rectangle's corners.
 */
#include "platform/render/drawing.h"

#include "platform/render/debug_gui.h"
#include "platform/render/texture.h"

namespace lumen::Drawing {

void DrawLine(Vector2 pointA, Vector2 pointB, Color color, float width) {
  static const std::shared_ptr<Texture> lineTex = Texture::Create(1, 1);
  // The line widens about the middle of its first row of pixels.
  const Rect level{pointA.x, pointA.y + (1 - width) / 2, Distance(pointA, pointB), width};
  // Before the turn, a width of 3 at y 10 spans 9 to 12.
  DebugGui::PictureAt(level, lineTex, color, AngleOf(pointB - pointA), pointA);
}

void DrawLine(Vector2 pointA, Vector2 pointB, float width) { DrawLine(pointA, pointB, Color::kWhite, width); }

void DrawLine(const Rect& rect, Color color, float width) { DrawLine(rect.Min(), rect.Max(), color, width); }

void DrawLine(const Rect& rect, float width) { DrawLine(rect, Color::kWhite, width); }

}  // namespace lumen::Drawing
