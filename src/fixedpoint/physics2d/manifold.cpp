/*
 * Turns a manifold kept in the shapes' own frames into a world normal and contact points, treating
 * two circles and a reference face on A or B as separate cases.
 */
#include "fixedpoint/physics2d/manifold.h"

#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson::Physics2D {
namespace {

using namespace MathUtils;

WorldManifold BetweenCircles(KSVector2 centerA, FP radiusA, KSVector2 centerB, FP radiusB) {
  WorldManifold world;
  const bool apart = KSVector2::DistanceSquared(centerA, centerB) > Settings::EpsilonSqr;
  // Centres that coincide give no direction to normalize, so a fixed one stands in.
  world.Normal = apart ? (centerB - centerA).normalized() : KSVector2::right;
  world.Points[0] = Midpoint(centerA + radiusA * world.Normal, centerB - radiusB * world.Normal);
  return world;
}

// The normal leads away from the reference face.
WorldManifold OnFace(const Manifold& manifold, const Transform& faceXf, FP faceRadius,
                     const Transform& otherXf, FP otherRadius) {
  WorldManifold world;
  world.Normal = Mul(faceXf.q, manifold.LocalNormal);
  const KSVector2 planePoint = Mul(faceXf, manifold.LocalPoint);
  for (int i = 0; i < manifold.PointCount; ++i) {
    const KSVector2 clip = Mul(otherXf, manifold.Points[i].LocalPoint);
    // Moves the clip point along the normal onto the skin of the face. With both radii 0.1 and a
    // clip point 0.3 off the plane, the surfaces lie at 0.1 and 0.2, and the contact point at
    // 0.15.
    const KSVector2 onFace = clip + (faceRadius - Dot(clip - planePoint, world.Normal)) * world.Normal;
    world.Points[i] = Midpoint(onFace, clip - otherRadius * world.Normal);
  }
  return world;
}

}  // namespace

WorldManifold WorldManifold::Initialize(const Manifold& manifold, const Transform& xfA, FP radiusA,
                                        const Transform& xfB, FP radiusB) {
  if (manifold.PointCount == 0) return {};
  if (manifold.Type == ManifoldType::Circles) {
    return BetweenCircles(Mul(xfA, manifold.LocalPoint), radiusA, Mul(xfB, manifold.Points[0].LocalPoint),
                          radiusB);
  }
  if (manifold.Type == ManifoldType::FaceA) return OnFace(manifold, xfA, radiusA, xfB, radiusB);
  WorldManifold world = OnFace(manifold, xfB, radiusB, xfA, radiusA);
  // OnFace needs B's outward normal to place the points, so the normal is turned only afterwards.
  world.Normal = -world.Normal;
  return world;
}

}  // namespace lumen::Keelson::Physics2D
