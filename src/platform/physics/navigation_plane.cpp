/*
 * Finds the nearest place in a rectangle that no round obstacle covers. It lists a finite set of
 * candidate points, pulls each into the area, and keeps the nearest one that passes the test
 * against all obstacles. Obstacles are collected anew for each search, so switching or moving one
 * takes effect at the next call. The work is done in x and y alone; z is put back at the end.
 */
#include "platform/physics/navigation_plane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/scene.h"

namespace lumen {
namespace {

// Points are placed this far outside an obstacle, so that rounding cannot leave them inside it.
constexpr float kClearance = 1e-3f;

struct Circle {
  // Half the clearance is slack for points placed on the rim itself. For an obstacle of radius 1
  // the rim is at 1.001 and covering stops at 1.0005, so rounding does not rule the rim's own
  // candidates out.
  bool Covers(Vector2 point) const { return Distance(point, center) < radius - kClearance / 2; }

  Vector2 center;
  float radius;  // With the clearance.
};

std::vector<Circle> LiveObstacles() {
  std::vector<Circle> circles;
  for (const NavigationObstacle* obstacle : Scene::FindAll<NavigationObstacle>()) {
    if (obstacle->IsLive()) {
      circles.push_back({obstacle->transform().Position().XY(), obstacle->radius + kClearance});
    }
  }
  return circles;
}

Vector2 ClampInto(const Rect& area, Vector2 point) {
  return {Clamp(point.x, area.x, area.Max().x), Clamp(point.y, area.y, area.Max().y)};
}

Vector2 NearestOnRim(const Circle& circle, Vector2 point) {
  const Vector2 direction = (point - circle.center).Normalized();
  // A point at the very centre is equally far from the whole rim, so +x is picked.
  return circle.center + (direction == Vector2{} ? Vector2{1, 0} : direction) * circle.radius;
}

// Adds the two points where a rim crosses the line through `onLine` along the unit vector `along`.
void AddCrossings(const Circle& circle, Vector2 onLine, Vector2 along, std::vector<Vector2>& points) {
  // The foot of the centre on the line; this holds because `along` has length 1.
  const Vector2 middle = onLine + along * Dot(circle.center - onLine, along);
  const float halfChordSquared = circle.radius * circle.radius - (middle - circle.center).LengthSquared();
  if (halfChordSquared < 0) return;
  points.push_back(middle + along * std::sqrt(halfChordSquared));
  points.push_back(middle - along * std::sqrt(halfChordSquared));
}

void AddCrossings(const Circle& first, const Circle& second, std::vector<Vector2>& points) {
  const float gap = Distance(first.center, second.center);
  // Circles with one centre have no axis to measure along, and the gap is a divisor below.
  if (gap <= kShortestDirection) return;
  const Vector2 axis = (second.center - first.center) / gap;
  // Both crossings lie on a line square to the axis, this far from the first centre. Radii of 5
  // and a gap of 6 give 36 / 12 = 3, which reduces the problem to a line and a circle.
  const float toChord = (gap * gap + first.radius * first.radius - second.radius * second.radius) / (2 * gap);
  AddCrossings(first, first.center + axis * toChord, axis.Perpendicular(), points);
}

// The nearest free point is the point itself, its foot on a border, or a place where two borders meet.
std::vector<Vector2> Candidates(const std::array<Vector3, 4>& corners, const std::vector<Circle>& obstacles,
                                Vector2 point) {
  // The wanted point comes first: if it is free its distance is 0 and nothing later can replace
  // it. When it lies outside the area, the caller's clamp turns it into its foot on the border.
  std::vector<Vector2> points{point};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vector2 corner = corners[i].XY();
    const Vector2 along = (corners[(i + 1) % corners.size()].XY() - corner).Normalized();
    points.push_back(corner);
    // The edge is treated as an endless line here; crossings past a corner are clamped back by the
    // caller.
    for (const Circle& obstacle : obstacles) AddCrossings(obstacle, corner, along, points);
  }
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    points.push_back(NearestOnRim(obstacles[i], point));
    // `j < i` takes each pair of obstacles once.
    for (std::size_t j = 0; j < i; ++j) AddCrossings(obstacles[i], obstacles[j], points);
  }
  return points;
}

}  // namespace

NavigationPlane* NavigationPlane::Find() { return Scene::FindFirst<NavigationPlane>(); }

std::optional<Vector3> NavigationPlane::NearestFreePoint(Vector3 point) const {
  if (!IsInReach(point)) return std::nullopt;
  const std::vector<Circle> obstacles = LiveObstacles();
  const Vector2 wanted = point.XY();

  std::optional<Vector2> nearest;
  for (const Vector2 unclamped : Candidates(Vertices(), obstacles, wanted)) {
    // Clamping comes before the obstacle test because it can move a candidate into an obstacle.
    const Vector2 candidate = ClampInto(area, unclamped);
    // On equal distances the earlier candidate stays.
    if (nearest && Distance(candidate, wanted) >= Distance(*nearest, wanted)) continue;
    if (std::ranges::none_of(obstacles, [&](const Circle& obstacle) { return obstacle.Covers(candidate); })) {
      nearest = candidate;
    }
  }
  if (!nearest) return std::nullopt;
  return Vector3(*nearest, transform().Position().z);
}

std::optional<Vector3> NavigationPlane::PathEnd(Vector3 from, Vector3 to) const {
  // `from` is checked for reach alone and may lie within an obstacle; `to` gets its reach check in
  // the search.
  return IsInReach(from) ? NearestFreePoint(to) : std::nullopt;
}

std::array<Vector3, 4> NavigationPlane::Vertices() const {
  const Vector2 low = area.Min();
  const Vector2 high = area.Max();
  const float z = transform().Position().z;
  // Neighbours in this order share an edge, which the candidate search relies on to walk the
  // border.
  return {{{low.x, low.y, z}, {high.x, low.y, z}, {high.x, high.y, z}, {low.x, high.y, z}}};
}

bool NavigationPlane::IsInReach(Vector3 point) const {
  // A point inside the area clamps to itself and has distance 0. Height plays no part.
  return Distance(point.XY(), ClampInto(area, point.XY())) <= reach;
}

}  // namespace lumen
