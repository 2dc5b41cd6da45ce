/*
 * Combines outlines by cutting both boundaries at common junctions, sorting the fragments by where
 * they lie in the other figure, and joining those that the operation keeps. Fragments are matched
 * by exact equality, so both boundaries must be cut at the same list of points. The second half
 * splits a convex outline by a line, and uses that to replace bodies in the world by two halves
 * each.
 */
#include "fixedpoint/physics2d/toolkit/clipping.h"

#include <algorithm>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/world.h"

namespace lumen::Keelson::Physics2D {
namespace {

using Sides = std::vector<Segment>;

// Nearer than this, a point counts as lying on a side.
constexpr FP kTouching = 1e-4;

bool Touches(KSVector2 point, Segment side) {
  return LineTools::DistanceBetweenPointAndLineSegment(point, side) <= kTouching;
}

// The corners of both boundaries and the points where they cross. Both are cut at the very same points.
std::vector<KSVector2> Junctions(const Sides& subject, const Sides& clip) {
  std::vector<KSVector2> points;
  for (const Sides* sides : {&subject, &clip}) {
    for (const Segment& side : *sides) points.push_back(side.from);
  }
  for (const Segment& a : subject) {
    for (const Segment& b : clip) {
      // A corner that touches the other side is already in the list. Computing the crossing too
      // would add a second point a hair away from it, and the fragments would no longer match.
      if (Touches(a.from, b) || Touches(a.to, b) || Touches(b.from, a) || Touches(b.to, a)) continue;
      if (const auto point = LineTools::LineIntersect(a, b)) points.push_back(*point);
    }
  }
  return points;
}

Sides CutAt(const Sides& sides, const std::vector<KSVector2>& junctions) {
  Sides fragments;
  for (const Segment& side : sides) {
    const auto along = [&](KSVector2 point) {
      // Grows from 0 at the start of the side to its squared length at the end. On a side from (0,
      // 0) to (4, 0), the junctions (1, 0) and (3, 0) give 4 and 12 out of 16, so three fragments
      // result.
      return MathUtils::Dot(point - side.from, side.to - side.from);
    };
    std::vector<KSVector2> stops;
    for (const KSVector2 point : junctions) {
      if (along(point) > 0 && along(point) < along(side.to) && Touches(point, side)) stops.push_back(point);
    }
    std::ranges::stable_sort(stops, {}, along);
    stops.push_back(side.to);
    for (KSVector2 from = side.from; const KSVector2 to : stops) {
      // Figures that share a corner list it twice, which would leave a fragment without length
      // here.
      if (from != to) fragments.push_back({from, to});
      from = to;
    }
  }
  return fragments;
}

// Where a fragment of one boundary lies in the other figure.
enum class Lies { outside, inside, along, against };

Lies Classify(Segment fragment, const Vertices& other, const Sides& otherFragments) {
  const auto has = [&](Segment side) {
    return std::ranges::find(otherFragments, side) != otherFragments.end();
  };
  // Shared fragments are settled first, because their midpoint lies on the other boundary, where
  // an inside test has no clear answer. For the rest the midpoint speaks for the whole fragment,
  // as crossings occur just at its ends.
  if (has(fragment)) return Lies::along;
  if (has({fragment.to, fragment.from})) return Lies::against;
  const auto surrounds = [&](const Vertices& loop) {
    return loop.PointInPolygon(MathUtils::Midpoint(fragment.from, fragment.to)) > 0;
  };
  return surrounds(other) && std::ranges::none_of(other.Holes, surrounds) ? Lies::inside : Lies::outside;
}

// Which fragments bound the result.
struct Operation {
  Lies ofSubject;
  // Taken from the subject alone, so that a shared side is not kept twice.
  Lies shared;
  Lies ofClip;
  bool reversesClip = false;
};

std::vector<Vertices> Combine(const Vertices& subject, const Vertices& clip, Operation keep) {
  const Sides subjectSides = LineTools::Boundary(subject);
  const Sides clipSides = LineTools::Boundary(clip);
  const std::vector<KSVector2> junctions = Junctions(subjectSides, clipSides);
  const Sides subjectFragments = CutAt(subjectSides, junctions);
  const Sides clipFragments = CutAt(clipSides, junctions);

  Sides kept;
  for (const Segment& fragment : subjectFragments) {
    const Lies lies = Classify(fragment, clip, clipFragments);
    if (lies == keep.ofSubject || lies == keep.shared) kept.push_back(fragment);
  }
  for (const Segment& fragment : clipFragments) {
    if (Classify(fragment, subject, subjectFragments) != keep.ofClip) continue;
    kept.push_back(keep.reversesClip ? Segment{fragment.to, fragment.from} : fragment);
  }
  return LineTools::JoinBoundary(std::move(kept));
}

Vertices LeftPart(const Vertices& outline, Segment line) {
  Vertices part;
  for (int i = 0; i < outline.Count(); ++i) {
    const FP here = MathUtils::Area(line.from, line.to, outline[i]);
    const FP next = MathUtils::Area(line.from, line.to, outline.NextVertex(i));
    if (here >= 0) part.push_back(outline[i]);
    // The signs must be strictly opposite, so a corner on the line is added once, by the test
    // above, and goes to both parts. With areas of 3 here and -1 next, the crossing lies 3/4 of
    // the way along the side.
    if (FP::Sign(here) * FP::Sign(next) < 0) {
      part.push_back(outline[i] + (here / (here - next)) * (outline.NextVertex(i) - outline[i]));
    }
  }
  return part.Count() >= 3 ? part : Vertices();
}

Body* MakeHalf(const Fixture& whole, const Vertices& outline) {
  Body* half = whole.Body->Clone();
  Fixture* fixture = half->CreateFixture(PolygonShape(outline, whole.Shape->Density()), whole.UserData);
  fixture->SetFriction(whole.Friction());
  fixture->SetDynamicFriction(whole.DynamicFriction());
  fixture->SetRestitution(whole.Restitution());
  // The speed is read at the half's own centre, so the new fixture must be there already.
  half->SetLinearVelocity(whole.Body->GetLinearVelocityFromWorldPoint(half->WorldCenter()));
  return half;
}

}  // namespace

std::vector<Vertices> YuPengClipper::Union(const Vertices& subject, const Vertices& clip) {
  return Combine(subject, clip, {Lies::outside, Lies::along, Lies::outside});
}

std::vector<Vertices> YuPengClipper::Difference(const Vertices& subject, const Vertices& clip) {
  // Clip fragments inside the subject become its new edge, turned round to keep the solid on their
  // left. For two squares side by side the common side runs against the clip's: it stays here,
  // whereas Union drops it and fuses the squares.
  return Combine(subject, clip, {Lies::outside, Lies::against, Lies::inside, true});
}

std::vector<Vertices> YuPengClipper::Intersect(const Vertices& subject, const Vertices& clip) {
  return Combine(subject, clip, {Lies::inside, Lies::along, Lies::inside});
}

std::pair<Vertices, Vertices> CuttingTools::SplitShape(const Vertices& outline, Segment line) {
  // Turning the line round makes its right side the left one.
  return {LeftPart(outline, line), LeftPart(outline, {line.to, line.from})};
}

std::vector<Body*> CuttingTools::Cut(World& world, Segment stroke) {
  std::vector<Body*> halves;
  // The loop walks the world's own list, so it counts on that list staying as it is until
  // ProcessChanges.
  for (Body* body : world.BodyList) {
    if (body->FixtureList.size() != 1 || body->FixtureList[0]->Shape->ShapeType != ShapeType::Polygon)
      continue;
    const Fixture& fixture = *body->FixtureList[0];
    const Vertices& outline = static_cast<const PolygonShape&>(*fixture.Shape).Vertices();
    const Segment local{body->GetLocalPoint(stroke.from), body->GetLocalPoint(stroke.to)};
    // A stroke that ends inside the outline crosses it once and leaves the body whole.
    if (LineTools::LineSegmentVerticesIntersect(local, outline).size() != 2) continue;

    const auto [left, right] = SplitShape(outline, local);
    if (left.CheckPolygon() != PolygonError::NoError || right.CheckPolygon() != PolygonError::NoError)
      continue;
    halves.insert(halves.end(), {MakeHalf(fixture, left), MakeHalf(fixture, right)});
    world.RemoveBody(body);
  }
  world.ProcessChanges();
  return halves;
}

}  // namespace lumen::Keelson::Physics2D
