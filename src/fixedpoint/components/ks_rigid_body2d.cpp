/*
 * Keeps a rigid body's settings and passes them on to the physics body that the collider beside it
 * owns. Mass, gravity and the kinematic switch are written both to a field and to the body, if one
 * is published, and are read from the body first. Velocities and forces go through GetBody, which
 * has no field to fall back on and throws instead. Position and rotation are left to the
 * KSTransform2D. Access to the body happens under WorldLock.
 */
#include "fixedpoint/components/ks_rigid_body2d.h"

#include <stdexcept>

#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/physics2d/body.h"

namespace lumen::Keelson {

template <class T>
T& KSRigidBody2D::Require(T* found, const char* what) const {
  if (found == nullptr)
    throw std::logic_error("The rigid body of \"" + object().Path() + "\" has no " + what);
  return *found;
}

KSCollider2D* KSRigidBody2D::ksCollider() const {
  // Looked up again for as long as the reference is empty, so a collider added later is still
  // found.
  if (!_ksCollider) _ksCollider = object().Get<KSCollider2D>();
  return _ksCollider.get();
}

KSTransform2D* KSRigidBody2D::ksTransform() const {
  if (!_ksTransform) _ksTransform = object().Get<KSTransform2D>();
  return _ksTransform.get();
}

Physics2D::Body* KSRigidBody2D::PublishedBody() const {
  const KSCollider2D* collider = ksCollider();
  // Reads the collider's `body` field rather than calling Body(), which may make a body.
  return collider && collider->IsBodyInitialized() ? collider->body : nullptr;
}

IBody2D& KSRigidBody2D::GetBody() const { return Require(Require(ksCollider(), "collider").Body(), "body"); }

FP KSRigidBody2D::mass() const {
  const WorldLock lock;
  // The lock spans both lookups, so the test and the read see the same body.
  return PublishedBody() ? PublishedBody()->Mass() : _mass;
}

void KSRigidBody2D::SetMass(FP value) {
  const WorldLock lock;
  // Stored even when a body takes the value too, so that it is there when no body is published.
  _mass = value;
  if (auto* body = PublishedBody()) body->SetMass(value);
}

bool KSRigidBody2D::useGravity() const {
  const WorldLock lock;
  return PublishedBody() ? PublishedBody()->KSAffectedByGravity() : _useGravity;
}

void KSRigidBody2D::SetUseGravity(bool value) {
  const WorldLock lock;
  _useGravity = value;
  if (auto* body = PublishedBody()) body->SetKSAffectedByGravity(value);
}

bool KSRigidBody2D::isKinematic() const {
  const WorldLock lock;
  return PublishedBody() ? PublishedBody()->KSIsKinematic() : _isKinematic;
}

void KSRigidBody2D::SetIsKinematic(bool value) {
  const WorldLock lock;
  _isKinematic = value;
  if (auto* body = PublishedBody()) body->SetKSIsKinematic(value);
}

KSVector2 KSRigidBody2D::position() const { return Require(ksTransform(), "KSTransform2D").position(); }

void KSRigidBody2D::SetPosition(KSVector2 value) {
  Require(ksTransform(), "KSTransform2D").SetPosition(value);
}

FP KSRigidBody2D::rotation() const { return Require(ksTransform(), "KSTransform2D").rotation(); }

void KSRigidBody2D::SetRotation(FP degrees) { Require(ksTransform(), "KSTransform2D").SetRotation(degrees); }

KSVector2 KSRigidBody2D::velocity() const {
  const WorldLock lock;
  return GetBody().KSLinearVelocity();
}

void KSRigidBody2D::SetVelocity(KSVector2 value) {
  const WorldLock lock;
  GetBody().SetKSLinearVelocity(value);
}

FP KSRigidBody2D::angularVelocity() const {
  const WorldLock lock;
  return GetBody().KSAngularVelocity();
}

void KSRigidBody2D::SetAngularVelocity(FP value) {
  const WorldLock lock;
  GetBody().SetKSAngularVelocity(value);
}

void KSRigidBody2D::AddForce(KSVector2 force, ForceMode mode) {
  const WorldLock lock;
  // The body's own position differs from position() by the collider's scaled centre. WorldLock is
  // taken again in the overload, so it has to be re-entrant.
  AddForce(force, GetBody().KSPosition(), mode);
}

void KSRigidBody2D::AddForce(KSVector2 force, KSVector2 position, ForceMode mode) {
  const WorldLock lock;
  IBody2D& body = GetBody();
  // A mode other than these two applies nothing.
  if (mode == ForceMode::Force) body.KSApplyForce(force, position);
  if (mode == ForceMode::Impulse) body.KSApplyImpulse(force, position);
}

void KSRigidBody2D::AddTorque(KSVector2 torque) {
  const WorldLock lock;
  GetBody().KSApplyTorque(torque);
}

void KSRigidBody2D::MoveDirectionPhysical(KSVector2 velocity) {
  const WorldLock lock;
  // Throws when there is no collider or its body is not yet initialized.
  Require(PublishedBody(), "body").SetLinearVelocity(velocity);
}

}  // namespace lumen::Keelson
