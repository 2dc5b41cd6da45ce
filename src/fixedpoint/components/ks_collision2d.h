#pragma once

#include <array>

#include "fixedpoint/math/ks_vector2.h"
#include "platform/core/ref.h"

namespace lumen {
class SceneObject;
}

namespace lumen::Keelson {

class KSCollider2D;
class KSRigidBody2D;
class KSTransform2D;
namespace Physics2D {
class Contact;
}

struct KSContactPoint2D {
  KSVector2 point;
  KSVector2 normal;
};

// A contact, as one of its two sides hears of it. The references name the other side.
//
// The normal and the relative velocity are not mirrored: both sides get them in the engine's order of the
// pair, so the normal may point either way. At the end of a contact they still hold the values of its
// beginning.
struct KSCollision2D {
  std::array<KSContactPoint2D, 1> contacts;
  Ref<SceneObject> gameObject;
  // These three stay empty with `multyThread`.
  Ref<KSCollider2D> collider;
  Ref<KSRigidBody2D> rigidbody;
  Ref<KSTransform2D> transform;
  KSVector2 relativeVelocity;

  void Update(SceneObject& otherObject, const Physics2D::Contact* contact);
};

// For a component, beside a 2D collider, that wants to hear of its contacts. The calls come from inside the
// world's step, and when a body changes type.
//
// The 2D world raises only the two Enter calls and OnSyncedCollisionExit, which also reports leaving a
// trigger.
class IContact {
 public:
  virtual ~IContact() = default;

  virtual void OnSyncedTriggerEnter(const KSCollision2D&) {}
  virtual void OnSyncedTriggerStay(const KSCollision2D&) {}
  virtual void OnSyncedTriggerExit(const KSCollision2D&) {}
  virtual void OnSyncedCollisionEnter(const KSCollision2D&) {}
  virtual void OnSyncedCollisionStay(const KSCollision2D&) {}
  virtual void OnSyncedCollisionExit(const KSCollision2D&) {}
};

}  // namespace lumen::Keelson
