/*
 * Fills in what one side of a contact is told: the other object once, on the first call, and the
 * contact's figures on each call that brings a contact.
 */
#include "fixedpoint/components/ks_collision2d.h"

#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/settings.h"

namespace lumen::Keelson {

void KSCollision2D::Update(SceneObject& otherObject, const Physics2D::Contact* contact) {
  // Set once, so a KSCollision2D serves one other object; a different otherObject later changes
  // none of the references.
  if (!gameObject) {
    gameObject = otherObject;
    // Looking up components is for the main thread alone.
    if (!Physics2D::Settings::multyThread) {
      collider = otherObject.Get<KSCollider2D>();
      rigidbody = otherObject.Get<KSRigidBody2D>();
      transform = otherObject.Get<KSTransform2D>();
    }
  }
  if (contact == nullptr) return;
  const Physics2D::WorldManifold manifold = contact->GetWorldManifold();
  contacts[0] = {.point = manifold.Points[0], .normal = manifold.Normal};
  relativeVelocity = contact->CalculateRelativeVelocity();
}

}  // namespace lumen::Keelson
