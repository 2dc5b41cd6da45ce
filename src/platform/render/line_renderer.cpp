/*
 * Draws a component's points as one polyline, or replaces them with a ring.
 */
#include "platform/render/line_renderer.h"

#include "platform/render/canvas.h"

namespace lumen {

void LineRenderer::Draw(Canvas& canvas) {
  std::vector<Vector2> path;
  path.reserve(points.size());
  for (const Vector3& point : points) path.push_back(DrawnPoint(point));
  canvas.DrawPolyline(path, width, material->color, closed);
}

// Points lie 7.5 degrees apart, the last at 352.5; `closed` draws the piece back to the first.
void LineRenderer::SetCircle(float radius) {
  constexpr int kSegments = 48;
  points.clear();
  for (int i = 0; i < kSegments; ++i)
    points.emplace_back(radius * DirectionAt(360.0f * static_cast<float>(i) / kSegments));
  closed = true;
}

}  // namespace lumen
