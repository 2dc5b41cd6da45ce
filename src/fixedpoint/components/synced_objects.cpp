// How KeelsonManager makes and destroys objects during a lockstep session.

#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/lockstep_session.h"
#include "fixedpoint/components/managed_behaviour.h"
#include "platform/render/renderer.h"

namespace lumen::Keelson {
namespace {

using namespace KeelsonExtensions;

// Throws std::bad_cast for a collider that is not a Component as well.
SceneObject& ObjectOf(ICollider& collider) { return dynamic_cast<Component&>(collider).object(); }

}  // namespace

SceneObject* KeelsonManager::SyncedInstantiate(const Template<SceneObject>& prefab) {
  return InstantiateForTick(prefab, std::nullopt);
}

SceneObject* KeelsonManager::SyncedInstantiate(const Template<SceneObject>& prefab, const KSVector& position,
                                               const KSQuaternion& rotation) {
  return InstantiateForTick(prefab, Pose{position, rotation});
}

SceneObject* KeelsonManager::SyncedInstantiate(const Template<SceneObject>& prefab, KSVector2 position,
                                               const KSQuaternion& rotation) {
  return SyncedInstantiate(prefab, ToKSVector(position), rotation);
}

SceneObject* KeelsonManager::InstantiateForTick(const Template<SceneObject>& prefab,
                                                const std::optional<Pose>& pose) {
  if (!Session()) return nullptr;
  SceneObject& copy = instance->MakeCopy(prefab, pose);
  // CheckGameObjectsSafeMap computes the same key when the tick is repeated. With Ticks() at 41
  // the copy is filed under 42, and a rerun that begins with Ticks() at 41 finds it there and
  // destroys it.
  instance->gameOjectsSafeMap_[Ticks() + 1].emplace_back(copy);
  for (IKSBehaviour* behaviour : copy.GetAllInChildren<IKSBehaviour>()) {
    RegisterIKSBehaviour(dynamic_cast<Component&>(*behaviour));
  }
  InitializeGameObject(copy, pose);
  return &copy;
}

SceneObject& KeelsonManager::MakeCopy(const Template<SceneObject>& prefab, const std::optional<Pose>& pose) {
  SceneObject* copy = nullptr;
  Scene::Build([&] {
    copy = &prefab(object());
    // Detached before the pose is set, so the pose goes to an object without a parent.
    copy->SetParent(nullptr);
    if (!pose) return;
    copy->transform().SetPosition(ToVector(pose->position));
    copy->transform().SetRotation(ToQuaternion(pose->rotation));
  });
  return *copy;
}

// May meet the same object repeatedly, as those in managerPrefabs pass through once for each
// player. That relies on AddBody and Initialize leaving alone what they have already set up.
void KeelsonManager::InitializeGameObject(SceneObject& object, const std::optional<Pose>& pose) {
  const Transform& own = object.transform();
  const Pose placed = pose.value_or(Pose{ToKSVector(own.Position()), ToKSQuaternion(own.Rotation())});
  if (PhysicsManager::instance) {
    for (ICollider* collider : object.GetAllInChildren<ICollider>())
      PhysicsManager::instance->AddBody(*collider);
  }
  for (IKSTransform* transform : object.GetAll<IKSTransform>()) {
    // Initialize takes the scene's pose the first time only. It therefore has to precede SetPose,
    // and the second call for this transform in the loop below does not undo the pose.
    transform->Initialize();
    transform->SetPose(placed.position, placed.rotation);
  }
  for (IKSTransform* transform : object.GetAllInChildren<IKSTransform>()) transform->Initialize();
}

// Objects filed under the tick that is about to run were made by an earlier run of it, which has been rolled
// back.
void KeelsonManager::CheckGameObjectsSafeMap() {
  for (const Ref<SceneObject>& object : std::exchange(gameOjectsSafeMap_[lockstep_->Ticks() + 1], {})) {
    if (!object) continue;
    if (auto* renderer = object->Get<Renderer>()) renderer->SetEnabled(false);
    // Disabled before the object goes, so a list that still holds these records skips them.
    SyncedDisableBehaviour(*object);
    object->Destroy();
  }
  // Drops the keys up to and including the last safe tick: at 40, entries 38 to 40 go and 41
  // stays. Those ticks will not be repeated, so their objects need no more watching.
  gameOjectsSafeMap_.erase(gameOjectsSafeMap_.begin(),
                           gameOjectsSafeMap_.upper_bound(lockstep_->LastSafeTick()));
}

// Takes effect in two stages. The behaviours are disabled and the colliders' objects hidden at
// once, while the bodies stay in the world until the session's CheckSafeRemotion removes them, so
// that a rollback can still bring them back.
void KeelsonManager::SyncedDestroy(SceneObject& object) {
  if (!Session()) return;
  SyncedDisableBehaviour(object);
  // Hidden ones too: when a rollback repeats this tick, its first run has hidden them.
  for (ICollider* collider : object.GetAllInChildren<ICollider>(Hidden::include)) {
    if (IBody* body = collider->SimulatedBody()) instance->DestroyKSRigidBody(ObjectOf(*collider), *body);
  }
}

// Marks the records instead of erasing them, so it can be called while the lists are being walked.
void KeelsonManager::SyncedDisableBehaviour(SceneObject& object) {
  if (!instance) return;
  const auto& records = instance->mapBehaviorToManagedBehavior_;
  for (const Component* component : object.GetAllInChildren<Component>(Hidden::include)) {
    if (const auto found = records.find(component); found != records.end()) found->second->disabled = true;
  }
}

void KeelsonManager::RemovePlayer(int playerId) {
  if (!Session()) return;
  // at() throws for a player who has no list.
  for (const auto& record : Records(instance->behaviorsByPlayer_.at(playerId))) {
    record->disabled = true;
    // A record can outlast its component, and then there is no object to search for colliders.
    if (!record->KSBehavior) continue;
    for (ICollider* collider : record->KSBehavior->object().GetAll<ICollider>()) {
      IBody* body = collider->SimulatedBody();
      // Several behaviours may sit on one object. Destroying a body sets its KSDisabled, so the
      // later ones pass it over.
      if (body && !body->KSDisabled()) instance->DestroyKSRigidBody(ObjectOf(*collider), *body);
    }
  }
}

void KeelsonManager::DestroyKSRigidBody(SceneObject& object, IBody& body) {
  object.SetActive(false);
  lockstep_->Destroy(&body);
}

void KeelsonManager::DestroyBalls() {
  for (const Ref<KeelsonBehaviour>& ball : std::exchange(balls, {})) {
    if (!ball) continue;
    SyncedDestroy(ball->object());
    // SyncedDestroy merely hides the object and queues its body, so the object itself is destroyed
    // here.
    ball->object().Destroy();
  }
}

}  // namespace lumen::Keelson
