/*
 * Owns the 2D physics world and links its bodies to scene objects. Init makes a new world,
 * subscribes to its events, then gives every collider found in the scene a body and a starting
 * pose. AddBody records each body's owner and contact listener in gameObjectMap_, which the event
 * handlers, layer checks and queries use to get from a body to its object. UpdateStep advances the
 * world, and contacts that begin or end during it reach the listeners through CollisionDetected.
 * Init must come before anything that uses `world`.
 */
#include "fixedpoint/components/physics2d_world_manager.h"

#include <algorithm>

#include "fixedpoint/components/constraint_hierarchy2d.h"
#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/components/layer_collision_matrix.h"
#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/lockstep/checksum_extractor.h"
#include "fixedpoint/lockstep/world_clone2d.h"
#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/world.h"
#include "fixedpoint/physics3d/components/physics_world_manager.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace lumen::Keelson {
namespace {

using Physics2D::Contact;
using Physics2D::ContactManager;
using Physics2D::Settings;

KSVector2 ShapeCentre(KSCollider2D& collider) {
  // Puts back the offset that position() takes off.
  return collider.ksTransform().position() + collider.ScaledCenter();
}

bool Joins(const Contact& contact, const IBody* bodyA, const IBody* bodyB) {
  // The destroyed test comes first, so that the fixtures of a dead contact are not read.
  return !contact.IsDestroyed() && contact.FixtureA->Body == bodyA && contact.FixtureB->Body == bodyB;
}

}  // namespace

Physics2DWorldManager::~Physics2DWorldManager() {
  // A newer manager may have registered itself already, and must then stay registered.
  if (ContactManager::physicsManager == this) ContactManager::physicsManager = nullptr;
  if (!world) return;
  // The world is shared and may outlive this manager, while its callbacks hold a bare `this`.
  // Clearing also drops those added through OnRemoveBody.
  world->BodyRemoved.Clear();
  world->ContactManager.BeginContact.Remove(this);
  world->ContactManager.EndContact.Remove(this);
}

void Physics2DWorldManager::Init() {
  const WorldLock lock;
  ChecksumExtractor::Init(shared_from_this());
  Settings::ContinuousPhysics = SpeculativeContacts;
  world = std::make_shared<Physics2D::World>(KSVector2(Gravity.x, Gravity.y));
  gameObjectMap_.clear();
  ListenToWorld();
  instance = shared_from_this();

  const std::vector<KSCollider2D*> colliders = Scene::FindAll<KSCollider2D>();
  // AddRigidBodies sorts its own copy, and all bodies are made in that order before a pose is set.
  // Initialize can make a body too, so calling it first would let the scene's search order decide.
  AddRigidBodies(colliders);
  for (KSCollider2D* collider : colliders) collider->ksTransform().Initialize(/*force=*/true);
}

void Physics2DWorldManager::ListenToWorld() {
  ContactManager::physicsManager = this;
  world->BodyRemoved += [this](IBody* body) {
    if (Owner* owner = FindLivingOwner(body)) owner->object->Destroy();
  };
  world->ContactManager.BeginContact.Add(this, [this](Contact* contact) {
    CollisionDetected(
        *contact, contact->HasSensor() ? &IContact::OnSyncedTriggerEnter : &IContact::OnSyncedCollisionEnter);
    return true;
  });
  // Also for a sensor: a trigger exit would let a ball escape its pocket.
  world->ContactManager.EndContact.Add(
      this, [this](Contact* contact) { CollisionDetected(*contact, &IContact::OnSyncedCollisionExit); });
}

void Physics2DWorldManager::AddRigidBodies(std::vector<KSCollider2D*> colliders) {
  // Colliders that compare equal keep the order they came in.
  std::stable_sort(colliders.begin(), colliders.end(), [](const KSCollider2D* x, const KSCollider2D* y) {
    return EngineUtils::body2DComparer(*x, *y) < 0;
  });
  for (KSCollider2D* collider : colliders) AddBody(*collider);
}

void Physics2DWorldManager::AddBody(ICollider& anyCollider) {
  auto* collider = dynamic_cast<KSCollider2D*>(&anyCollider);
  if (collider == nullptr) return Log::Error("You have a 3D object but your Physics 3D is disabled.");
  const WorldLock lock;
  // TieToParent may have added this collider already, ahead of its turn in the sorted list.
  if (collider->HasBodyIn(*world)) return;

  const KSRigidBody2D* rigidBody = collider->attachedRigidbody();
  collider->Initialize(world, rigidBody ? rigidBody->damping : 0, rigidBody ? rigidBody->angularDamping : 0);

  Owner& owner = gameObjectMap_[collider->body];
  owner.object = collider->object();
  owner.listener = collider->object().Get<IContact>();
  // The listener is a bare interface pointer. This reference to the same component shows whether
  // it still exists, and is tested before each call.
  owner.listenerComponent = dynamic_cast<Component*>(owner.listener);

  TieToParent(*collider);
  world->ProcessAddedBodies();
}

