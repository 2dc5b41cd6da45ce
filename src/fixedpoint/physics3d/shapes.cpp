/*
 * Works out the support points, bounding boxes and mass properties of the shapes. ConvexShape
 * derives its box from SupportMapping alone, so a new convex shape needs no box code of its own.
 * ConvexHull::Build thins a point cloud by sampling directions.
 */
#include "fixedpoint/physics3d/shapes.h"

#include <algorithm>
#include <set>

namespace lumen::Keelson::Physics3D {

MassProperties MassProperties::OfBox(const KSVector& size) {
  const FP mass = size.x * size.y * size.z;
  const KSVector square = KSVector::Scale(size, size);
  // A size of 1 x 2 x 3 has mass 6 and squares 1, 4 and 9, so the diagonal is 13, 10 and 5 times 6
  // / 12: 6.5, 5 and 2.5.
  return {mass,
          Diagonal(KSVector(square.y + square.z, square.x + square.z, square.x + square.y) * mass / 12)};
}

BBox ConvexShape::GetBoundingBox(const KSMatrix& orientation) const {
  BBox box = BBox::SmallBox;
  for (const KSVector& side :
       {KSVector::right, KSVector::left, KSVector::up, KSVector::down, KSVector::forward, KSVector::back}) {
    // SupportMapping works in the body's frame, so the side is turned into that frame and the
    // point found is turned back.
    box.AddPoint(
        KSVector::Transform(SupportMapping(KSVector::TransposedTransform(side, orientation)), orientation));
  }
  return box;
}

KSVector BoxShape::SupportMapping(const KSVector& direction) const {
  return KSVector::Scale(halfSize, {FP::Sign(direction.x), FP::Sign(direction.y), FP::Sign(direction.z)});
}

BBox BoxShape::GetBoundingBox(const KSMatrix& orientation) const {
  return BBox().Grown(KSVector::Transform(halfSize, KSMath::Absolute(orientation)));
}

MassProperties SphereShape::CalculateMassInertia() const {
  const FP mass = FP(4) * FP::Pi * radius * radius * radius / 3;
  return {mass, Diagonal(KSVector(FP(2) * mass * radius * radius / 5))};
}

KSVector CapsuleShape::SupportMapping(const KSVector& direction) const {
  return Unit(direction) * radius + KSVector(0, FP::Half * length * FP::Sign(direction.y), 0);
}

MassProperties CapsuleShape::CalculateMassInertia() const {
  const MassProperties caps = SphereShape(radius).CalculateMassInertia();
  const FP cylinder = FP::Pi * radius * radius * length;
  const FP across = cylinder * radius * radius / 4 + (cylinder / 12 + caps.mass / 4) * length * length;
  return {cylinder + caps.mass, caps.inertia + Diagonal({across, cylinder * radius * radius / 2, across})};
}

std::vector<int> ConvexHull::Build(std::span<const KSVector> pointCloud, int factor) {
  std::set<int> indices;
  for (int ring = 0; ring < factor; ++ring) {
    // Runs from pole to pole with both included, so factor must be at least 2. For 3 it takes 0,
    // Pi / 2 and Pi.
    const FP theta = FP::Pi * ring / (factor - 1);
    for (int i = 0; i < factor; ++i) {
      const FP phi = FP::PiTimes2 * i / factor - FP::Pi;
      const KSVector direction(FP::Sin(theta) * FP::Cos(phi), FP::Cos(theta), FP::Sin(theta) * FP::Sin(phi));
      const auto reach = [&](const KSVector& point) { return point * direction; };
      // The cloud must not be empty. On a tie the first point wins, and the set drops points that
      // several directions find.
      indices.insert(static_cast<int>(std::ranges::max_element(pointCloud, {}, reach) - pointCloud.begin()));
    }
  }
  return {indices.begin(), indices.end()};
}

}  // namespace lumen::Keelson::Physics3D
