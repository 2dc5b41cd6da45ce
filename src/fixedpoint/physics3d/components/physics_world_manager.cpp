/*
 * Owns the 3D world and links its bodies to scene objects. Init builds a new world and fills it
 * from the scene's colliders; AddBody has a collider make its body, records the object in
 * gameObjectMap_ and ties the body to a parent's. During a step the world raises events, which
 * CollisionDetected turns into calls on the components of both objects, using collisionInfo_ to
 * remember what each side was last told. Rays are cast in the world, and their hits are traced
 * back to objects through the same map. Rollbacks go through WorldClone, which wraps a snapshot of
 * the world.
 */
#include "fixedpoint/physics3d/components/physics_world_manager.h"

#include <algorithm>

#include "fixedpoint/components/engine_utils.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/layer_collision_matrix.h"
#include "fixedpoint/lockstep/checksum_extractor.h"
#include "fixedpoint/physics3d/components/ks_collider.h"
#include "fixedpoint/physics3d/components/ks_rigid_body.h"
#include "fixedpoint/physics3d/components/ks_transform.h"
#include "fixedpoint/physics3d/world_snapshot.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace lumen::Keelson {

using namespace Physics3D;

namespace {

// A snapshot for rollbacks. Restoring also shows again the objects whose bodies it enables.
class WorldClone final : public IWorldClone {
 public:
  const std::string& checksum() const override { return checksum_; }

  void Clone(IWorld& world, bool doChecksum) override {
    snapshot_.emplace(dynamic_cast<World&>(world));
    // Without doChecksum the text of an earlier Clone stays in place. The extractor works on the
    // manager that Init registered with it.
    if (doChecksum) checksum_ = ChecksumExtractor::GetEncodedChecksum();
  }

  void Restore(IWorld& anyWorld) override {
    World& world = dynamic_cast<World&>(anyWorld);
    const auto* manager = dynamic_cast<const PhysicsWorldManager*>(world.physicsManager);
    // Needs an earlier Clone: value() throws on an empty snapshot. A body that has no object is
    // restored all the same, with nothing to show.
    for (const RigidBody* enabled : snapshot_.value().Restore(world)) {
      if (SceneObject* object = manager ? manager->FindObject(enabled) : nullptr) object->SetActive(true);
    }
  }

 private:
  std::optional<WorldSnapshot> snapshot_;
  std::string checksum_;
};

}  // namespace

void PhysicsWorldManager::Init() {
  ChecksumExtractor::Init(shared_from_this());
  // Both maps are keyed by the addresses of the old world's bodies. With them empty, AddBody does
  // not recognise a body that a collider still holds from that world and makes a fresh one.
  gameObjectMap_.clear();
  collisionInfo_.clear();
  world = std::make_unique<World>();
  world->CollisionSystem.speculativeContacts = SpeculativeContacts;
  world->physicsManager = this;
  world->gravity = Gravity;
  ListenToWorld();
  instance = shared_from_this();

  std::vector<KSCollider*> colliders = Scene::FindAll<KSCollider>();
  // Bodies should enter the world in an order that does not hang on how the scene lists its
  // colliders. Colliders that compare equal do keep the scene's order.
  std::ranges::stable_sort(
      colliders, [](KSCollider* x, KSCollider* y) { return EngineUtils::bodyComparer(*x, *y) < 0; });
  for (KSCollider* collider : colliders) AddBody(*collider);
}

void PhysicsWorldManager::ListenToWorld() {
  // Binds one listener method to an event and passes the live contact along, so that point, normal
  // and velocity are renewed.
  const auto touching = [this](ContactCall call) {
    return [this, call](const Contact& contact) {
      CollisionDetected({contact.body1, contact.body2}, &contact, call);
    };
  };
  // An ending contact comes with its two bodies only; the null tells CollisionDetected to keep the
  // values last reported.
  const auto parted = [this](ContactCall call) {
    return [this, call](RigidBody* body1, RigidBody* body2) {
      CollisionDetected({body1, body2}, nullptr, call);
    };
  };
  WorldEvents& events = world->events;
  events.BodiesBeginCollide += touching(&IContact3D::OnSyncedCollisionEnter);
  events.BodiesStayCollide += touching(&IContact3D::OnSyncedCollisionStay);
  events.BodiesEndCollide += parted(&IContact3D::OnSyncedCollisionExit);
  events.TriggerBeginCollide += touching(&IContact3D::OnSyncedTriggerEnter);
  events.TriggerStayCollide += touching(&IContact3D::OnSyncedTriggerStay);
  events.TriggerEndCollide += parted(&IContact3D::OnSyncedTriggerExit);
  // Taking a body out of the world destroys its whole object, not just the collider.
  events.RemovedRigidBody += [this](RigidBody* body) {
    if (SceneObject* object = FindObject(body)) object->Destroy();
  };
}

void PhysicsWorldManager::UpdateStep() {
  // A contact callback may rebuild the world, which would drop this manager in the middle of its step.
  const auto self = shared_from_this();
  world->Step(LockedTimeStep, /*multithread=*/false);
}

std::unique_ptr<IWorldClone> PhysicsWorldManager::GetWorldClone() { return std::make_unique<WorldClone>(); }

SceneObject* PhysicsWorldManager::FindObject(const IBody* body) const {
  const auto entry = gameObjectMap_.find(body);
  return entry == gameObjectMap_.end() ? nullptr : entry->second.get();
}

bool PhysicsWorldManager::IsCollisionEnabled(IBody* body1, IBody* body2) {
  const SceneObject* object1 = FindObject(body1);
  const SceneObject* object2 = FindObject(body2);
  // A body without an object has no layer to ask about, so it may collide with everything.
  return !object1 || !object2 || LayerCollisionMatrix::CollisionEnabled(*object1, *object2);
}

