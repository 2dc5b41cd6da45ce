#pragma once

#include <array>

#include "fixedpoint/math/ks_vector.h"
#include "platform/core/ref.h"

namespace lumen {
class SceneObject;
}

namespace lumen::Keelson {

class KSCollider;
class KSRigidBody;
class KSTransform;

struct KSContactPoint {
  KSVector point;
  KSVector normal;
};

// A 3D contact, as one of its two sides hears of it. The references name the other side. Both sides get the
// same point, normal and velocity; at a contact's end those are still the ones last reported.
struct KSCollision {
  std::array<KSContactPoint, 1> contacts;
  KSVector relativeVelocity;
  Ref<SceneObject> gameObject;
  Ref<KSCollider> collider;
  Ref<KSRigidBody> rigidbody;
  Ref<KSTransform> transform;
};

// For components, beside a 3D collider, that want to hear of its contacts. The calls come inside the step.
class IContact3D {
 public:
  virtual ~IContact3D() = default;

  virtual void OnSyncedCollisionEnter(const KSCollision&) {}
  virtual void OnSyncedCollisionStay(const KSCollision&) {}
  virtual void OnSyncedCollisionExit(const KSCollision&) {}
  virtual void OnSyncedTriggerEnter(const KSCollision&) {}
  virtual void OnSyncedTriggerStay(const KSCollision&) {}
  virtual void OnSyncedTriggerExit(const KSCollision&) {}
};

struct KSRay {
  KSVector origin;
  KSVector direction;
};

struct KSRaycastHit {
  Ref<KSRigidBody> rigidbody;
  Ref<KSCollider> collider;
  Ref<KSTransform> transform;
  KSVector point;
  KSVector normal;
  FP distance;
};

}  // namespace lumen::Keelson
