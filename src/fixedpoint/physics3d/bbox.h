#pragma once

#include <array>
#include <span>
#include <string>

#include "fixedpoint/physics3d/vectors.h"

namespace lumen::Keelson::Physics3D {

// An axis-aligned box; empty when `min` is above `max` on some axis.
struct BBox {
  enum class ContainmentType { Disjoint, Contains, Intersects };

  // The box that holds everything, and the empty one that any merge replaces.
  static const BBox LargeBox, SmallBox;

  static BBox CreateFromPoints(std::span<const KSVector> points);
  static BBox CreateFromCenter(const KSVector& center, const KSVector& size);
  static BBox CreateMerged(const BBox& original, const BBox& additional);

  // Touching counts.
  ContainmentType Contains(const KSVector& point) const;
  ContainmentType Contains(const BBox& box) const;
  bool Meets(const BBox& box) const { return Contains(box) != ContainmentType::Disjoint; }
  bool SegmentIntersect(const KSVector& origin, const KSVector& direction) const;
  bool RayIntersect(const KSVector& origin, const KSVector& direction) const;

  KSVector center() const { return (min + max) * FP::Half; }
  KSVector size() const { return max - min; }
  KSVector extents() const { return size() * FP::Half; }
  // The surface area.
  FP Perimeter() const;
  std::array<KSVector, 8> GetCorners() const;
  std::string ToString() const { return min.ToString() + "|" + max.ToString(); }

  BBox Grown(const KSVector& margin) const { return {min - margin, max + margin}; }
  BBox Moved(const KSVector& offset) const { return {min + offset, max + offset}; }
  // Longer on the side towards which the motion goes.
  BBox Swept(const KSVector& motion) const { return CreateMerged(*this, Moved(motion)); }

  void AddPoint(const KSVector& point);
  // Boxes the box again after turning it about the origin, and after bringing it into a body's frame.
  void Transform(const KSMatrix& orientation);
  void InverseTransform(const KSVector& position, const KSMatrix& orientation);

  bool operator==(const BBox&) const = default;

  KSVector min;
  KSVector max;
};

inline constexpr BBox BBox::LargeBox{KSVector::MinValue, KSVector::MaxValue};
inline constexpr BBox BBox::SmallBox{KSVector::MaxValue, KSVector::MinValue};

}  // namespace lumen::Keelson::Physics3D
