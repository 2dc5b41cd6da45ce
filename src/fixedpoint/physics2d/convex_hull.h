#pragma once

#include "fixedpoint/physics2d/vertices.h"

// Three ways to a convex hull. Each hands back three or fewer points unchanged.
namespace lumen::Keelson::Physics2D {

namespace GiftWrap {
// Counter-clockwise from the lowest of the rightmost points. Polygon shapes use this one.
Vertices GetConvexHull(const Vertices& vertices);
}  // namespace GiftWrap

namespace ChainHull {
// Orders by x, then by y.
bool PointComparer(KSVector2 a, KSVector2 b);
// Counter-clockwise from the lowest of the leftmost points.
Vertices GetConvexHull(const Vertices& vertices);
}  // namespace ChainHull

namespace Melkman {
// In linear time, for the outline of a simple polygon only. The hull winds as the outline's first turn does.
Vertices GetConvexHull(const Vertices& vertices);
}  // namespace Melkman

}  // namespace lumen::Keelson::Physics2D
