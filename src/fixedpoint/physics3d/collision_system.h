#pragma once

#include <functional>

#include "fixedpoint/physics3d/convex_tests.h"
#include "fixedpoint/physics3d/hash_list.h"
#include "fixedpoint/physics3d/rigid_body.h"

namespace lumen::Keelson::Physics3D {

// One end of a body's box on one axis.
struct SweepPoint {
  RigidBody* Body;
  bool Begin;
  int Axis;

  FP Value() const { return AlongAxis(Begin ? Body->boundingBox.min : Body->boundingBox.max, Axis); }
};

// The pairs of bodies whose boxes overlap, kept up to date by keeping the boxes' ends sorted along each axis.
// Boxes that only touch do not overlap. A copy is a snapshot.
class SweepAndPrune {
 public:
  // With more new bodies than this, sorting from scratch is quicker.
  static constexpr int AddedObjectsBruteForceIsUsed = 250;

  void AddEntity(RigidBody* body);
  void RemoveEntity(const RigidBody* body);
  void Update(bool multithread);

  std::vector<RigidBody*> bodyList;
  HashList<BodyPair> fullOverlaps;
  // Each pair that is tested takes its bodies in the other order than the one before.
  bool swapOrder = false;

 private:
  void Rebuild();

  std::array<std::vector<SweepPoint>, 3> axes_;
  int addCounter_ = 0;
};

// Finds where the bodies of a world touch, and what a ray hits.
class CollisionSystemPersistentSAP {
 public:
  struct Collision {
    BodyPair bodies;
    Touch touch;
  };
  struct BodyRayHit : RayHit {
    RigidBody* body;
  };

  // The workers only find the collisions, each for a pair of its own; they are listed in the pairs' order.
  std::vector<Collision> Detect(bool multithread, const std::function<bool(BodyPair)>& canCollide);

  // The nearest hit that `accepts`, if given, takes.
  std::optional<BodyRayHit> Raycast(const KSVector& origin, const KSVector& direction,
                                    const std::function<bool(const BodyRayHit&)>& accepts = nullptr) const;
  static std::optional<RayHit> Raycast(const RigidBody& body, const KSVector& origin,
                                       const KSVector& direction);

  // Also reports bodies that will meet within the next step.
  bool speculativeContacts = false;
  // Reports the triangle's own normal, so that bodies do not catch on inner edges.
  bool useTerrainNormal = true;
  bool useTriangleMeshNormal = true;
  // When set, it may turn a pair away before the narrow phase.
  std::function<bool(BodyPair)> PassedBroadphase;

  SweepAndPrune broadPhase;

 private:
  std::vector<Collision> DetectRigidRigid(BodyPair pair) const;
  std::optional<Touch> DetectConvex(BodyPair pair, const Convex& first, const Convex& second) const;
};

}  // namespace lumen::Keelson::Physics3D
