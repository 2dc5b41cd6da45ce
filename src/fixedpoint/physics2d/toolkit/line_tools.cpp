/*
 * Measures, cuts, joins and thins outlines built from points and directed segments. Boundary turns
 * an outline with holes into segments that keep the solid on their left. JoinBoundary walks such
 * segments back into loops, tells outlines from holes by their winding, and hands each hole to an
 * outline. Its loops go through CollinearSimplify, so points along a straight side vanish. The
 * simplifiers share WithSimplifiedHoles, which runs the same simplifier on each hole.
 */
#include "fixedpoint/physics2d/toolkit/line_tools.h"

#include <algorithm>

namespace lumen::Keelson::Physics2D {
namespace {

using MathUtils::Cross;

// Well above what rounding moves a computed point, and well below any feature of an outline.
constexpr FP kRounding = 1e-6;

// Takes the sharpest left turn where several segments go on, so that figures which only touch stay apart.
std::vector<Segment>::iterator FindNext(std::vector<Segment>& segments, Segment last) {
  const KSVector2 heading = (last.to - last.from).normalized();
  // Straight on gives 0, a right angle to the left 1 and to the right -1, and a full reversal 2,
  // so no angle has to be computed.
  const auto leftness = [&](Segment next) {
    const KSVector2 direction = (next.to - next.from).normalized();
    const FP turn = FP::One - MathUtils::Dot(heading, direction);
    return Cross(heading, direction) >= 0 ? turn : -turn;
  };
  auto best = segments.end();
  for (auto next = segments.begin(); next != segments.end(); ++next) {
    if (next->from == last.to && (best == segments.end() || leftness(*next) > leftness(*best))) best = next;
  }
  return best;
}

Vertices TakeLoop(std::vector<Segment>& segments) {
  Vertices loop;
  for (auto next = segments.begin(); next != segments.end();) {
    // Copied because the erase invalidates the iterator. FindNext then supplies a fresh one.
    const Segment side = *next;
    segments.erase(next);
    loop.push_back(side.from);
    if (side.to == loop.front()) break;
    next = FindNext(segments, side);
  }
  return SimplifyTools::CollinearSimplify(loop);
}

// Adds the kept points from first up to, but not including, last, so the two halves join without a
// repeated point. On a unit square with a tolerance of 0.1, the stretch 0 to 4 splits at corner 2,
// then at 1 and 3, and all four stay in order.
void KeepFarthest(const Vertices& outline, int first, int last, FP tolerance, Vertices& kept) {
  const Segment chord{outline[first], outline[last % outline.Count()]};
  int farthest = first;
  FP worst = tolerance;
  for (int i = first + 1; i < last; ++i) {
    const FP distance = LineTools::DistanceBetweenPointAndLineSegment(outline[i], chord);
    if (distance <= worst) continue;
    farthest = i;
    worst = distance;
  }
  if (farthest == first) return kept.push_back(outline[first]);
  KeepFarthest(outline, first, farthest, tolerance, kept);
  KeepFarthest(outline, farthest, last, tolerance, kept);
}

Vertices WithSimplifiedHoles(Vertices kept, const Vertices& outline,
                             Vertices (*simplify)(const Vertices&, FP), FP tolerance) {
  kept.Holes.clear();
  for (const Vertices& hole : outline.Holes) {
    if (Vertices simple = simplify(hole, tolerance); simple.Count() >= 3)
      kept.Holes.push_back(std::move(simple));
  }
  return kept;
}

}  // namespace

FP LineTools::DistanceBetweenPointAndLineSegment(KSVector2 point, Segment segment) {
  const KSVector2 side = segment.to - segment.from;
  const KSVector2 offset = point - segment.from;
  // Not divided by the length, so it compares with the squared length. A segment without length
  // gives 0 and returns before the division. For (0, 0) to (4, 0) and point (2, 3), along is 8 of
  // 16 and the distance 12 / 4 = 3.
  const FP along = MathUtils::Dot(offset, side);
  if (along <= 0) return offset.magnitude();
  if (along >= side.LengthSquared()) return KSVector2::Distance(point, segment.to);
  return FP::Abs(Cross(side, offset)) / side.magnitude();
}

std::optional<KSVector2> LineTools::LineIntersect(Segment a, Segment b) {
  const KSVector2 first = a.to - a.from;
  const KSVector2 second = b.to - b.from;
  const FP turn = Cross(first, second);
  if (turn == 0) return std::nullopt;
  // Shares of the way along each segment. For (0, 0) to (4, 0) and (1, -1) to (1, 1) they are 2 /
  // 8 and 4 / 8, which gives (1, 0).
  const FP alongA = Cross(b.from - a.from, second) / turn;
  const FP alongB = Cross(b.from - a.from, first) / turn;
  if (alongA < 0 || alongA > 1 || alongB < 0 || alongB > 1) return std::nullopt;
  return a.from + alongA * first;
}

std::vector<KSVector2> LineTools::LineSegmentVerticesIntersect(Segment segment, const Vertices& outline) {
  std::vector<KSVector2> points;
  for (const Segment& side : Boundary(outline)) {
    if (const auto point = LineIntersect(segment, side)) points.push_back(*point);
  }
  // A segment through a corner meets two sides there. Sorting puts the near-equal results next to
  // each other, as std::unique needs.
  std::ranges::stable_sort(points, {},
                           [&](KSVector2 point) { return KSVector2::Distance(point, segment.from); });
  const auto same = [](KSVector2 a, KSVector2 b) { return KSVector2::Distance(a, b) <= kRounding; };
  points.erase(std::unique(points.begin(), points.end(), same), points.end());
  return points;
}

std::vector<KSVector2> LineTools::LineSegmentAABBIntersect(Segment segment, const AABB& box) {
  return LineSegmentVerticesIntersect(segment, box.Vertices());
}

std::vector<Segment> LineTools::Boundary(const Vertices& outline) {
  std::vector<Segment> sides;
  const auto add = [&](Vertices loop, bool isHole) {
    if (loop.IsCounterClockWise() == isHole) std::ranges::reverse(loop);
    for (int i = 0; i < loop.Count(); ++i) sides.push_back({loop[i], loop.NextVertex(i)});
  };
  add(outline, false);
  for (const Vertices& hole : outline.Holes) add(hole, true);
  return sides;
}

std::vector<Vertices> LineTools::JoinBoundary(std::vector<Segment> segments) {
  // A segment without length has no heading, and would close a loop by itself.
  std::erase_if(segments, [](Segment segment) { return segment.from == segment.to; });
  std::vector<Vertices> outlines;
  std::vector<Vertices> holes;
  while (!segments.empty()) {
    Vertices loop = TakeLoop(segments);
    if (loop.Count() >= 3) (loop.IsCounterClockWise() ? outlines : holes).push_back(std::move(loop));
  }
  // A hole belongs to the smallest outline around it.
  std::ranges::stable_sort(outlines, {}, &Vertices::GetArea);
  for (const Vertices& hole : holes) {
    const auto owner = std::ranges::find_if(outlines, [&](const Vertices& outline) {
      // The areas rise, so the first match is the smallest. The middle of a side is tested because
      // a corner of the hole may touch the outline.
      return outline.GetArea() > hole.GetArea() &&
             outline.PointInPolygon(MathUtils::Midpoint(hole[0], hole[1])) >= 0;
    });
    if (owner != outlines.end()) owner->Holes.push_back(hole);
  }
  return outlines;
}

Vertices SimplifyTools::CollinearSimplify(const Vertices& outline, FP tolerance) {
  Vertices kept = outline;
  // Runs backwards so that an erase does not shift the points still to be tested. It stops at two
  // points, and callers drop such loops and holes.
  for (int i = kept.Count() - 1; i >= 0 && kept.Count() >= 3; --i) {
    const Segment chord{kept.PreviousVertex(i), kept.NextVertex(i)};
    if (LineTools::DistanceBetweenPointAndLineSegment(kept[i], chord) <= tolerance + kRounding) {
      kept.erase(kept.begin() + i);
    }
  }
  return WithSimplifiedHoles(kept, outline, CollinearSimplify, tolerance);
}

Vertices SimplifyTools::DouglasPeuckerSimplify(const Vertices& outline, FP tolerance) {
  Vertices kept;
  if (!outline.empty()) KeepFarthest(outline, 0, outline.Count(), tolerance, kept);
  return WithSimplifiedHoles(kept, outline, DouglasPeuckerSimplify, tolerance);
}

Vertices SimplifyTools::ReduceByDistance(const Vertices& outline, FP distance) {
  Vertices kept;
  for (const KSVector2 point : outline) {
    if (kept.empty() || KSVector2::Distance(kept.back(), point) > distance) kept.push_back(point);
  }
  return WithSimplifiedHoles(kept, outline, ReduceByDistance, distance);
}

}  // namespace lumen::Keelson::Physics2D
