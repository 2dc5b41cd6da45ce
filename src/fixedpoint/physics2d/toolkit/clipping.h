#pragma once

#include <vector>

#include "fixedpoint/physics2d/toolkit/line_tools.h"

namespace lumen::Keelson::Physics2D {

class Body;
class World;

// Set operations on simple outlines with their holes. The results are counter-clockwise.
namespace YuPengClipper {

std::vector<Vertices> Union(const Vertices& subject, const Vertices& clip);
std::vector<Vertices> Difference(const Vertices& subject, const Vertices& clip);
std::vector<Vertices> Intersect(const Vertices& subject, const Vertices& clip);

}  // namespace YuPengClipper

namespace CuttingTools {

// The parts of a convex outline to the left and to the right of a line. One is empty when the line misses.
std::pair<Vertices, Vertices> SplitShape(const Vertices& outline, Segment line);

// Replaces each body whose one polygon the stroke passes right through by its two halves, which move as it
// did, and returns those. Not for use during a step.
std::vector<Body*> Cut(World& world, Segment stroke);

}  // namespace CuttingTools
}  // namespace lumen::Keelson::Physics2D
