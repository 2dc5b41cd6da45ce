/*
 * Keeps the rigid-body settings of an object and passes them, along with pushes and velocities, to
 * the body of the collider beside it. The settings are written both to a kept field and to a body
 * that already exists, and are read from the body first. Forces and velocities have no field to
 * wait in, so they go through Body, which may make the body on the spot. Position and rotation are
 * left to the KSTransform.
 */
#include "fixedpoint/physics3d/components/ks_rigid_body.h"

#include "fixedpoint/physics3d/components/ks_collider.h"
#include "fixedpoint/physics3d/components/ks_transform.h"

namespace lumen::Keelson {

using Physics3D::RigidBody;

KSCollider* KSRigidBody::ksCollider() const { return object().Get<KSCollider>(); }

KSTransform& KSRigidBody::ksTransform() const { return *Ref(object().Get<KSTransform>()); }

RigidBody* KSRigidBody::Body() const { return ksCollider() ? ksCollider()->Body() : nullptr; }

RigidBody* KSRigidBody::ExistingBody() const { return ksCollider() ? ksCollider()->ExistingBody() : nullptr; }

// Works on the body it is handed and must not call Body(): the collider does not hold the new one
// yet, so that would return the old body or start making another.
void KSRigidBody::Configure(RigidBody& body) {
  body.affectedByGravity = _useGravity;
  body.SetIsKinematic(_isKinematic);
  body.SetFreezeConstraints(_constraints);
  if (_isKinematic) return;
  // A kept mass of 0 or less becomes 1 before it reaches a body. A kinematic body has already
  // returned above, so its kept mass stays as it was.
  if (_mass <= 0) _mass = 1;
  body.SetMass(_mass);
}

// Resizing the collider changes the body's mass but not _mass, so the two can differ; the next
// body made starts from _mass again.
FP KSRigidBody::mass() const { return ExistingBody() ? ExistingBody()->Mass() : _mass; }

void KSRigidBody::SetMass(FP value) {
  if (RigidBody* body = ExistingBody()) body->SetMass(value);
  _mass = value;
}

bool KSRigidBody::useGravity() const {
  return ExistingBody() ? ExistingBody()->affectedByGravity : _useGravity;
}

void KSRigidBody::SetUseGravity(bool value) {
  _useGravity = value;
  if (RigidBody* body = ExistingBody()) body->affectedByGravity = value;
}

bool KSRigidBody::isKinematic() const { return ExistingBody() ? ExistingBody()->isKinematic : _isKinematic; }

void KSRigidBody::SetIsKinematic(bool value) {
  _isKinematic = value;
  if (RigidBody* body = ExistingBody()) body->SetIsKinematic(value);
}

KSRigidBodyConstraints KSRigidBody::constraints() const {
  return ExistingBody() ? ExistingBody()->_freezeConstraints : _constraints;
}

void KSRigidBody::SetConstraints(KSRigidBodyConstraints value) {
  _constraints = value;
  if (RigidBody* body = ExistingBody()) body->SetFreezeConstraints(value);
}

void KSRigidBody::AddForce(const KSVector& force, ForceMode mode) {
  RigidBody* body = Body();
  // Each mode is tested by itself, so a mode other than these two leaves the body alone.
  if (body && mode == ForceMode::Impulse) body->ApplyImpulse(force);
  if (body && mode == ForceMode::Force) body->AddForce(force);
}

void KSRigidBody::AddForce(const KSVector& force, const KSVector& position, ForceMode mode) {
  RigidBody* body = Body();
  if (body && mode == ForceMode::Impulse) body->ApplyImpulse(force, position);
  if (body && mode == ForceMode::Force) body->AddForce(force, position);
}

void KSRigidBody::AddTorque(const KSVector& torque) {
  if (RigidBody* body = Body()) body->AddTorque(torque);
}

KSVector KSRigidBody::position() const { return ksTransform().position(); }

void KSRigidBody::MovePosition(const KSVector& value) { ksTransform().SetPosition(value); }

KSQuaternion KSRigidBody::rotation() const { return ksTransform().rotation(); }

void KSRigidBody::MoveRotation(const KSQuaternion& value) { ksTransform().SetRotation(value); }

void KSRigidBody::LookAt(const KSVector& target) {
  // Unlike MoveRotation, which stores the rotation even when there is no body, this then does
  // nothing.
  if (Body()) ksTransform().LookAt(target);
}

KSVector KSRigidBody::velocity() const { return Body() ? Body()->linearVelocity : KSVector::zero; }

void KSRigidBody::SetVelocity(const KSVector& value) {
  if (RigidBody* body = Body()) body->linearVelocity = value;
}

KSVector KSRigidBody::angularVelocity() const { return Body() ? Body()->angularVelocity : KSVector::zero; }

void KSRigidBody::SetAngularVelocity(const KSVector& value) {
  if (RigidBody* body = Body()) body->angularVelocity = value;
}

}  // namespace lumen::Keelson
