#pragma once

#include <array>
#include <optional>

#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

// A round hole in the navigation plane, around its object. It counts only while it is live: switch it with
// `SetEnabled`.
class NavigationObstacle : public Component {
 public:
  // How far a free point stays from the centre: the obstacle's own size plus that of whatever is placed.
  float radius = 1;
};

// The part of the x-y plane where something may be put: a rectangle less the scene's obstacles. Answers have
// the z of this component's object.
class NavigationPlane : public Component {
 public:
  // The scene's first plane on an active object, or null.
  static NavigationPlane* Find();

  // The free point nearest to `point`. Nothing when `point` lies beyond `reach`, or no point is free.
  std::optional<Vector3> NearestFreePoint(Vector3 point) const;
  // Where a move from `from` towards `to` ends: `to` as placed on the plane. A move can jump, so obstacles in
  // between do not stop it. Nothing when either end lies beyond `reach`.
  std::optional<Vector3> PathEnd(Vector3 from, Vector3 to) const;
  // The corners of the area, counter-clockwise from the lowest.
  std::array<Vector3, 4> Vertices() const;

  Rect area;  // In world units, edges included.
  // How far outside the area a point may lie and still be placed on it.
  float reach = 2;

 private:
  bool IsInReach(Vector3 point) const;
};

}  // namespace lumen
