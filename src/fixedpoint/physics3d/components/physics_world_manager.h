#pragma once

#include <map>

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/physics3d/components/ks_collision.h"
#include "fixedpoint/physics3d/world.h"

namespace lumen::Keelson {

// Builds a 3D world from the active KSColliders, in the order of their names, and turns its contacts into
// IContact3D calls. It lives from one rebuild to the next, and only when the configuration enables 3D.
class PhysicsWorldManager final : public IPhysicsManager,
                                  public std::enable_shared_from_this<PhysicsWorldManager> {
 public:
  // The one that ran Init last.
  static inline std::shared_ptr<PhysicsWorldManager> instance;

  // Both cast into that one's world, and hit nothing without one. `maxDistance` counts lengths of the ray's
  // direction.
  static std::optional<BodyHit> Raycast2(const KSVector& origin, const KSVector& direction,
                                         const RaycastCallback& callback);
  static std::optional<KSRaycastHit> Raycast22(const KSRay& ray, FP maxDistance,
                                               const RaycastCallback& callback = nullptr);

  void Init() override;
  // One step, on this thread.
  void UpdateStep() override;

  IWorld* GetWorld() override { return world.get(); }
  std::unique_ptr<IWorldClone> GetWorldClone() override;
  SceneObject* GetGameObject(IBody* body) override { return gameObjectMap_.at(body).get(); }
  bool IsCollisionEnabled(IBody* body1, IBody* body2) override;

  // Leaves a collider alone that has a body in this world already.
  void AddBody(ICollider& collider) override;
  void RemoveBody(IBody* body) override;
  void OnRemoveBody(std::function<void(IBody*)> callback) override;

  std::optional<BodyHit> Raycast(const KSVector& origin, const KSVector& direction,
                                 const RaycastCallback& callback) override;
  std::optional<KSRaycastHit> Raycast(const KSRay& ray, FP maxDistance,
                                      const RaycastCallback& callback = nullptr) {
    return Raycast22(ray, maxDistance, callback);
  }

  // Null for a body that AddBody did not make, or whose object is gone.
  SceneObject* FindObject(const IBody* body) const;

  std::unique_ptr<Physics3D::World> world;

 private:
  using ContactCall = void (IContact3D::*)(const KSCollision&);

  void ListenToWorld();
  void TieToParent(KSCollider& collider);
  void CollisionDetected(Physics3D::BodyPair pair, const Physics3D::Contact* contact, ContactCall call);

  // Both are only ever looked up: their order differs between machines.
  std::map<const IBody*, Ref<SceneObject>> gameObjectMap_;
  std::map<std::pair<const IBody*, const IBody*>, KSCollision> collisionInfo_;
};

}  // namespace lumen::Keelson
