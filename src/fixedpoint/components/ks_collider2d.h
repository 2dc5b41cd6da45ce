#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "fixedpoint/components/physics_manager.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

class KSMaterial;
class KSRigidBody2D;
class KSTransform2D;
namespace Physics2D {
class Body;
class Fixture;
class Shape;
class World;
}  // namespace Physics2D

// The shape of an object in the 2D world. The object also needs a KSTransform2D; without a KSRigidBody2D it
// stands still. Every rebuild gives the collider a new body if its object is active, whether or not the
// component is enabled, and forgets what was written directly on the old body or fixture.
class KSCollider2D : public Component, public ICollider {
 public:
  // A trigger reports contacts and pushes nothing.
  bool isTrigger = false;
  // By default the one on the same object.
  Ref<KSMaterial> ksMaterial;
  // The shape's offset from the object, before scaling.
  KSVector2 center;
  // Taken once from the object's local scale, unless the scene gives another.
  KSVector lossyScale = KSVector::one;

  // Those made last, or null. Do not keep them across a rebuild.
  Physics2D::Body* body = nullptr;
  Physics2D::Fixture* fixture = nullptr;

  ~KSCollider2D() override;

  // Made now if there is none, a world exists and the object is active; otherwise it may be null.
  IBody2D* Body();
  IBody* SimulatedBody() override { return Body(); }
  void CheckPhysics();
  bool IsBodyInitialized() const { return _body != nullptr; }
  bool HasBodyIn(const Physics2D::World& world) const;

  // The pattern of every body's shape. Null for a polygon without points.
  Physics2D::Shape* Shape();
  KSVector2 Center() const { return center; }
  void SetCenter(KSVector2 value) { center = value; }
  KSVector2 ScaledCenter();
  void SetTrigger(bool value);

  KSRigidBody2D* attachedRigidbody();
  // Throws when the object has none.
  KSTransform2D& ksTransform();

  // For the world manager: makes a new body, at the origin.
  void Initialize(std::shared_ptr<Physics2D::World> world, FP damping, FP angularDamping);

 protected:
  KSCollider2D();
  void OnCreate() override { TakeScale(); }

  virtual std::unique_ptr<Physics2D::Shape> CreateShape() = 0;
  KSVector2 Scaled(KSVector2 vector);
  // The present body's own copy of the shape, or null.
  const Physics2D::Shape* BodyShape() const;
  // Applies a change to that copy and to the pattern, so that it outlasts the next rebuild.
  void Reshape(const std::function<void(Physics2D::Shape&)>& change);

 private:
  void TakeScale();
  void CreateBody();
  void ApplyMaterial();
  void ApplyRigidBody(KSRigidBody2D& rigidBody);

  std::unique_ptr<Physics2D::Shape> shape_;
  std::shared_ptr<Physics2D::World> world_;
  // `body`, once it is complete.
  Physics2D::Body* _body = nullptr;
  Ref<KSRigidBody2D> ksRigidBody_;
  Ref<KSTransform2D> ksTransform_;
  bool scaleTaken_ = false;
};

// A rectangle, scaled with its object.
class KSBoxCollider2D : public KSCollider2D {
 public:
  KSVector2 size() const;
  void SetSize(KSVector2 value);

 protected:
  std::unique_ptr<Physics2D::Shape> CreateShape() override;

 private:
  std::vector<KSVector2> Corners();

  KSVector2 _size = KSVector2::one;
};

// A disc. Its radius is never scaled.
class KSCircleCollider2D : public KSCollider2D {
 public:
  FP density = 1;

  FP radius() const;
  void SetRadius(FP value);

 protected:
  std::unique_ptr<Physics2D::Shape> CreateShape() override;

 private:
  FP _radius = FP::Half;
};

// A convex polygon, scaled with its object.
class KSPolygonCollider2D : public KSCollider2D {
 public:
  // An outline in floats. When given, it replaces the points each time the component is enabled.
  std::optional<std::vector<Vector2>> enginePolygonCollider;

  // Without a body these are the points before scaling; with one they are its shape's, as they stand.
  std::vector<KSVector2> points() const;
  void SetPoints(std::vector<KSVector2> value);

 protected:
  void OnEnable() override;
  std::unique_ptr<Physics2D::Shape> CreateShape() override;

 private:
  void TakeOutline();

  std::vector<KSVector2> _points;
};

}  // namespace lumen::Keelson