void Physics2DWorldManager::TieToParent(KSCollider2D& collider) {
  const SceneObject* parentObject = collider.object().Parent();
  KSCollider2D* parent = parentObject ? parentObject->GetInParents<KSCollider2D>() : nullptr;
  if (parent == nullptr) return;
  // The parent's body must exist before it is dereferenced below. The call climbs in turn to the
  // parent's own parent.
  AddBody(*parent);
  // The offset runs from the parent's centre to the child's: centres (1, 1) and (3, 2) give (2,
  // 1).
  collider.body->bodyConstraints.push_back(std::make_shared<ConstraintHierarchy2D>(
      *parent->body, *collider.body, ShapeCentre(collider) - ShapeCentre(*parent)));
}

void Physics2DWorldManager::UpdateStep() {
  if (Settings::multyThread) return SteppingThread::Start();
  const WorldLock lock;
  // A contact callback may rebuild the world, which would drop this manager in the middle of its step.
  const auto self = shared_from_this();
  // Each pass advances a full LockedTimeStep, so a MaxSubSteps of 4 moves the world by four of
  // them.
  const int steps = Settings::EnableSubStepping ? Settings::MaxSubSteps : 1;
  for (int i = 0; i < steps; ++i) Step();
}

void Physics2DWorldManager::Step() { world->Step(LockedTimeStep); }

IWorld* Physics2DWorldManager::GetWorld() { return world.get(); }

std::unique_ptr<IWorldClone> Physics2DWorldManager::GetWorldClone() {
  return std::make_unique<WorldClone2D>();
}

SceneObject* Physics2DWorldManager::GetGameObject(IBody* body) {
  // Throws for a body that AddBody never registered, and gives null once the object is gone.
  return gameObjectMap_.at(body).object.get();
}

bool Physics2DWorldManager::IsCollisionEnabled(IBody* body1, IBody* body2) {
  const Owner* owner1 = FindLivingOwner(body1);
  const Owner* owner2 = FindLivingOwner(body2);
  // A body without a living owner collides with everything, which lets the sensor of an overlap
  // query meet all layers.
  return !owner1 || !owner2 || LayerCollisionMatrix::CollisionEnabled(*owner1->object, *owner2->object);
}

void Physics2DWorldManager::RemoveBody(IBody* body) {
  const WorldLock lock;
  world->RemoveBody(&dynamic_cast<Physics2D::Body&>(*body));
  world->ProcessRemovedBodies();
}

void Physics2DWorldManager::OnRemoveBody(std::function<void(IBody*)> callback) {
  const WorldLock lock;
  // Bound to the present world: after another Init the callback has to be added again.
  world->BodyRemoved += std::move(callback);
}

std::optional<BodyHit> Physics2DWorldManager::Raycast(const KSVector& origin, const KSVector& direction,
                                                      const RaycastCallback& callback) {
  return PhysicsWorldManager::Raycast2(origin, direction, callback);
}

std::optional<KSRaycastHit> Physics2DWorldManager::Raycast(const KSRay& ray, FP maxDistance,
                                                           const RaycastCallback& callback) {
  return PhysicsWorldManager::Raycast22(ray, maxDistance, callback);
}

void Physics2DWorldManager::SetWorld(Physics2D::World& other) {
  const WorldLock lock;
  // The world object itself is kept, and with it the shared pointers that colliders were given.
  world->Update(other);
}

std::string Physics2DWorldManager::GetChecksum() const {
  const WorldLock lock;
  return ChecksumExtractor::GetEncodedChecksum();
}

Physics2DWorldManager::Owner* Physics2DWorldManager::FindLivingOwner(const IBody* body) {
  const auto found = gameObjectMap_.find(body);
  return found != gameObjectMap_.end() && found->second.object ? &found->second : nullptr;
}

void Physics2DWorldManager::CollisionDetected(Contact& contact, ContactCall call) {
  // Both bodies are noted up front, because the first listener's call may change the contact.
  const IBody* body1 = contact.FixtureA->Body;
  const IBody* body2 = contact.FixtureB->Body;
  Owner* owner1 = FindLivingOwner(body1);
  Owner* owner2 = FindLivingOwner(body2);
  if (!owner1 || !owner2) return;
  // An ending contact is not passed on to the records.
  const Contact* beginning = call == &IContact::OnSyncedCollisionExit ? nullptr : &contact;

  if (owner1->listenerComponent) {
    KSCollision2D& record = owner1->collisionInfo[body2];
    record.Update(*owner2->object, beginning);
    (owner1->listener->*call)(record);
  }
  if (owner2->listenerComponent) {
    KSCollision2D& record = owner2->collisionInfo[body1];
    // The first side may have ended the contact, by changing its body's type; then its record has to serve.
    if (beginning && !Joins(contact, body1, body2)) {
      // Only the first listener's call can have broken the contact, so its record was filled just
      // above. For bodies A and B, A's record about B supplies the contacts and velocity for B's
      // record about A.
      record.contacts = owner1->collisionInfo[body2].contacts;
      record.relativeVelocity = owner1->collisionInfo[body2].relativeVelocity;
      beginning = nullptr;
    }
    record.Update(*owner1->object, beginning);
    (owner2->listener->*call)(record);
  }
}

}  // namespace lumen::Keelson
