#pragma once

// Ways to cut a simple outline, of either winding and with its holes, into convex counter-clockwise pieces.

#include <vector>

#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

// Triangles, by clipping whichever ear comes first: the quickest.
namespace FlipcodeDecomposer {
std::vector<Vertices> ConvexPartition(const Vertices& outline);
}

// Triangles, by always clipping the best-shaped ear.
namespace EarclipDecomposer {
std::vector<Vertices> ConvexPartition(const Vertices& outline);
}

// The constrained Delaunay triangulation, whose smallest angle is the largest possible.
namespace CDTDecomposer {
std::vector<Vertices> ConvexPartition(const Vertices& outline);
}

// Few, large pieces, by cutting from each inward corner to the best corner that it sees.
namespace BayazitDecomposer {
std::vector<Vertices> ConvexPartition(const Vertices& outline);
}

// Trapezoids with upright sides.
namespace SeidelDecomposer {
std::vector<Vertices> ConvexPartition(const Vertices& outline);
}

enum class TriangulationAlgorithm { Earclip, Bayazit, Flipcode, Seidel, Delaunay };

namespace Triangulate {
// Leaves out slivers that cannot be polygon shapes.
std::vector<Vertices> ConvexPartition(const Vertices& outline, TriangulationAlgorithm algorithm);
}  // namespace Triangulate

namespace SimpleCombiner {
// Merges neighbouring pieces for as long as they stay convex and within Settings::MaxPolygonVertices.
std::vector<Vertices> PolygonizeTriangles(std::vector<Vertices> pieces);
}  // namespace SimpleCombiner

// Test data. Each draws from a generator of its own with seed 0, so every machine gets the same sequence.
namespace PointGenerator {
// In a square about the origin.
std::vector<KSVector2> UniformDistribution(int count, FP size);
}  // namespace PointGenerator

namespace PolygonGenerator {
// A simple outline whose corners lie at equal angles and random distances, up to half the size.
Vertices RandomCircleSweep(FP size, int count);
}  // namespace PolygonGenerator

}  // namespace lumen::Keelson::Physics2D
