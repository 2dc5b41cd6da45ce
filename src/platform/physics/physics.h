#pragma once

#include <optional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/collider.h"

namespace lumen {

// What a cast met. A default one has met nothing.
struct CastHit {
  Ref<SceneObject> object;
  Ref<Collider> collider;
  Vector3 point;   // On the collider's surface.
  Vector3 normal;  // Of that surface, of length 1.
  float distance = 0;
  Vector2 textureCoordinate;
};

// Questions about the float colliders as they stand right now. Triggers are always included. Directions need
// not have length 1.
class Physics {
 public:
  // The first thing that a moving sphere touches. A collider that it overlaps from the start is met at
  // distance 0 if the sphere moves further into it, and passed over otherwise; so is one that holds its
  // centre.
  static std::optional<CastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                           LayerMask mask = kAllLayers);
  static std::optional<CastHit> RayCast(Vector3 origin, Vector3 direction, float maxDistance,
                                        LayerMask mask = kAllLayers);
  // One hit for each collider on the way, the nearest first.
  static std::vector<CastHit> RayCastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                         LayerMask mask = kAllLayers);
  // In scene order.
  static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, LayerMask mask = kAllLayers);
};

}  // namespace lumen
