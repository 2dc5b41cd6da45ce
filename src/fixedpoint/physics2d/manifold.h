#pragma once

#include <array>
#include <cstdint>

#include "fixedpoint/physics2d/geometry.h"

namespace lumen::Keelson::Physics2D {

enum class ManifoldType { Circles, FaceA, FaceB };
enum class ContactFeatureType : std::uint8_t { Vertex, Face };

// The corner or side of each shape that meet in a contact point.
struct ContactFeature {
  std::uint8_t IndexA = 0;
  std::uint8_t IndexB = 0;
  ContactFeatureType TypeA = ContactFeatureType::Vertex;
  ContactFeatureType TypeB = ContactFeatureType::Vertex;
};

// Recognises a contact point from one step to the next, so that its impulses carry over.
struct ContactID {
  ContactFeature Features;

  ContactID() = default;
  ContactID(int indexA, int indexB, ContactFeatureType typeA, ContactFeatureType typeB)
      : Features{static_cast<std::uint8_t>(indexA), static_cast<std::uint8_t>(indexB), typeA, typeB} {}

  std::uint32_t Key() const {
    return std::uint32_t{Features.IndexA} | std::uint32_t{Features.IndexB} << 8 |
           static_cast<std::uint32_t>(Features.TypeA) << 16 |
           static_cast<std::uint32_t>(Features.TypeB) << 24;
  }

  // The same point as the other shape sees it.
  ContactID Swapped() const { return {Features.IndexB, Features.IndexA, Features.TypeB, Features.TypeA}; }
};

// One touching point. LocalPoint is in B's frame, except for FaceB, where it is in A's.
struct ManifoldPoint {
  ContactID Id;
  KSVector2 LocalPoint;
  FP NormalImpulse;
  FP TangentImpulse;
};

// Where two shapes touch, in their own frames, so that it stays true while the solver moves them. LocalNormal
// and LocalPoint give the reference face; for circles LocalPoint is A's centre and there is no normal.
struct Manifold {
  KSVector2 LocalNormal;
  KSVector2 LocalPoint;
  int PointCount = 0;
  std::array<ManifoldPoint, 2> Points;
  ManifoldType Type = ManifoldType::Circles;
};

// A manifold in world coordinates. The normal points from A to B; each point lies midway between the
// surfaces.
struct WorldManifold {
  KSVector2 Normal;
  std::array<KSVector2, 2> Points;

  // All zero for a manifold without points.
  static WorldManifold Initialize(const Manifold& manifold, const Transform& xfA, FP radiusA,
                                  const Transform& xfB, FP radiusB);
};

}  // namespace lumen::Keelson::Physics2D
