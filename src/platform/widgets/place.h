#pragma once

#include "platform/math/vector.h"

namespace lumen {

// Where a widget stands in its parent widget, and how it follows when that is resized. Make one with the
// functions below, whose numbers read like a picture's: x and y are gaps measured inwards from the named
// edges; along an axis with no named edge they shift the widget right or DOWN from the middle.
struct Place {
  Vector2 anchor{0.5f, 0.5f};  // the parent's point that it keeps to: (0, 0) bottom left, (1, 1) top right
  Vector2 offset{0, 0};        // from there to the widget's centre, y up
  Vector2 size{0, 0};
  Vector2 stretch{0, 0};  // the share of the parent's size that is added to `size`
};

inline Place TopLeft(float x, float y, float w, float h) { return {{0, 1}, {x + w / 2, -y - h / 2}, {w, h}}; }
inline Place Top(float x, float y, float w, float h) { return {{0.5f, 1}, {x, -y - h / 2}, {w, h}}; }
inline Place TopRight(float x, float y, float w, float h) {
  return {{1, 1}, {-x - w / 2, -y - h / 2}, {w, h}};
}
inline Place Left(float x, float y, float w, float h) { return {{0, 0.5f}, {x + w / 2, -y}, {w, h}}; }
inline Place Center(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {x, -y}, {w, h}}; }
inline Place Right(float x, float y, float w, float h) { return {{1, 0.5f}, {-x - w / 2, -y}, {w, h}}; }
inline Place BottomLeft(float x, float y, float w, float h) {
  return {{0, 0}, {x + w / 2, y + h / 2}, {w, h}};
}
inline Place Bottom(float x, float y, float w, float h) { return {{0.5f, 0}, {x, y + h / 2}, {w, h}}; }
inline Place BottomRight(float x, float y, float w, float h) {
  return {{1, 0}, {-x - w / 2, y + h / 2}, {w, h}};
}

// In the middle; also the place for a grid's cell, which the grid then moves.
inline Place Center(float w, float h) { return Center(0, 0, w, h); }

// The whole parent less margins.
inline Place Fill(float left, float top, float right, float bottom) {
  return {{0.5f, 0.5f}, {(left - right) / 2, (bottom - top) / 2}, {-left - right, -top - bottom}, {1, 1}};
}
inline Place Fill(float margin = 0) { return Fill(margin, margin, margin, margin); }

// Strips as wide as the parent less `margin` on each side. Across(h) is also the place for a list's row.
inline Place AcrossTop(float y, float h, float margin = 0) {
  return {{0.5f, 1}, {0, -y - h / 2}, {-2 * margin, h}, {1, 0}};
}
inline Place Across(float h, float margin = 0) { return {{0.5f, 0.5f}, {0, 0}, {-2 * margin, h}, {1, 0}}; }
inline Place AcrossBottom(float y, float h, float margin = 0) {
  return {{0.5f, 0}, {0, y + h / 2}, {-2 * margin, h}, {1, 0}};
}

}  // namespace lumen
