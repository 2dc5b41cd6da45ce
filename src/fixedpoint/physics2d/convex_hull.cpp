#include "fixedpoint/physics2d/convex_hull.h"

#include <algorithm>
#include <deque>

namespace lumen::Keelson::Physics2D {
namespace {

using namespace MathUtils;

int LowestRightmost(const Vertices& points) {
  int best = 0;
  for (int i = 1; i < points.Count(); ++i) {
    if (points[i].x > points[best].x || (points[i].x == points[best].x && points[i].y < points[best].y))
      best = i;
  }
  return best;
}

// The point that has every other one on its left, seen from `from`; the farthest of several in a line.
int NextOnHull(const Vertices& points, int from) {
  int best = 0;
  for (int i = 1; i < points.Count(); ++i) {
    const KSVector2 toBest = points[best] - points[from], toOther = points[i] - points[from];
    const FP turn = Cross(toBest, toOther);
    if (best == from || turn < 0 || (turn == 0 && toOther.LengthSquared() > toBest.LengthSquared())) best = i;
  }
  return best;
}

// Adds the left-turning chain through the points, but for its last point, which starts the next chain.
template <typename Iterator>
void AppendChain(Vertices& hull, Iterator first, Iterator last) {
  const int start = hull.Count();
  for (; first != last; ++first) {
    while (hull.Count() >= start + 2 && Area(hull[hull.Count() - 2], hull.back(), *first) <= 0)
      hull.pop_back();
    hull.push_back(*first);
  }
  hull.pop_back();
}

}  // namespace

Vertices GiftWrap::GetConvexHull(const Vertices& vertices) {
  if (vertices.Count() <= 3) return vertices;
  const int start = LowestRightmost(vertices);
  Vertices hull;
  int current = start;
  // Rounding among nearly collinear points can lead past the start, so the walk is bounded.
  do {
    hull.push_back(vertices[current]);
    current = NextOnHull(vertices, current);
  } while (vertices[current] != vertices[start] && hull.Count() < vertices.Count());
  return hull;
}

bool ChainHull::PointComparer(KSVector2 a, KSVector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

Vertices ChainHull::GetConvexHull(const Vertices& vertices) {
  if (vertices.Count() <= 3) return vertices;
  std::vector<KSVector2> sorted = vertices;
  std::sort(sorted.begin(), sorted.end(), PointComparer);
  if (sorted.front() == sorted.back()) return {sorted.front()};
  Vertices hull;
  AppendChain(hull, sorted.begin(), sorted.end());
  AppendChain(hull, sorted.rbegin(), sorted.rend());
  return hull;
}

Vertices Melkman::GetConvexHull(const Vertices& vertices) {
  if (vertices.Count() <= 3) return vertices;
  int third = 2;
  while (third < vertices.Count() && Area(vertices[0], vertices[third - 1], vertices[third]) == 0) ++third;
  if (third == vertices.Count()) return {vertices.front(), vertices.back()};

  const int winding = FP::Sign(Area(vertices[0], vertices[third - 1], vertices[third]));
  const auto side = [winding](KSVector2 a, KSVector2 b, KSVector2 point) {
    return FP::Sign(Area(a, b, point)) * winding;
  };

  // The point that joined the hull last stands at both ends.
  std::deque<KSVector2> hull{vertices[third], vertices[0], vertices[third - 1], vertices[third]};
  for (int i = third + 1; i < vertices.Count(); ++i) {
    const KSVector2 point = vertices[i];
    const auto frontSide = [&] { return side(hull[0], hull[1], point); };
    const auto backSide = [&] { return side(hull[hull.size() - 2], hull.back(), point); };
    if (frontSide() >= 0 && backSide() >= 0) continue;
    while (hull.size() > 2 && backSide() <= 0) hull.pop_back();
    hull.push_back(point);
    while (hull.size() > 2 && frontSide() <= 0) hull.pop_front();
    hull.push_front(point);
  }
  return std::vector<KSVector2>(hull.begin() + 1, hull.end());
}

}  // namespace lumen::Keelson::Physics2D
