/*
 * Turns a smooth curve into points, evenly spaced bodies and chains of joints. GetPosition
 * evaluates the curve, GetVertices samples it, and FineLine samples it densely enough for
 * GetLength and SubdivideEvenly to measure along it. PathManager places bodies at the resulting
 * stations and joins neighbours through LinkNeighbours. CreateChain combines these steps for a
 * straight row of links.
 */
#include "fixedpoint/physics2d/toolkit/path.h"

#include <algorithm>

#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/polygon_tools.h"
#include "fixedpoint/physics2d/toolkit/factories.h"

namespace lumen::Keelson::Physics2D {
namespace {

// A line close enough to the curve for measuring it, with both of its ends.
Vertices FineLine(const Path& path) {
  constexpr int kChordsPerControlPoint = 32;
  Vertices line = path.GetVertices(kChordsPerControlPoint * path.ControlPoints.Count());
  // GetVertices leaves out the end of a closed path, so the first point is repeated to give the
  // last chord its length.
  if (path.Closed) line.push_back(line.front());
  return line;
}

// The engine's own arc tangent is rough, so its answer is corrected by what is left over.
FP AngleOf(KSVector2 direction) {
  const FP rough = FP::Atan2(direction.y, direction.x);
  // Seen from the rough angle, the unit direction has the sine of the remaining error as its y,
  // which for a small error is nearly the error itself.
  return rough + MathUtils::MulT(Rot(rough), direction.normalized()).y;
}

template <class Kind, class Link>
std::vector<std::shared_ptr<Kind>> LinkNeighbours(const std::vector<Body*>& bodies, bool closed, Link link) {
  std::vector<std::shared_ptr<Kind>> joints;
  // A closed row gets one more pair, from the last body back to the first. Three bodies give 0-1
  // and 1-2, and when closed also 2-0.
  for (size_t i = 1; i < bodies.size() + closed; ++i)
    joints.push_back(link(bodies[i - 1], bodies[i % bodies.size()]));
  return joints;
}

}  // namespace

KSVector2 Path::GetPosition(FP time) const {
  const int count = ControlPoints.Count();
  const FP along = MathUtils::Clamp(time, 0, 1) * (Closed ? count : count - 1);
  // The whole part of along picks the stretch and the fraction the place on it. With four open
  // points, time 0.5 gives 1.5: halfway between points 1 and 2, with 0 and 3 shaping the curve.
  // Past the ends an open path repeats its end point, while a closed one wraps round.
  const auto point = [&](int offset) {
    const int index = along.AsInt() + offset;
    return ControlPoints[Closed ? (index + count) % count : std::clamp(index, 0, count - 1)];
  };
  return KSVector2::CatmullRom(point(-1), point(0), point(1), point(2), along - FP::Floor(along));
}

Vertices Path::GetVertices(int divisions) const {
  Vertices points;
  for (int i = 0; i < divisions + !Closed; ++i) points.push_back(GetPosition(FP(i) / divisions));
  return points;
}

FP Path::GetLength() const {
  const Vertices line = FineLine(*this);
  FP length;
  for (int i = 1; i < line.Count(); ++i) length += KSVector2::Distance(line[i - 1], line[i]);
  return length;
}

std::vector<Path::Station> Path::SubdivideEvenly(int divisions) const {
  const Vertices line = FineLine(*this);
  const FP spacing = GetLength() / divisions;
  std::vector<Station> stations;
  // The distance from the start of the current chord to the next station; what a chord does not
  // use up carries over to the next. A length of 10 in 5 parts has stations at 1, 3, 5, 7 and 9.
  // The count check keeps rounding from adding an extra one.
  FP ahead = spacing / 2;
  for (int i = 1; i < line.Count(); ++i) {
    const KSVector2 chord = line[i] - line[i - 1];
    for (; ahead < chord.magnitude() && std::ssize(stations) < divisions; ahead += spacing) {
      stations.push_back({line[i - 1] + ahead * chord.normalized(), AngleOf(chord)});
    }
    ahead -= chord.magnitude();
  }
  return stations;
}

void PathManager::ConvertPathToEdges(const Path& path, Body* body, int subdivisions) {
  (path.Closed ? FixtureFactory::AttachLoopShape : FixtureFactory::AttachChainShape)(
      body, path.GetVertices(subdivisions));
}

void PathManager::ConvertPathToPolygon(const Path& path, Body* body, FP density, int subdivisions) {
  FixtureFactory::AttachOutline(body, path.GetVertices(subdivisions), density);
}

std::vector<Body*> PathManager::EvenlyDistributeShapesAlongPath(World& world, const Path& path,
                                                                const Shape& shape, BodyType type,
                                                                int copies) {
  std::vector<Body*> bodies;
  for (const auto& [position, angle] : path.SubdivideEvenly(copies)) {
    Body* body = bodies.emplace_back(world.NewBody(position, angle, nullptr));
    body->CreateFixture(shape);
    body->SetBodyType(type);
  }
  return bodies;
}

std::vector<std::shared_ptr<RevoluteJoint>> PathManager::AttachBodiesWithRevoluteJoint(
    World& world, const std::vector<Body*>& bodies, KSVector2 tail, KSVector2 head, bool closed) {
  return LinkNeighbours<RevoluteJoint>(bodies, closed, [&](Body* first, Body* second) {
    const auto hinge = JointFactory::Create<RevoluteJoint>(world, first, second, first->GetWorldPoint(tail));
    // The joint was made at the first body's tail. Replacing the second anchor makes the solver
    // pull head and tail together, even if they are apart now.
    hinge->LocalAnchorB = head;
    return hinge;
  });
}

std::vector<std::shared_ptr<PrismaticJoint>> PathManager::AttachBodiesWithSliderJoint(
    World& world, const std::vector<Body*>& bodies, KSVector2 tail, KSVector2 head, bool closed, FP minLength,
    FP maxLength) {
  return LinkNeighbours<PrismaticJoint>(bodies, closed, [&](Body* first, Body* second) {
    const auto slide = JointFactory::Create<PrismaticJoint>(world, first, second, first->GetWorldPoint(tail),
                                                            second->Position() - first->Position());
    slide->LocalAnchorB = head;
    slide->LimitEnabled = true;
    slide->LowerLimit = minLength;
    slide->UpperLimit = maxLength;
    return slide;
  });
}

std::vector<Body*> LinkFactory::CreateChain(World& world, KSVector2 start, KSVector2 end, FP thickness,
                                            int links, FP density, bool attachRopeJoint) {
  // Half a link, which is both the rectangle's half width and the hinge offset. A distance of 10
  // with 5 links gives 1, so the centres are at 1, 3, 5, 7 and 9 and the hinges at 2, 4, 6 and 8.
  const KSVector2 half(KSVector2::Distance(start, end) / (2 * links), 0);
  const PolygonShape link(PolygonTools::CreateRectangle(half.x, thickness / 2), density);
  const std::vector<Body*> bodies =
      PathManager::EvenlyDistributeShapesAlongPath(world, {{start, end}}, link, BodyType::Dynamic, links);
  PathManager::AttachBodiesWithRevoluteJoint(world, bodies, half, -half, false);
  // With a single link the rope would tie a body to itself.
  if (attachRopeJoint && links > 1)
    JointFactory::Create<RopeJoint>(world, bodies.front(), bodies.back(), start, end);
  return bodies;
}

}  // namespace lumen::Keelson::Physics2D
