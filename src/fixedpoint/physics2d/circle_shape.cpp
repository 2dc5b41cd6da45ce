/*
 * Answers point, ray, bounds, mass and buoyancy queries for a circle that may sit off the body's
 * origin. The queries first carry the centre into world space, and _2radius serves throughout as
 * the squared radius.
 */
#include "fixedpoint/physics2d/circle_shape.h"

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {

using namespace MathUtils;

CircleShape::CircleShape(FP radius, FP density) : Shape(ShapeType::Circle, radius, density) {
  SetRadius(radius);
}

void CircleShape::SetPosition(KSVector2 value) {
  _position = value;
  // The inertia depends on the offset from the origin, so it has to follow the move.
  ComputeProperties();
}

std::unique_ptr<Shape> CircleShape::Clone() const { return std::make_unique<CircleShape>(*this); }

bool CircleShape::TestPoint(const Transform& xf, KSVector2 point) const {
  return KSVector2::DistanceSquared(point, Mul(xf, _position)) <= _2radius;
}

std::optional<RayCastOutput> CircleShape::RayCast(const RayCastInput& input, const Transform& xf, int) const {
  // Working along the unit direction keeps fourth powers of lengths, which overflow early, out of the sums.
  const KSVector2 start = input.Point1 - Mul(xf, _position);
  const FP length = KSVector2::Distance(input.Point1, input.Point2);
  if (length == 0) return std::nullopt;
  const KSVector2 direction = (input.Point2 - input.Point1) / KSVector2(length);
  // Distance of the centre from the ray's line. With radius 5, a ray from (-10, 3) to (10, 3) past
  // a centre at the origin misses by 3, so the half chord is 4, travel is 10 - 4 = 6 and the
  // fraction 0.3.
  const FP miss = Cross(direction, start);
  const FP halfChordSquared = _2radius - miss * miss;
  if (halfChordSquared < 0) return std::nullopt;
  const FP travel = -Dot(direction, start) - FP::Sqrt(halfChordSquared);
  // A ray that starts inside the circle has its entry point behind it, so travel is negative and
  // there is no hit.
  if (travel < 0 || travel > input.MaxFraction * length) return std::nullopt;
  return RayCastOutput{travel / length, (start + travel * direction).normalized()};
}

AABB CircleShape::ComputeAABB(const Transform& xf, int) const {
  return AABB::Around(Mul(xf, _position)).Widened(_radius);
}

void CircleShape::ComputeProperties() {
  MassData.Area = Settings::Pi * _2radius;
  MassData.Mass = _density * MassData.Area;
  MassData.Centroid = _position;
  // Taken about the body's origin: the disc's own half r squared plus the squared distance of its
  // centre.
  MassData.Inertia = MassData.Mass * (FP::Half * _2radius + Dot(_position, _position));
}

SubmergedArea CircleShape::ComputeSubmergedArea(KSVector2 normal, FP offset, const Transform& xf) const {
  const KSVector2 center = Mul(xf, _position);
  // How far the centre lies below the surface, negative when above it.
  const FP depth = offset - Dot(normal, center);
  if (depth <= -_radius) return {};
  if (depth >= _radius) return {Settings::Pi * _2radius, center};

  const FP halfChord = FP::Sqrt(std::max(_2radius - depth * depth, FP::Zero));
  const FP area = _2radius * (FP::Asin(depth / _radius) + FP::PiOver2) + depth * halfChord;
  if (area <= 0) return {};
  // Distance from the circle's centre down to the centroid of the wet part. For radius 1 and depth
  // 0 the area is about 1.571 and the sink 2 / 4.712, about 0.424.
  const FP sink = FP(2) * halfChord * halfChord * halfChord / (FP(3) * area);
  return {area, center - sink * normal};
}

bool CircleShape::CompareTo(const Shape& other) const {
  const auto* circle = dynamic_cast<const CircleShape*>(&other);
  return circle && _radius == circle->_radius && _position == circle->_position;
}

}  // namespace lumen::Keelson::Physics2D
