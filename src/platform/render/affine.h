/*
 * Composes moves, scalings and turns of the plane into one value, applied to points or directions.
 * A default map leaves everything in place.
 */
#pragma once

#include <cmath>

#include "platform/math/vector.h"

namespace lumen {

// A map of the plane, given by where it takes the two axes and the origin.
struct Affine {
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 origin{0, 0};

  static Affine Translation(Vector2 offset) { return {{1, 0}, {0, 1}, offset}; }
  static Affine Scaling(float x, float y) { return {{x, 0}, {0, y}, {0, 0}}; }
  // Anticlockwise.
  static Affine Rotation(float degrees) {
    const float radians = degrees * kDegreesToRadians;
    return {{std::cos(radians), std::sin(radians)}, {-std::sin(radians), std::cos(radians)}, {0, 0}};
  }

  // Leaves the origin out, so moving a map does not change directions.
  Vector2 ApplyToDirection(Vector2 v) const {
    return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y};
  }
  Vector2 Apply(Vector2 p) const {
    return {xAxis.x * p.x + yAxis.x * p.y + origin.x, xAxis.y * p.x + yAxis.y * p.y + origin.y};
  }
  // The result applies `inner` first.
  Affine operator*(const Affine& inner) const {
    // Translation by {5, 0} times a scaling by 2 takes (1, 1) to (2, 2) and then to (7, 2);
    // swapped, it gives (12, 2).
    return {ApplyToDirection(inner.xAxis), ApplyToDirection(inner.yAxis), Apply(inner.origin)};
  }

  // A length, so a mirrored axis also reads as positive.
  float ScaleX() const { return std::sqrt(xAxis.x * xAxis.x + xAxis.y * xAxis.y); }
  float ScaleY() const { return std::sqrt(yAxis.x * yAxis.x + yAxis.y * yAxis.y); }
  // Mirrored and half-turned maps pass too, since their axes still lie along x and y.
  bool IsUpright() const { return std::abs(xAxis.y) < 1e-4f && std::abs(yAxis.x) < 1e-4f; }

  bool operator==(const Affine&) const = default;
};

}  // namespace lumen