void PhysicsWorldManager::AddBody(ICollider& anyCollider) {
  auto* collider = dynamic_cast<KSCollider*>(&anyCollider);
  if (!collider) return Log::Error("You have a 2D object but your Physics 2D is disabled.");
  // Lets callers add a collider twice without harm. No body at all, or one from a dropped world,
  // is not in the map and passes on.
  if (FindObject(collider->ExistingBody())) return;

  const std::shared_ptr<RigidBody> body = collider->Initialize();
  world->AddBody(body);
  // The events and ray hits know only bodies, so without this entry the object would hear of no
  // contact.
  gameObjectMap_[body.get()] = collider->object();
  // An earlier body may have had this address.
  std::erase_if(collisionInfo_, [&](const auto& entry) { return entry.first.second == body.get(); });
  TieToParent(*collider);
}

void PhysicsWorldManager::TieToParent(KSCollider& collider) {
  const SceneObject* parentObject = collider.object().Parent();
  KSCollider* parent = parentObject ? parentObject->GetInParents<KSCollider>() : nullptr;
  if (!parent) return;
  // The parent may not have had its turn yet in Init; if it has, this returns at once. Otherwise
  // it is tied to its own parent in the same way, so a chain is built from the top down.
  AddBody(*parent);
  RigidBody* parentBody = parent->ExistingBody();
  RigidBody* body = collider.ExistingBody();
  // The offset is taken from where both bodies stand now: a parent at (0, 1, 0) and a child at (2,
  // 1, 0) give (2, 0, 0).
  world->AddConstraint(
      std::make_shared<ConstraintHierarchy>(parentBody, body, body->position - parentBody->position));
}

// The body must not be null, and one that is not a 3D RigidBody makes the cast throw.
void PhysicsWorldManager::RemoveBody(IBody* body) { world->RemoveBody(&dynamic_cast<RigidBody&>(*body)); }

void PhysicsWorldManager::OnRemoveBody(std::function<void(IBody*)> callback) {
  // The callback belongs to the current world. Init replaces that world, so it has to be
  // registered again afterwards.
  world->events.RemovedRigidBody += std::move(callback);
}

void PhysicsWorldManager::CollisionDetected(BodyPair pair, const Contact* contact, ContactCall call) {
  if (!FindObject(pair.body1) || !FindObject(pair.body2)) return;
  // Runs once for each side. With bodies A and B, A's listeners get the record {A, B}, which names
  // B, and B's get {B, A}, which names A.
  for (const auto& [own, other] : {pair, BodyPair{pair.body2, pair.body1}}) {
    KSCollision& record = collisionInfo_[{own, other}];
    // The references are looked up once for each ordered pair and then reused. They depend on
    // `other` alone, which is why AddBody drops just the entries that have the new body second.
    if (!record.gameObject) {
      SceneObject& object = *FindObject(other);
      record = {.gameObject = object,
                .collider = object.Get<KSCollider>(),
                .rigidbody = object.Get<KSRigidBody>(),
                .transform = object.Get<KSTransform>()};
    }
    if (contact) {
      record.contacts[0] = {contact->p1, contact->normal};
      record.relativeVelocity = contact->CalculateRelativeVelocity();
    }
    for (IContact3D* listener : FindObject(own)->GetAll<IContact3D>()) (listener->*call)(record);
  }
  // Runs once for each event, after both sides have been told.
  KeelsonManager::UpdateCoroutines();
}

std::optional<BodyHit> PhysicsWorldManager::Raycast(const KSVector& origin, const KSVector& direction,
                                                    const RaycastCallback& callback) {
  // An empty callback accepts every hit; otherwise a refused body is passed over and the search
  // goes on behind it.
  const auto hit = world->CollisionSystem.Raycast(origin, direction, [&](const auto& found) {
    return !callback || callback({found.body, found.normal, found.fraction});
  });
  return hit ? std::optional(BodyHit{hit->body, hit->normal, hit->fraction}) : std::nullopt;
}

std::optional<BodyHit> PhysicsWorldManager::Raycast2(const KSVector& origin, const KSVector& direction,
                                                     const RaycastCallback& callback) {
  return instance ? instance->Raycast(origin, direction, callback) : std::nullopt;
}

std::optional<KSRaycastHit> PhysicsWorldManager::Raycast22(const KSRay& ray, FP maxDistance,
                                                           const RaycastCallback& callback) {
  KSVector direction = ray.direction;
  std::optional<BodyHit> hit = Raycast2(ray.origin, direction, callback);
  // The fraction counts lengths of the direction, so for a direction of length 1 it is the
  // distance itself. A hit too far away ends the search without the second try.
  if (hit && hit->fraction > maxDistance) return std::nullopt;
  // A very short direction counts as parallel to every box, so the ray is tried again at its full length.
  if (!hit) hit = Raycast2(ray.origin, direction *= maxDistance, callback);
  if (!hit) return std::nullopt;

  KSRaycastHit result{.point = ray.origin + direction * hit->fraction,
                      .normal = hit->normal,
                      .distance = hit->fraction * direction.magnitude()};
  // A hit means that Raycast2 found an instance, so it can be used here. A body without an object
  // still counts as a hit, with its three references left empty.
  if (const SceneObject* object = instance->FindObject(hit->body)) {
    result.rigidbody = object->Get<KSRigidBody>();
    result.collider = object->Get<KSCollider>();
    result.transform = object->Get<KSTransform>();
  }
  return result;
}

}  // namespace lumen::Keelson
