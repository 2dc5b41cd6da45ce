#pragma once

#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

// The shape of an object for casts, triggers and falling bodies. It is centred on its object, follows the
// object's position, rotation and scale at once, and counts only while it is live.
class Collider : public Component {
 public:
  // The point of the shape nearest to `point`; `point` itself when that lies inside.
  virtual Vector3 ClosestPoint(Vector3 point) const = 0;
  // No part of the shape is further than this from the object.
  virtual float Reach() const = 0;
  // Where a point of the surface lies on the object's picture, in 0..1.
  virtual Vector2 TextureCoordinate(Vector3 /*point*/) const { return {}; }

  // A trigger reports overlaps and stops nothing.
  bool isTrigger = false;

 protected:
  float LargestScale() const;
};

// A ball. It is the only shape that a RigidBody bounces with, and the only one that senses triggers.
class SphereCollider : public Collider {
 public:
  Vector3 ClosestPoint(Vector3 point) const override;
  float Reach() const override { return radius * LargestScale(); }

  float radius = 0.5f;

 protected:
  void OnDisable() override { overlapped_.clear(); }

 private:
  friend class PhysicsPass;

  std::vector<Ref<Collider>> overlapped_;
};

// A box, or with no depth a flat picture. Texture coordinates span its x-y face.
class BoxCollider : public Collider {
 public:
  Vector3 ClosestPoint(Vector3 point) const override;
  float Reach() const override { return size.Length() / 2 * LargestScale(); }
  Vector2 TextureCoordinate(Vector3 point) const override;

  Vector3 size = Vector3::kOne;
};

// A convex outline in the object's x-y plane, given a depth.
class PrismCollider : public Collider {
 public:
  Vector3 ClosestPoint(Vector3 point) const override;
  float Reach() const override;

  std::vector<Vector2> outline;  // In either winding.
  float depth = 1;
};

// The thin wall of a cone about the z axis, open at both ends, which steers falling bodies. It is not convex,
// so keep its layer out of casts.
class FunnelCollider : public Collider {
 public:
  Vector3 ClosestPoint(Vector3 point) const override;
  float Reach() const override;

  float mouthRadius = 1;      // At -depth / 2.
  float throatRadius = 0.5f;  // At +depth / 2.
  float depth = 1;
};

// For a component beside a SphereCollider. After each physics step it hears of the colliders that the sphere
// has come to overlap or has left, where one of the two is a trigger, however either of them was moved.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;

  virtual void OnOverlapBegin(Collider& /*other*/) {}
  // Not called for a collider that was switched off or destroyed.
  virtual void OnOverlapEnd(Collider& /*other*/) {}
};

}  // namespace lumen
