#pragma once

#include <memory>
#include <vector>

#include "fixedpoint/physics2d/shape.h"
#include "fixedpoint/physics2d/toolkit/joints.h"
#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

// A smooth curve through at least two control points. Its time runs from 0 to 1.
struct Path {
  struct Station {
    KSVector2 position;
    // Of the curve's direction there.
    FP angle;
  };

  KSVector2 GetPosition(FP time) const;
  Vertices GetVertices(int divisions) const;
  FP GetLength() const;
  // The middles of that many stretches of equal length.
  std::vector<Station> SubdivideEvenly(int divisions) const;

  Vertices ControlPoints;
  bool Closed = false;
};

namespace PathManager {

void ConvertPathToEdges(const Path& path, Body* body, int subdivisions);
// Fills a closed path.
void ConvertPathToPolygon(const Path& path, Body* body, FP density, int subdivisions);

// Each body's x axis follows the path.
std::vector<Body*> EvenlyDistributeShapesAlongPath(World& world, const Path& path, const Shape& shape,
                                                   BodyType type, int copies);

// Both join each body's `tail` to the next one's `head`, given in the bodies' own frames.
std::vector<std::shared_ptr<RevoluteJoint>> AttachBodiesWithRevoluteJoint(World& world,
                                                                          const std::vector<Body*>& bodies,
                                                                          KSVector2 tail, KSVector2 head,
                                                                          bool closed);
// The slide lets the two points be between the lengths apart.
std::vector<std::shared_ptr<PrismaticJoint>> AttachBodiesWithSliderJoint(World& world,
                                                                         const std::vector<Body*>& bodies,
                                                                         KSVector2 tail, KSVector2 head,
                                                                         bool closed, FP minLength,
                                                                         FP maxLength);

}  // namespace PathManager

namespace LinkFactory {

// Hinged links in a line. A rope from end to end keeps a heavy load from stretching the chain.
std::vector<Body*> CreateChain(World& world, KSVector2 start, KSVector2 end, FP thickness, int links,
                               FP density, bool attachRopeJoint);

}  // namespace LinkFactory
}  // namespace lumen::Keelson::Physics2D
