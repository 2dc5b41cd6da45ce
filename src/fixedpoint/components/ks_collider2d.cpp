/*
 * Gives a collider its shape, body and fixture in the 2D world. CreateShape makes a pattern from
 * the stored fields when one is first needed; Initialize then makes a body in the given world,
 * attaches the pattern and applies the material and rigid body settings. The pointer _body is set
 * last, so a body counts as present only once it is complete. From then on size, radius and points
 * are read from the body's shape, and changes go to that shape and the pattern alike.
 */
#include "fixedpoint/components/ks_collider2d.h"

#include <stdexcept>
#include <utility>

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/ks_material.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/physics2d/body_factory.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/polygon_tools.h"

namespace lumen::Keelson {

using Physics2D::PolygonShape;

KSCollider2D::KSCollider2D() = default;
KSCollider2D::~KSCollider2D() = default;

IBody2D* KSCollider2D::Body() {
  CheckPhysics();
  return _body;
}

void KSCollider2D::CheckPhysics() {
  if (!_body && PhysicsManager::instance && object().IsActiveInHierarchy())
    PhysicsManager::instance->AddBody(*this);
}

bool KSCollider2D::HasBodyIn(const Physics2D::World& world) const {
  // Comparing addresses is enough: world_ shares ownership of the old world, so a new one cannot
  // take its address while this collider still refers to it.
  return world_.get() == &world && BodyShape();
}

Physics2D::Shape* KSCollider2D::Shape() {
  // A null result is not remembered, so a polygon that gets its points later is tried again.
  if (!shape_) shape_ = CreateShape();
  return shape_.get();
}

KSVector2 KSCollider2D::ScaledCenter() { return Scaled(center); }

KSVector2 KSCollider2D::Scaled(KSVector2 vector) {
  TakeScale();
  return KSVector2::Scale(vector, {lossyScale.x, lossyScale.y});
}

// The manager may build its first world before this component's OnCreate.
void KSCollider2D::TakeScale() {
  // The flag is set even when the scene gave a scale, so this decides once. A given scale of
  // exactly one looks like the default and is replaced by the local scale. Abs turns a mirrored
  // scale of -2 into 2.
  if (std::exchange(scaleTaken_, true) || lossyScale != KSVector::one) return;
  lossyScale = KSVector::Abs(KeelsonExtensions::ToKSVector(transform().LocalScale()));
}

void KSCollider2D::SetTrigger(bool value) {
  const WorldLock lock;
  isTrigger = value;
  if (body) body->SetIsSensor(value);
}

KSRigidBody2D* KSCollider2D::attachedRigidbody() {
  if (!ksRigidBody_) ksRigidBody_ = object().Get<KSRigidBody2D>();
  return ksRigidBody_.get();
}

KSTransform2D& KSCollider2D::ksTransform() {
  if (!ksTransform_) ksTransform_ = object().Get<KSTransform2D>();
  if (!ksTransform_)
    throw std::logic_error("The collider of \"" + object().Path() + "\" needs a KSTransform2D");
  return *ksTransform_;
}

void KSCollider2D::Initialize(std::shared_ptr<Physics2D::World> world, FP damping, FP angularDamping) {
  // Shape also fills shape_, which CreateBody dereferences. Throwing here leaves the previous body
  // and world as they were.
  if (!Shape()) throw std::logic_error("The collider of \"" + object().Path() + "\" has no points");
  // While no body is published the rigid body answers with its stored settings, which the new body is made
  // from.
  _body = nullptr;
  world_ = std::move(world);
  CreateBody();
  body->SetLinearDamping(damping);
  body->SetAngularDamping(angularDamping);
}

void KSCollider2D::CreateBody() {
  body = Physics2D::BodyFactory::CreateBody(*world_);
  fixture = body->CreateFixture(*shape_);
  ApplyMaterial();
  if (KSRigidBody2D* rigidBody = attachedRigidbody()) ApplyRigidBody(*rigidBody);
  body->SetIsSensor(isTrigger);
  body->SetCollidesWith(Physics2D::Category::All);
  _body = body;
}

void KSCollider2D::ApplyMaterial() {
  if (!ksMaterial) ksMaterial = object().Get<KSMaterial>();
  // Without a material the fixture keeps the values it was created with.
  if (!ksMaterial) return;
  fixture->SetFriction(ksMaterial->friction);
  fixture->SetDynamicFriction(ksMaterial->dynamicFriction);
  fixture->SetRestitution(ksMaterial->restitution);
}

void KSCollider2D::ApplyRigidBody(KSRigidBody2D& rigidBody) {
  body->SetKSIsKinematic(rigidBody.isKinematic());
  if (body->IsDynamic()) body->IgnoreGravity = !rigidBody.useGravity();
  // The replacement is written to the rigid body itself before its mass is read below.
  if (rigidBody.mass() <= 0) rigidBody.SetMass(1);
  body->SetFixedRotation(rigidBody.freezeZAxis);
  body->IsBullet = rigidBody.isBullet;
  body->SetMass(rigidBody.mass());
}

const Physics2D::Shape* KSCollider2D::BodyShape() const {
  return _body && !_body->FixtureList.empty() ? _body->FixtureList.front()->Shape.get() : nullptr;
}

void KSCollider2D::Reshape(const std::function<void(Physics2D::Shape&)>& change) {
  const WorldLock lock;
  // Without a body the pattern is discarded, and the next Shape call makes it from the stored
  // fields. With one, shape_ exists too, since Initialize made the body from it.
  if (!BodyShape()) return shape_.reset();
  change(*_body->FixtureList.front()->Shape);
  change(*shape_);
}

KSVector2 KSBoxCollider2D::size() const {
  const auto* polygon = static_cast<const PolygonShape*>(BodyShape());
  // Undoes Corners, taking the first vertex as the negative half extents. Size (3, 1) at scale 2
  // has its first corner at (-3, -1); doubled that is (-6, -2), and divided by (-2, -2) it is (3,
  // 1) again.
  return polygon ? 2 * polygon->Vertices().front() / KSVector2(-lossyScale.x, -lossyScale.y) : _size;
}

void KSBoxCollider2D::SetSize(KSVector2 value) {
  // Stored before Reshape, because Corners reads _size.
  _size = value;
  Reshape([this](Physics2D::Shape& shape) { static_cast<PolygonShape&>(shape).SetVertices(Corners()); });
}

std::unique_ptr<Physics2D::Shape> KSBoxCollider2D::CreateShape() {
  return std::make_unique<PolygonShape>(Corners(), 1);
}

std::vector<KSVector2> KSBoxCollider2D::Corners() {
  const KSVector2 half = Scaled(_size) * FP::Half;
  return Physics2D::PolygonTools::CreateRectangle(half.x, half.y);
}

FP KSCircleCollider2D::radius() const { return BodyShape() ? BodyShape()->Radius() : _radius; }

void KSCircleCollider2D::SetRadius(FP value) {
  _radius = value;
  Reshape([value](Physics2D::Shape& shape) { shape.SetRadius(value); });
}

std::unique_ptr<Physics2D::Shape> KSCircleCollider2D::CreateShape() {
  return std::make_unique<Physics2D::CircleShape>(_radius, density);
}

std::vector<KSVector2> KSPolygonCollider2D::points() const {
  if (const auto* polygon = static_cast<const PolygonShape*>(BodyShape())) return polygon->Vertices();
  return _points;
}

void KSPolygonCollider2D::SetPoints(std::vector<KSVector2> value) {
  // The lambda refers to value, so the move into _points has to wait until Reshape returns.
  Reshape([&value](Physics2D::Shape& shape) { static_cast<PolygonShape&>(shape).SetVertices(value); });
  _points = std::move(value);
}

void KSPolygonCollider2D::OnEnable() { TakeOutline(); }

void KSPolygonCollider2D::TakeOutline() {
  if (!enginePolygonCollider) return;
  // Cleared first, or enabling the component again would append the outline a second time.
  _points.clear();
  for (const Vector2 point : *enginePolygonCollider) _points.emplace_back(point.x, point.y);
}

std::unique_ptr<Physics2D::Shape> KSPolygonCollider2D::CreateShape() {
  // The first world is built before any component is enabled.
  if (_points.empty()) TakeOutline();
  // Shape passes this null on, and Initialize throws on it.
  if (_points.empty()) return nullptr;
  Physics2D::Vertices vertices;
  for (const KSVector2 point : _points) vertices.push_back(Scaled(point));
  return std::make_unique<PolygonShape>(vertices, 1);
}

}  // namespace lumen::Keelson
