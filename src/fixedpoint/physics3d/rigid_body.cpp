/*
 * Keeps one body's state consistent and carries it through a step. Setters of pose, shape or mass
 * end in Update, which rebuilds the box and the inverses that follow from them. In a step
 * IntegrateForces turns the gathered force and torque into velocity, Push adds the solver's
 * impulses, and IntegratePose then moves the body. SweptExpandBoundingBox may follow, and PostStep
 * comes last to put frozen coordinates back.
 */
#include "fixedpoint/physics3d/rigid_body.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace lumen::Keelson::Physics3D {
namespace {

// Products wrap, and shifts keep the sign.
std::int32_t Hash(std::int32_t a) {
  const auto times = [](std::int32_t x, std::uint32_t y) { return static_cast<std::int32_t>(x * y); };
  a = times(a ^ 61 ^ (a >> 16), 9);
  a = times(a ^ (a >> 4), 0x27d4eb2d);
  return a ^ (a >> 15);
}

KSQuaternion TurnOfOneStep(const KSVector& angularVelocity, FP timestep) {
  const FP speed = angularVelocity.magnitude();
  const FP halfAngle = speed * timestep * FP::Half;
  // Sin(halfAngle) / speed would divide by zero for a body at rest, so slow turns use the first
  // two terms of its series. At speed 0 that leaves a factor of timestep / 2, a zero axis and a
  // cosine of 1: no turn.
  const FP factor = speed >= FP::EN3
                        ? FP::Sin(halfAngle) / speed
                        : timestep * FP::Half - timestep * timestep * timestep * speed * speed / 48;
  const KSVector axis = angularVelocity * factor;
  return {axis.x, axis.y, axis.z, FP::Cos(halfAngle)};
}

KSMatrix NormalizedMatrix(KSQuaternion rotation) {
  rotation.Normalize();
  return KSMatrix::CreateFromQuaternion(rotation);
}

}  // namespace

// hashCode is computed from instance, so instance must stay declared before it. The first body
// after the counter restarts gets number 1.
RigidBody::RigidBody(std::shared_ptr<const Shape> shape, const BodyMaterial& material)
    : BodyState{std::move(shape), material}, instance(++instanceCount), hashCode(Hash(instance)) {
  SetMassProperties();
}

void RigidBody::SetPosition(const KSVector& value) {
  position = value;
  Update();
}

void RigidBody::SetOrientation(const KSMatrix& value) {
  orientation = value;
  Update();
}

void RigidBody::Update() {
  // With zero inertia SpinFrom yields zero, so neither torque nor impulse can turn a particle.
  if (isParticle) inertia = invInertia = invInertiaWorld = KSMatrix::Zero;
  invOrientation = isParticle ? KSMatrix::Identity : KSMatrix::Transpose(orientation);
  boundingBox = shape->GetBoundingBox(isParticle ? KSMatrix::Identity : orientation).Moved(position);
  // Takes a world vector into the body's axes, applies the inverse inertia there and turns the
  // result back, so it must be redone whenever the orientation changes.
  if (!isStatic) invInertiaWorld = invOrientation * invInertia * orientation;
}

void RigidBody::SetShape(std::shared_ptr<const Shape> value) {
  shape = std::move(value);
  Update();
}

void RigidBody::Resize(std::shared_ptr<const Shape> value) {
  SetShape(std::move(value));
  if (useShapeMassProperties) SetMassProperties();
}

void RigidBody::SetMass(FP value) {
  if (value <= 0) throw std::invalid_argument("Mass can't be less or equal zero.");
  const MassProperties own = shape->CalculateMassInertia();
  // Inertia grows in proportion to mass: a 1 x 2 x 3 box has its own mass of 6, so setting 12
  // doubles its inertia. useShapeMassProperties stays as it is, so a later Resize can replace this
  // mass.
  inertia = KSMatrix::Multiply(own.inertia, value / own.mass);
  invInertia = KSMatrix::Inverse(inertia);
  inverseMass = FP::One / value;
  Update();
}

void RigidBody::SetMassProperties() {
  const MassProperties own = shape->CalculateMassInertia();
  SetMassProperties(own.inertia, own.mass, false);
  // Has to follow the call, which clears the flag.
  useShapeMassProperties = true;
}

void RigidBody::SetMassProperties(const KSMatrix& givenInertia, FP mass, bool setAsInverseValues) {
  inertia = givenInertia;
  invInertia = KSMatrix::Inverse(givenInertia);
  // For inverse values the given matrix is already the inverse, and `mass` is one over the mass,
  // 0.5 for a mass of 2. The swap puts both matrices in their places.
  if (setAsInverseValues) std::swap(inertia, invInertia);
  inverseMass = setAsInverseValues ? mass : FP::One / mass;
  useShapeMassProperties = false;
  Update();
}

