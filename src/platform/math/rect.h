/*
 * Does plain arithmetic on upright rectangles, all of it usable at compile time. Each operation
 * returns a new value, and `Overlaps` rests on `Intersection` and `IsEmpty`, so their treatment of
 * edges decides its answer.
 */
#pragma once

#include <algorithm>

#include "platform/math/vector.h"

namespace lumen {

// An upright rectangle. (x, y) is its corner with the smallest coordinates.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  // The corners may come in either order: (5, 1) and (2, 4) give x 2, y 1, width 3, height 3.
  static constexpr Rect FromCorners(Vector2 a, Vector2 b) {
    const Vector2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    return {low.x, low.y, std::max(a.x, b.x) - low.x, std::max(a.y, b.y) - low.y};
  }
  static constexpr Rect Around(Vector2 center, Vector2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
  }

  constexpr bool operator==(const Rect&) const = default;

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

  constexpr bool Contains(Vector2 point) const {
    // The low edges belong to the rectangle and the high ones do not, so a point on the border
    // between two neighbours lies in just one of them.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  constexpr bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

  constexpr Rect Intersection(const Rect& other) const {
    const Vector2 low{std::max(x, other.x), std::max(y, other.y)};
    const Vector2 high{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
    // Spans 0..2 and 5..7 would give a width of 2 - 5 = -3; raised to 0, it makes the result
    // empty.
    return {low.x, low.y, std::max(high.x - low.x, 0.0f), std::max(high.y - low.y, 0.0f)};
  }
  // An empty rectangle still counts by its position, so a union with a default `Rect` reaches to
  // the origin.
  constexpr Rect Union(const Rect& other) const {
    return FromCorners({std::min(x, other.x), std::min(y, other.y)},
                       {std::max(Max().x, other.Max().x), std::max(Max().y, other.Max().y)});
  }
  // Larger by the margin on every side.
  constexpr Rect Grown(float margin) const {
    return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
  }
  constexpr Rect Moved(Vector2 offset) const { return {x + offset.x, y + offset.y, width, height}; }
};

}  // namespace lumen
