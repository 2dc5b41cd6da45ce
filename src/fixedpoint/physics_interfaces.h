#pragma once

#include <string>
#include <vector>

#include "fixedpoint/math/fp.h"
#include "fixedpoint/math/ks_vector2.h"

// What the components and the lockstep code see of a physics engine, 2D or 3D.
namespace lumen::Keelson {

// A simulated body.
class IBody {
 public:
  virtual ~IBody() = default;

  // The body's pose as text, for the world checksum.
  virtual std::string Checkum() const = 0;
  // A disabled body still moves, but collides with nothing.
  virtual bool KSDisabled() const = 0;
  virtual void SetKSDisabled(bool value) = 0;
  virtual bool KSIsStatic() const = 0;
  virtual void SetKSIsStatic(bool value) = 0;
  virtual void KSUpdate() = 0;
};

// A body of the 2D engine. Angles are in radians.
class IBody2D : public IBody {
 public:
  virtual KSVector2 KSPosition() const = 0;
  virtual void SetKSPosition(KSVector2 value) = 0;
  virtual FP KSOrientation() const = 0;
  virtual void SetKSOrientation(FP value) = 0;
  virtual bool KSAffectedByGravity() const = 0;
  virtual void SetKSAffectedByGravity(bool value) = 0;
  virtual bool KSIsKinematic() const = 0;
  virtual void SetKSIsKinematic(bool value) = 0;
  virtual KSVector2 KSLinearVelocity() const = 0;
  virtual void SetKSLinearVelocity(KSVector2 value) = 0;
  virtual FP KSAngularVelocity() const = 0;
  virtual void SetKSAngularVelocity(FP value) = 0;
  virtual FP KSLinearDamping() const = 0;
  virtual void SetKSLinearDamping(FP value) = 0;
  virtual FP KSAngularDamping() const = 0;
  virtual void SetKSAngularDamping(FP value) = 0;
  // Without a position these act at the body's origin, which need not be its centre of mass.
  virtual void KSApplyForce(KSVector2 force) = 0;
  virtual void KSApplyForce(KSVector2 force, KSVector2 position) = 0;
  virtual void KSApplyImpulse(KSVector2 force) = 0;
  virtual void KSApplyImpulse(KSVector2 force, KSVector2 position) = 0;
  // Not supported: throws std::logic_error.
  virtual void KSApplyTorque(KSVector2 force) = 0;
};

// A simulated world.
class IWorld {
 public:
  virtual ~IWorld() = default;
  virtual std::vector<IBody*> Bodies() const = 0;
};

// A rule that ties a body to something else after a step.
class IBodyConstraint {
 public:
  virtual ~IBodyConstraint() = default;
  virtual void PostStep() = 0;
};

// The one question that an engine asks its physics manager, which derives from this.
class ICollisionFilter {
 public:
  virtual ~ICollisionFilter() = default;
  virtual bool IsCollisionEnabled(IBody* body1, IBody* body2) = 0;
};

}  // namespace lumen::Keelson
