#pragma once

// Fixtures and bodies of common figures. Sizes are whole widths and heights; a concave figure gets several
// fixtures. New bodies are static and wait for World::ProcessAddedBodies.

#include <memory>
#include <vector>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/body_factory.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/vertices.h"

namespace lumen::Keelson::Physics2D {

class BreakableBody;

namespace FixtureFactory {

Fixture* AttachEdge(Body* body, KSVector2 start, KSVector2 end);
Fixture* AttachChainShape(Body* body, const Vertices& line);
Fixture* AttachLoopShape(Body* body, const Vertices& outline);
// An open line along a circle about the body's origin.
Fixture* AttachLineArc(Body* body, FP radians, int sides, FP radius);

Fixture* AttachCircle(Body* body, FP radius, FP density, KSVector2 offset = {});
Fixture* AttachRectangle(Body* body, FP width, FP height, FP density, KSVector2 offset = {});
Fixture* AttachEllipse(Body* body, FP xRadius, FP yRadius, int edges, FP density);
// Both take convex outlines.
Fixture* AttachPolygon(Body* body, const Vertices& outline, FP density);
std::vector<Fixture*> AttachCompoundPolygon(Body* body, const std::vector<Vertices>& pieces, FP density);
// Any simple outline, with its holes.
std::vector<Fixture*> AttachOutline(Body* body, const Vertices& outline, FP density);

}  // namespace FixtureFactory

namespace BodyFactory {

Body* CreateEdge(World& world, KSVector2 start, KSVector2 end);
Body* CreateChainShape(World& world, const Vertices& line, KSVector2 position = {});
Body* CreateLoopShape(World& world, const Vertices& outline, KSVector2 position = {});
Body* CreateLineArc(World& world, FP radians, int sides, FP radius, KSVector2 position = {});

Body* CreateCircle(World& world, FP radius, FP density, KSVector2 position = {});
Body* CreateRectangle(World& world, FP width, FP height, FP density, KSVector2 position = {});
Body* CreateEllipse(World& world, FP xRadius, FP yRadius, int edges, FP density, KSVector2 position = {});
Body* CreatePolygon(World& world, const Vertices& outline, FP density, KSVector2 position = {});
Body* CreateCompoundPolygon(World& world, const std::vector<Vertices>& pieces, FP density,
                            KSVector2 position = {});
Body* CreateCapsule(World& world, FP height, FP endRadius, int edges, FP density, KSVector2 position = {});
Body* CreateRoundedRectangle(World& world, FP width, FP height, FP radius, int segments, FP density,
                             KSVector2 position = {});
Body* CreateGear(World& world, FP radius, int teeth, FP tipPercentage, FP toothHeight, FP density,
                 KSVector2 position = {});
// Filled between the arc and its chord.
Body* CreateSolidArc(World& world, FP radians, int sides, FP radius, FP density, KSVector2 position = {});

// Dynamic, and listed in the world's BreakableBodyList.
std::shared_ptr<BreakableBody> CreateBreakableBody(World& world, const Vertices& outline, FP density,
                                                   KSVector2 position = {});

}  // namespace BodyFactory
}  // namespace lumen::Keelson::Physics2D
