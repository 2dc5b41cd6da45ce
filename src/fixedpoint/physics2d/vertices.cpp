/*
 * Measures, tests and moves outlines in fixed point. Sides are walked from each point to the next,
 * wrapping at the end, so the first point must not be repeated as the last. The sign of the area
 * gives the winding, on which the convexity and polygon checks rest. Holes take part only when
 * points are moved; areas, boxes and tests look at the outer points alone.
 */
#include "fixedpoint/physics2d/vertices.h"

#include <algorithm>

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {
namespace {

using namespace MathUtils;

bool LiesOnSegment(KSVector2 point, KSVector2 a, KSVector2 b) {
  // Zero area puts the point on the line through a and b, and the box keeps it between them.
  return Area(a, b, point) == 0 &&
         AABB::Combine(AABB::Around(a), AABB::Around(b)).Contains(AABB::Around(point));
}

bool Straddles(KSVector2 a, KSVector2 b, KSVector2 c, KSVector2 d) {
  // Multiplying signs instead of areas cannot overflow. A point exactly on the line gives 0, so
  // touching is left to LiesOnSegment.
  return FP::Sign(Area(a, b, c)) * FP::Sign(Area(a, b, d)) < 0;
}

bool SegmentsMeet(KSVector2 a, KSVector2 b, KSVector2 c, KSVector2 d) {
  return (Straddles(a, b, c, d) && Straddles(c, d, a, b)) || LiesOnSegment(c, a, b) ||
         LiesOnSegment(d, a, b) || LiesOnSegment(a, c, d) || LiesOnSegment(b, c, d);
}

template <typename Mapping>
void MapPoints(Vertices& outline, const Mapping& map) {
  for (KSVector2& point : outline) point = map(point);
  for (Vertices& hole : outline.Holes) MapPoints(hole, map);
}

}  // namespace

FP Vertices::GetSignedArea() const {
  if (Count() < 3) return 0;
  FP doubled;
  // The unit square from (0, 0) counter-clockwise adds 0, 1, 1 and 0, which halves to 1; reversed,
  // it gives -1.
  for (int i = 0; i < Count(); ++i) doubled += Cross(at(i), NextVertex(i));
  return doubled / 2;
}

FP Vertices::GetArea() const { return FP::Abs(GetSignedArea()); }

KSVector2 Vertices::GetCentroid() const {
  KSVector2 sum, weighted;
  FP doubledArea;
  for (int i = 0; i < Count(); ++i) {
    // Working from the first point keeps the products small for outlines far from the origin.
    const KSVector2 a = at(i) - front(), b = NextVertex(i) - front();
    sum += at(i);
    weighted += Cross(a, b) * (a + b);
    doubledArea += Cross(a, b);
  }
  if (doubledArea == 0) return sum / KSVector2(Count());
  // The winding's sign cancels out. For (0, 0), (3, 0), (0, 3), weighted is (27, 27) and
  // doubledArea 9, which gives (1, 1).
  return front() + weighted / KSVector2(doubledArea * 3);
}

AABB Vertices::GetAABB() const {
  if (empty()) return {};
  AABB box = AABB::Around(front());
  for (KSVector2 point : *this) box = AABB::Combine(box, AABB::Around(point));
  return box;
}

Vertices::Interval Vertices::ProjectToAxis(KSVector2 axis) const {
  if (empty()) return {};
  // Starts inside out, so that the first point sets both ends.
  Interval covered{FP::MaxValue, FP::MinValue};
  for (KSVector2 point : *this) {
    covered = {std::min(covered.min, Dot(axis, point)), std::max(covered.max, Dot(axis, point))};
  }
  return covered;
}

bool Vertices::IsCounterClockWise() const { return GetSignedArea() > 0; }

void Vertices::ForceCounterClockWise() {
  if (Count() >= 3 && !IsCounterClockWise()) std::reverse(begin(), end());
}

bool Vertices::IsConvex() const {
  const int winding = FP::Sign(GetSignedArea());
  if (winding == 0) return false;
  for (int i = 0; i < Count(); ++i) {
    for (int j = 0; j < Count(); ++j) {
      // Tests every point against every side, since checking only the turn at each corner would
      // accept a five-pointed star. Points in line with a side are allowed.
      if (FP::Sign(Area(at(i), NextVertex(i), at(j))) == -winding) return false;
    }
  }
  return true;
}

bool Vertices::IsSimple() const {
  if (Count() < 3) return false;
  for (int i = 0; i < Count(); ++i) {
    for (int j = i + 2; j < Count(); ++j) {
      // Starting at i + 2 skips the next side, and the NextIndex test skips the last side against
      // the first, which also share a corner.
      if (NextIndex(j) != i && SegmentsMeet(at(i), NextVertex(i), at(j), NextVertex(j))) return false;
    }
  }
  return true;
}

PolygonError Vertices::CheckPolygon() const {
  // The first failing test decides the answer, so a clockwise outline that is sound otherwise
  // reports only its winding, which ForceCounterClockWise can mend.
  if (Count() < 3 || Count() > Settings::MaxPolygonVertices) return PolygonError::InvalidAmountOfVertices;
  for (int i = 0; i < Count(); ++i) {
    if (KSVector2::DistanceSquared(at(i), NextVertex(i)) <= Settings::EpsilonSqr)
      return PolygonError::SideTooSmall;
  }
  if (!IsSimple()) return PolygonError::NotSimple;
  if (GetArea() <= Settings::Epsilon) return PolygonError::AreaTooSmall;
  if (!IsConvex()) return PolygonError::NotConvex;
  return IsCounterClockWise() ? PolygonError::NoError : PolygonError::NotCounterClockWise;
}

int Vertices::PointInPolygon(KSVector2 point) const {
  int windings = 0;
  for (int i = 0; i < Count(); ++i) {
    const KSVector2 a = at(i), b = NextVertex(i);
    if (LiesOnSegment(point, a, b)) return 0;
    // Each side includes its lower end but not its upper one, so a corner level with the point is
    // not counted twice, and level sides count for nothing.
    if (a.y <= point.y && b.y > point.y && Area(a, b, point) > 0) ++windings;
    if (a.y > point.y && b.y <= point.y && Area(a, b, point) < 0) --windings;
  }
  return windings != 0 ? 1 : -1;
}

bool Vertices::PointInPolygonAngle(KSVector2 point) const {
  FP angle;
  for (int i = 0; i < Count(); ++i) {
    const KSVector2 a = at(i) - point, b = NextVertex(i) - point;
    angle += FP::Atan2(Cross(a, b), Dot(a, b));
  }
  // The sum is near a full turn inside and near zero outside, so half a turn leaves wide room for
  // rounding.
  return FP::Abs(angle) >= FP::Pi;
}

void Vertices::Translate(KSVector2 offset) {
  MapPoints(*this, [offset](KSVector2 point) { return point + offset; });
}

void Vertices::Scale(KSVector2 factors) {
  // A negative factor on just one axis also reverses the winding.
  MapPoints(*this, [factors](KSVector2 point) { return KSVector2::Multiply(point, factors); });
}

void Vertices::Rotate(FP angle) { Transform({KSVector2::zero, angle}); }

void Vertices::Transform(const Physics2D::Transform& xf) {
  MapPoints(*this, [&xf](KSVector2 point) { return Mul(xf, point); });
}

std::string Vertices::ToString() const {
  std::string text;
  for (KSVector2 point : *this) {
    if (!text.empty()) text += ' ';
    text += point.ToString();
  }
  return text;
}

}  // namespace lumen::Keelson::Physics2D
