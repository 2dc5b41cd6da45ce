/*
 * Builds outlines as lists of points. The round figures lay theirs down with AppendArc, while the
 * gear places its own on two circles. Where a figure has checks, they run before its points are
 * made, and a failed one throws.
 */
#include "fixedpoint/physics2d/polygon_tools.h"

#include <array>
#include <stdexcept>

namespace lumen::Keelson::Physics2D::PolygonTools {
namespace {

void Require(bool condition, const char* message) {
  if (!condition) throw std::invalid_argument(message);
}

// The angle is the ellipse's parameter and not the direction of the point, unless both radii are
// equal: radii 2 and 1 at 45 degrees give about (1.41, 0.71).
KSVector2 OnEllipse(KSVector2 radii, FP angle) {
  return {radii.x * FP::Cos(angle), radii.y * FP::Sin(angle)};
}

// Adds both ends of the arc and the points between its `edges` chords.
void AppendArc(Vertices& outline, KSVector2 center, KSVector2 radii, FP from, FP turn, int edges) {
  // Adds edges + 1 points and divides by edges, which the callers keep above zero. Multiplying
  // first keeps the rounding of turn / edges from growing with i.
  for (int i = 0; i <= edges; ++i) outline.push_back(center + OnEllipse(radii, from + turn * i / edges));
}

}  // namespace

Vertices CreateRectangle(FP hx, FP hy) { return {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}; }

Vertices CreateRectangle(FP hx, FP hy, KSVector2 center, FP angle) {
  Vertices rectangle = CreateRectangle(hx, hy);
  TransformVertices(rectangle, center, angle);
  return rectangle;
}

void TransformVertices(Vertices& vertices, KSVector2 center, FP angle) {
  const Transform xf(center, angle);
  for (KSVector2& point : vertices) point = MathUtils::Mul(xf, point) - center;
}

Vertices CreateCapsule(FP height, FP endRadius, int edges) {
  return CreateCapsule(height, endRadius, edges, endRadius, edges);
}

Vertices CreateCapsule(FP height, FP topRadius, int topEdges, FP bottomRadius, int bottomEdges) {
  Require(height > 0, "A capsule's height must be above 0");
  Require(topRadius > 0 && bottomRadius > 0, "A capsule's radii must be above 0");
  Require(topEdges > 0 && bottomEdges > 0, "A capsule's ends need at least one edge");
  const FP half = height / 2;
  Require(topRadius < half && bottomRadius < half, "A capsule's radii must be below half its height");

  Vertices capsule(topEdges + bottomEdges + 2);
  AppendArc(capsule, {0, half - topRadius}, KSVector2(topRadius), 0, FP::Pi, topEdges);
  // The bottom arc starts on the left, where the top one ended, and the gaps between the arcs
  // become the straight sides. A height of 4 with radii of 1 puts the arc centres at y = 1 and y =
  // -1.
  AppendArc(capsule, {0, bottomRadius - half}, KSVector2(bottomRadius), FP::Pi, FP::Pi, bottomEdges);
  return capsule;
}

Vertices CreateRoundedRectangle(FP width, FP height, FP xRadius, FP yRadius, int segments) {
  const KSVector2 inner(width / 2 - xRadius, height / 2 - yRadius);
  Require(xRadius > 0 && yRadius > 0 && inner.x > 0 && inner.y > 0,
          "A corner's radii must be above 0 and below half the rectangle");
  Require(segments >= 0, "The number of segments must not be negative");

  const std::array<KSVector2, 4> centers{inner, {-inner.x, inner.y}, -inner, {inner.x, -inner.y}};
  Vertices outline;
  for (int i = 0; i < 4; ++i) {
    // Corner i starts at i quarter turns, matching the order of centers. Two segments make three
    // chords and four points per corner, 16 in all; zero segments leave one chord per corner.
    AppendArc(outline, centers[i], {xRadius, yRadius}, FP::PiOver2 * i, FP::PiOver2, segments + 1);
  }
  return outline;
}

Vertices CreateLine(KSVector2 start, KSVector2 end) { return {start, end}; }

Vertices CreateCircle(FP radius, int numberOfEdges) { return CreateEllipse(radius, radius, numberOfEdges); }

Vertices CreateEllipse(FP xRadius, FP yRadius, int numberOfEdges) {
  Require(xRadius > 0 && yRadius > 0 && numberOfEdges >= 3, "An ellipse needs radii above 0 and three edges");
  Vertices ellipse;
  AppendArc(ellipse, KSVector2::zero, {xRadius, yRadius}, 0, FP::PiTimes2, numberOfEdges);
  // A full turn ends where it began, so the repeated first point is dropped.
  ellipse.pop_back();
  return ellipse;
}

Vertices CreateArc(FP radians, int sides, FP radius) {
  Require(radians > 0 && sides > 0 && radius > 0, "An arc's angle, sides and radius must be above 0");
  Vertices arc;
  AppendArc(arc, KSVector2::zero, KSVector2(radius), 0, radians, sides);
  return arc;
}

Vertices CreateGear(FP radius, int numberOfTeeth, FP tipPercentage, FP toothHeight) {
  Require(radius > 0 && numberOfTeeth >= 2 && toothHeight > 0, "A gear needs a radius and two teeth");
  // A tooth's foot takes half of the pitch and the gap after it the other half.
  const FP pitch = FP::PiTimes2 / numberOfTeeth;
  const FP halfFoot = pitch / 4;
  // Both widths are angles. Nine teeth give a pitch of 40 degrees and a foot from -10 to 10 around
  // the tooth's middle; 50 percent then gives a tip from -5 to 5.
  const FP halfTip = halfFoot * MathUtils::Clamp(tipPercentage, 0, 100) / 100;
  const KSVector2 foot(radius), tip(radius + toothHeight);

  Vertices gear;
  for (int tooth = 0; tooth < numberOfTeeth; ++tooth) {
    const FP middle = pitch * tooth;
    gear.push_back(OnEllipse(foot, middle - halfFoot));
    gear.push_back(OnEllipse(tip, middle - halfTip));
    // A pointed tooth has one tip point, since a second would coincide with it.
    if (halfTip > 0) gear.push_back(OnEllipse(tip, middle + halfTip));
    gear.push_back(OnEllipse(foot, middle + halfFoot));
  }
  return gear;
}

}  // namespace lumen::Keelson::Physics2D::PolygonTools
