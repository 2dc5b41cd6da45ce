#pragma once

#include "fixedpoint/physics2d/vertices.h"

// Builders of common outlines, centred on the origin. Polygons are counter-clockwise and angles are radians.
// Measures that cannot make the figure throw std::invalid_argument.
namespace lumen::Keelson::Physics2D::PolygonTools {

// From half the width and half the height.
Vertices CreateRectangle(FP hx, FP hy);
// These two rotate about the origin; `center` does not move the points.
Vertices CreateRectangle(FP hx, FP hy, KSVector2 center, FP angle);
void TransformVertices(Vertices& vertices, KSVector2 center, FP angle);

// An upright capsule. `height` includes both ends, and each radius must be less than half of it.
Vertices CreateCapsule(FP height, FP endRadius, int edges);
Vertices CreateCapsule(FP height, FP topRadius, int topEdges, FP bottomRadius, int bottomEdges);

// Each corner is a quarter ellipse with `segments` points between its ends.
Vertices CreateRoundedRectangle(FP width, FP height, FP xRadius, FP yRadius, int segments);
Vertices CreateLine(KSVector2 start, KSVector2 end);
Vertices CreateCircle(FP radius, int numberOfEdges);
Vertices CreateEllipse(FP xRadius, FP yRadius, int numberOfEdges);
// An open line of `sides` chords, starting on the x axis.
Vertices CreateArc(FP radians, int sides, FP radius);
// Teeth stand on a circle of `radius`; a tip is `tipPercentage` (0 to 100) as wide as the foot of its tooth.
Vertices CreateGear(FP radius, int numberOfTeeth, FP tipPercentage, FP toothHeight);

}  // namespace lumen::Keelson::Physics2D::PolygonTools