void RigidBody::SetIsActive(bool value) {
  if (value == isActive) return;
  isActive = value;
  inactiveTime = value ? FP::Zero : FP::PositiveInfinity;
  if (!value) linearVelocity = angularVelocity = KSVector::zero;
}

void RigidBody::SetIsStatic(bool value) {
  if (value && !isStatic) linearVelocity = angularVelocity = KSVector::zero;
  isStatic = value;
}

void RigidBody::SetIsKinematic(bool value) {
  isKinematic = value;
  if (!value) return;
  affectedByGravity = false;
  SetIsStatic(true);
}

void RigidBody::SetFreezeConstraints(KSRigidBodyConstraints value) {
  // Setting the same flags again keeps the pose held earlier; to hold a new one, the flags must
  // change in between.
  if (value == _freezeConstraints) return;
  _freezeConstraints = value;
  _freezePosition = position;
  _freezeRotationQuat = KSQuaternion::CreateFromMatrix(orientation);
}

void RigidBody::ApplyImpulse(const KSVector& impulse, const KSVector& relativePosition) {
  if (isStatic) throw std::logic_error("Can't apply an impulse to a static body.");
  Push(impulse, relativePosition % impulse);
}

void RigidBody::AddForce(const KSVector& added, const KSVector& worldPoint) {
  force += added;
  torque += (worldPoint - position) % added;
}

void RigidBody::Push(const KSVector& linearImpulse, const KSVector& angularImpulse) {
  if (isStatic) return;
  linearVelocity += linearImpulse * inverseMass;
  angularVelocity += SpinFrom(angularImpulse);
}

void RigidBody::IntegrateForces(FP timestep, const KSVector& gravity) {
  if (isActive && !isStatic) {
    linearVelocity += force * (inverseMass * timestep);
    angularVelocity += SpinFrom(torque * timestep);
    if (affectedByGravity) linearVelocity += gravity * timestep;
  }
  // Cleared for sleeping and static bodies too, or forces added meanwhile would act all at once
  // later.
  force = torque = KSVector::zero;
}

void RigidBody::IntegratePose(FP timestep) {
  position += linearVelocity * timestep;
  if (!isParticle) {
    orientation = NormalizedMatrix(TurnOfOneStep(angularVelocity, timestep) *
                                   KSQuaternion::CreateFromMatrix(orientation));
  }
  // Rebuilds the box from the new pose, so a sweep has to be added after this.
  Update();
}

void RigidBody::SweptExpandBoundingBox(FP timestep) {
  sweptDirection = linearVelocity * timestep;
  boundingBox = boundingBox.Swept(sweptDirection);
}

void RigidBody::PostStep() {
  using enum KSRigidBodyConstraints;
  const auto frozen = [&](KSRigidBodyConstraints flags) {
    return (static_cast<int>(_freezeConstraints) & static_cast<int>(flags)) != 0;
  };
  const KSVector unfrozen = position;
  if (frozen(FreezePositionX)) position.x = _freezePosition.x;
  if (frozen(FreezePositionY)) position.y = _freezePosition.y;
  if (frozen(FreezePositionZ)) position.z = _freezePosition.z;
  // Shifts the box instead of rebuilding it, which keeps a sweep: x put back from 5.5 to 5 moves
  // it by -0.5.
  boundingBox = boundingBox.Moved(position - unfrozen);
  if (!frozen(FreezeRotation)) return;

  KSQuaternion rotation = KSQuaternion::CreateFromMatrix(orientation);
  if (frozen(FreezeRotationX)) rotation.x = _freezeRotationQuat.x;
  if (frozen(FreezeRotationY)) rotation.y = _freezeRotationQuat.y;
  if (frozen(FreezeRotationZ)) rotation.z = _freezeRotationQuat.z;
  SetOrientation(NormalizedMatrix(rotation));
}

bool BodyPair::operator<(const BodyPair& other) const {
  const auto key = [](const BodyPair& pair) {
    // Added in 64 bits and cut to 32, so the sum wraps instead of overflowing. Different pairs can
    // share a sum, so the two numbers follow, the smaller first to make the order of the bodies
    // irrelevant.
    const auto hash = static_cast<std::int32_t>(std::int64_t{pair.body1->hashCode} + pair.body2->hashCode);
    const auto [older, newer] = std::minmax(pair.body1->instance, pair.body2->instance);
    return std::tuple(hash, older, newer);
  };
  return key(*this) < key(other);
}

}  // namespace lumen::Keelson::Physics3D
