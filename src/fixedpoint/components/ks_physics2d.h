#pragma once

#include <optional>
#include <vector>

#include "fixedpoint/math/ks_vector2.h"
#include "platform/core/ref.h"

namespace lumen::Keelson {

class KSCollider2D;
class KSRigidBody2D;
class KSTransform2D;

// A collider that a cast met, with the components beside it.
struct KSRaycastHit2D {
  explicit KSRaycastHit2D(KSCollider2D& hit);

  Ref<KSCollider2D> collider;
  Ref<KSRigidBody2D> rigidbody;
  Ref<KSTransform2D> transform;
};

// Which colliders of the current 2D world a shape touches. The single forms answer any one of them, not the
// nearest. Angles are degrees, clockwise. A query raises no contact event, but it does run the world's pair
// search: during a shot, both players must make the same ones.
namespace KSPhysics2D {

enum class KSCapsuleDirection2D { VERTICAL, HORIZONTAL };

inline constexpr FP POINT_RADIUS = 0.001f;

KSCollider2D* OverlapCircle(KSVector2 point, FP radius);
std::vector<KSCollider2D*> OverlapCircleAll(KSVector2 point, FP radius);
inline KSCollider2D* OverlapPoint(KSVector2 point) { return OverlapCircle(point, POINT_RADIUS); }
inline std::vector<KSCollider2D*> OverlapPointAll(KSVector2 point) {
  return OverlapCircleAll(point, POINT_RADIUS);
}

// The upright rectangle between two opposite corners.
KSCollider2D* OverlapArea(KSVector2 pointA, KSVector2 pointB);
std::vector<KSCollider2D*> OverlapAreaAll(KSVector2 pointA, KSVector2 pointB);

KSCollider2D* OverlapBox(KSVector2 point, KSVector2 size, FP angle);
std::vector<KSCollider2D*> OverlapBoxAll(KSVector2 point, KSVector2 size, FP angle);

// The capsule must be longer than it is wide.
KSCollider2D* OverlapCapsule(KSVector2 point, KSVector2 size, KSCapsuleDirection2D direction, FP angle);
std::vector<KSCollider2D*> OverlapCapsuleAll(KSVector2 point, KSVector2 size, KSCapsuleDirection2D direction,
                                             FP angle);

// What a circle sweeps over a positive distance. No point of contact is computed: it is always zero.
std::optional<KSRaycastHit2D> CircleCast(KSVector2 origin, FP radius, KSVector2 direction, FP distance,
                                         KSVector2& contactPoint);
std::vector<KSRaycastHit2D> CircleCastAll(KSVector2 origin, FP radius, KSVector2 direction, FP distance);

}  // namespace KSPhysics2D
}  // namespace lumen::Keelson
