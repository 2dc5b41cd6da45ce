#include "fixedpoint/physics2d/toolkit/factories.h"

#include "fixedpoint/physics2d/chain_shape.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/polygon_tools.h"
#include "fixedpoint/physics2d/toolkit/breakable_body.h"
#include "fixedpoint/physics2d/toolkit/decomposition.h"

namespace lumen::Keelson::Physics2D {
namespace FixtureFactory {

Fixture* AttachEdge(Body* body, KSVector2 start, KSVector2 end) {
  return body->CreateFixture(EdgeShape(start, end));
}

Fixture* AttachChainShape(Body* body, const Vertices& line) { return body->CreateFixture(ChainShape(line)); }

Fixture* AttachLoopShape(Body* body, const Vertices& outline) {
  return body->CreateFixture(ChainShape(outline, true));
}

Fixture* AttachLineArc(Body* body, FP radians, int sides, FP radius) {
  return AttachChainShape(body, PolygonTools::CreateArc(radians, sides, radius));
}

Fixture* AttachCircle(Body* body, FP radius, FP density, KSVector2 offset) {
  CircleShape circle(radius, density);
  circle.SetPosition(offset);
  return body->CreateFixture(circle);
}

Fixture* AttachRectangle(Body* body, FP width, FP height, FP density, KSVector2 offset) {
  Vertices outline = PolygonTools::CreateRectangle(width / 2, height / 2);
  outline.Translate(offset);
  return AttachPolygon(body, outline, density);
}

Fixture* AttachEllipse(Body* body, FP xRadius, FP yRadius, int edges, FP density) {
  return AttachPolygon(body, PolygonTools::CreateEllipse(xRadius, yRadius, edges), density);
}

Fixture* AttachPolygon(Body* body, const Vertices& outline, FP density) {
  return body->CreateFixture(PolygonShape(outline, density));
}

std::vector<Fixture*> AttachCompoundPolygon(Body* body, const std::vector<Vertices>& pieces, FP density) {
  std::vector<Fixture*> fixtures;
  for (const Vertices& piece : pieces) fixtures.push_back(AttachPolygon(body, piece, density));
  return fixtures;
}

std::vector<Fixture*> AttachOutline(Body* body, const Vertices& outline, FP density) {
  return AttachCompoundPolygon(
      body, SimpleCombiner::PolygonizeTriangles(CDTDecomposer::ConvexPartition(outline)), density);
}

}  // namespace FixtureFactory

namespace BodyFactory {
namespace {

template <class Attach, class... Args>
Body* CreateWith(World& world, KSVector2 position, Attach attach, const Args&... args) {
  Body* body = CreateBody(world, position);
  attach(body, args...);
  return body;
}

}  // namespace

using namespace FixtureFactory;

Body* CreateEdge(World& world, KSVector2 start, KSVector2 end) {
  return CreateWith(world, {}, AttachEdge, start, end);
}

Body* CreateChainShape(World& world, const Vertices& line, KSVector2 position) {
  return CreateWith(world, position, AttachChainShape, line);
}

Body* CreateLoopShape(World& world, const Vertices& outline, KSVector2 position) {
  return CreateWith(world, position, AttachLoopShape, outline);
}

Body* CreateLineArc(World& world, FP radians, int sides, FP radius, KSVector2 position) {
  return CreateWith(world, position, AttachLineArc, radians, sides, radius);
}

Body* CreateCircle(World& world, FP radius, FP density, KSVector2 position) {
  return CreateWith(world, position, AttachCircle, radius, density, KSVector2::zero);
}

Body* CreateRectangle(World& world, FP width, FP height, FP density, KSVector2 position) {
  return CreateWith(world, position, AttachRectangle, width, height, density, KSVector2::zero);
}

Body* CreateEllipse(World& world, FP xRadius, FP yRadius, int edges, FP density, KSVector2 position) {
  return CreateWith(world, position, AttachEllipse, xRadius, yRadius, edges, density);
}

Body* CreatePolygon(World& world, const Vertices& outline, FP density, KSVector2 position) {
  return CreateWith(world, position, AttachOutline, outline, density);
}

Body* CreateCompoundPolygon(World& world, const std::vector<Vertices>& pieces, FP density,
                            KSVector2 position) {
  return CreateWith(world, position, AttachCompoundPolygon, pieces, density);
}

Body* CreateCapsule(World& world, FP height, FP endRadius, int edges, FP density, KSVector2 position) {
  return CreatePolygon(world, PolygonTools::CreateCapsule(height, endRadius, edges), density, position);
}

Body* CreateRoundedRectangle(World& world, FP width, FP height, FP radius, int segments, FP density,
                             KSVector2 position) {
  return CreatePolygon(world, PolygonTools::CreateRoundedRectangle(width, height, radius, radius, segments),
                       density, position);
}

Body* CreateGear(World& world, FP radius, int teeth, FP tipPercentage, FP toothHeight, FP density,
                 KSVector2 position) {
  return CreatePolygon(world, PolygonTools::CreateGear(radius, teeth, tipPercentage, toothHeight), density,
                       position);
}

Body* CreateSolidArc(World& world, FP radians, int sides, FP radius, FP density, KSVector2 position) {
  return CreatePolygon(world, PolygonTools::CreateArc(radians, sides, radius), density, position);
}

std::shared_ptr<BreakableBody> CreateBreakableBody(World& world, const Vertices& outline, FP density,
                                                   KSVector2 position) {
  auto body =
      std::make_shared<BreakableBody>(world, CDTDecomposer::ConvexPartition(outline), density, position);
  world.AddBreakableBody(body);
  return body;
}

}  // namespace BodyFactory
}  // namespace lumen::Keelson::Physics2D
