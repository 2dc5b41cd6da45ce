#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fixedpoint/components/ks_collision2d.h"
#include "fixedpoint/components/physics_manager.h"
#include "platform/scene/component.h"

namespace lumen::Keelson {

namespace Physics2D {
class World;
}
struct KSRay;
struct KSRaycastHit;

// The table's world manager: builds a 2D world from the active colliders and turns its contacts into IContact
// calls. It lives from one rebuild to the next.
//
// Bodies are made at the origin in the order of their names, then moved into place in scene order. Both
// orders seed the contact list, so both are part of a shot's input.
class Physics2DWorldManager final : public IPhysicsManager,
                                    public std::enable_shared_from_this<Physics2DWorldManager> {
 public:
  // The one that ran Init last.
  static inline std::shared_ptr<Physics2DWorldManager> instance;

  // Shared with the colliders: one that is inactive at a rebuild goes on using its body in the old world.
  std::shared_ptr<Physics2D::World> world;

  ~Physics2DWorldManager() override;

  void Init() override;
  // MaxSubSteps world steps, or one without sub-stepping. With `multyThread` it only starts the stepping
  // thread.
  void UpdateStep() override;
  // One world step.
  void Step();

  IWorld* GetWorld() override;
  std::unique_ptr<IWorldClone> GetWorldClone() override;
  SceneObject* GetGameObject(IBody* body) override;
  bool IsCollisionEnabled(IBody* body1, IBody* body2) override;
  // Leaves a collider alone that has a body in this world already.
  void AddBody(ICollider& collider) override;
  void RemoveBody(IBody* body) override;
  void OnRemoveBody(std::function<void(IBody*)> callback) override;
  std::optional<BodyHit> Raycast(const KSVector& origin, const KSVector& direction,
                                 const RaycastCallback& callback) override;
  std::optional<KSRaycastHit> Raycast(const KSRay& ray, FP maxDistance,
                                      const RaycastCallback& callback = nullptr);

  void SetWorld(Physics2D::World& other);
  std::string GetChecksum() const;

 private:
  using ContactCall = void (IContact::*)(const KSCollision2D&);

  // What the scene has for one body.
  struct Owner {
    Ref<SceneObject> object;
    Ref<Component> listenerComponent;
    IContact* listener = nullptr;
    // By the other body. Each record is refilled at every event of its pair.
    std::unordered_map<const IBody*, KSCollision2D> collisionInfo;
  };

  void ListenToWorld();
  void AddRigidBodies(std::vector<KSCollider2D*> colliders);
  void TieToParent(KSCollider2D& collider);
  Owner* FindLivingOwner(const IBody* body);

  void CollisionDetected(Physics2D::Contact& contact, ContactCall call);

  // Only ever looked up: its order differs between machines.
  std::unordered_map<const IBody*, Owner> gameObjectMap_;
};

}  // namespace lumen::Keelson
