#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fixedpoint/math/ks_quaternion.h"
#include "fixedpoint/physics_interfaces.h"

namespace lumen {
class SceneObject;
}

namespace lumen::Keelson {

struct KeelsonConfig;

// A collider component, 2D or 3D.
class ICollider {
 public:
  virtual ~ICollider() = default;
  // Made now if the collider has none yet and can have one; otherwise null.
  virtual IBody* SimulatedBody() = 0;
};

// A fixed-point transform component, 2D or 3D.
class IKSTransform {
 public:
  virtual ~IKSTransform() = default;
  // Takes the scene's pose, unless it has been initialised before.
  virtual void Initialize() = 0;
  virtual void SetPose(const KSVector& position, const KSQuaternion& rotation) = 0;
};

// A snapshot of a world, for rollbacks.
class IWorldClone {
 public:
  virtual ~IWorldClone() = default;
  virtual const std::string& checksum() const = 0;
  void Clone(IWorld& world) { Clone(world, false); }
  virtual void Clone(IWorld& world, bool doChecksum) = 0;
  virtual void Restore(IWorld& world) = 0;
};

// Where a ray met a body; `fraction` is in lengths of the ray's direction.
struct BodyHit {
  IBody* body = nullptr;
  KSVector normal;
  FP fraction;
};
// Answers whether a hit counts. An empty one takes every hit.
using RaycastCallback = std::function<bool(const BodyHit&)>;

// Builds one physics world from the scene's colliders, steps it, and reports its contacts to the scene.
// Keep it in a shared pointer.
class IPhysicsManager : public ICollisionFilter {
 public:
  // Set these three before Init.
  KSVector Gravity;
  bool SpeculativeContacts = false;
  FP LockedTimeStep;

  virtual void Init() = 0;
  virtual void UpdateStep() = 0;
  virtual IWorld* GetWorld() = 0;
  // A new, empty snapshot of the kind that fits this world.
  virtual std::unique_ptr<IWorldClone> GetWorldClone() = 0;
  // Null once the object is gone. Throws for a body that AddBody did not make.
  virtual SceneObject* GetGameObject(IBody* body) = 0;
  virtual void AddBody(ICollider& collider) = 0;
  // Also destroys the body's object.
  virtual void RemoveBody(IBody* body) = 0;
  virtual void OnRemoveBody(std::function<void(IBody*)> callback) = 0;
  // Against the 3D world, whichever manager is asked.
  virtual std::optional<BodyHit> Raycast(const KSVector& origin, const KSVector& direction,
                                         const RaycastCallback& callback) = 0;
};

// Makes world managers and holds the current one.
class PhysicsManager {
 public:
  // Replaced at every rebuild: do not keep it.
  static inline std::shared_ptr<IPhysicsManager> instance;

  // The 3D manager if the configuration enables it, else the 2D one; with neither, the present one stays.
  static std::shared_ptr<IPhysicsManager> New(const KeelsonConfig& config);

  // A world under ordinary gravity, without a KeelsonManager.
  static void InitTest2D();
  static void InitTest3D();
};

}  // namespace lumen::Keelson
