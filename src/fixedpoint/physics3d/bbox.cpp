/*
 * Builds, merges, turns and tests axis-aligned boxes. A point is handled as a box without size, so
 * adding and containing points go through the same merge and comparison as boxes do. Segments and
 * rays share one test that narrows a stretch of the line axis by axis and differs only in how far
 * the line may run.
 */
#include "fixedpoint/physics3d/bbox.h"

#include <algorithm>

namespace lumen::Keelson::Physics3D {
namespace {

bool AllAtMost(const KSVector& a, const KSVector& b) { return a.x <= b.x && a.y <= b.y && a.z <= b.z; }

// Narrows the stretch of a line to where it lies between two planes.
bool Intersect1D(FP start, FP dir, FP min, FP max, FP& enter, FP& exit) {
  if (dir * dir < KSMath::Epsilon * KSMath::Epsilon) return start >= min && start <= max;
  // For a negative `dir` the line meets the upper plane first, hence the sorting: from 5 with
  // `dir` -2, planes 1 and 3 are met at 2 and 1, so near is 1 and far is 2.
  const auto [near, far] = std::minmax({(min - start) / dir, (max - start) / dir});
  if (near > exit || far < enter) return false;
  enter = std::max(enter, near);
  exit = std::min(exit, far);
  return true;
}

bool LineIntersect(const BBox& box, const KSVector& origin, const KSVector& direction, FP exit) {
  FP enter;
  return Intersect1D(origin.x, direction.x, box.min.x, box.max.x, enter, exit) &&
         Intersect1D(origin.y, direction.y, box.min.y, box.max.y, enter, exit) &&
         Intersect1D(origin.z, direction.z, box.min.z, box.max.z, enter, exit);
}

}  // namespace

BBox BBox::CreateFromPoints(std::span<const KSVector> points) {
  // The first point replaces both corners of the empty box; with no points the result stays empty.
  BBox box = SmallBox;
  for (const KSVector& point : points) box.AddPoint(point);
  return box;
}

BBox BBox::CreateFromCenter(const KSVector& center, const KSVector& size) {
  return BBox{center, center}.Grown(size * FP::Half);
}

BBox BBox::CreateMerged(const BBox& original, const BBox& additional) {
  return {KSVector::Min(original.min, additional.min), KSVector::Max(original.max, additional.max)};
}

BBox::ContainmentType BBox::Contains(const KSVector& point) const { return Contains(BBox{point, point}); }

BBox::ContainmentType BBox::Contains(const BBox& box) const {
  // A gap on one axis is enough to part the boxes. On x, 0..2 and 2..3 share a face and so count
  // as Intersects.
  if (!AllAtMost(box.min, max) || !AllAtMost(min, box.max)) return ContainmentType::Disjoint;
  return AllAtMost(min, box.min) && AllAtMost(box.max, max) ? ContainmentType::Contains
                                                            : ContainmentType::Intersects;
}

bool BBox::SegmentIntersect(const KSVector& origin, const KSVector& direction) const {
  // `direction` is the whole segment, not a unit vector: 1 is its far end.
  return LineIntersect(*this, origin, direction, 1);
}

bool BBox::RayIntersect(const KSVector& origin, const KSVector& direction) const {
  return LineIntersect(*this, origin, direction, FP::MaxValue);
}

FP BBox::Perimeter() const {
  const KSVector side = size();
  return FP(2) * (side.x * side.y + side.x * side.z + side.z * side.y);
}

std::array<KSVector, 8> BBox::GetCorners() const {
  return {KSVector(min.x, max.y, max.z), max,
          {max.x, min.y, max.z},         {min.x, min.y, max.z},
          {min.x, max.y, min.z},         {max.x, max.y, min.z},
          {max.x, min.y, min.z},         min};
}

void BBox::AddPoint(const KSVector& point) { *this = CreateMerged(*this, {point, point}); }

void BBox::Transform(const KSMatrix& orientation) {
  // The centre turns as a point, but the half extents need the matrix's absolute values, or terms
  // of opposite sign would cancel and the box would come out too small.
  const KSVector middle = KSVector::Transform(center(), orientation);
  *this = BBox{middle, middle}.Grown(KSVector::Transform(extents(), KSMath::Absolute(orientation)));
}

void BBox::InverseTransform(const KSVector& position, const KSMatrix& orientation) {
  *this = Moved(-position);
  // The transpose of a rotation is its inverse. The move must come first, because the turn is
  // about the origin.
  Transform(KSMatrix::Transpose(orientation));
}

}  // namespace lumen::Keelson::Physics3D
