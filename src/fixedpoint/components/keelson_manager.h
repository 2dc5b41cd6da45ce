#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/lockstep/ks_player_info.h"
#include "platform/scene/scene.h"

namespace lumen::Keelson {

class CoroutineScheduler;
class ILockstepSession;
class InputData;
class KeelsonBehaviour;
class ManagedBehaviour;
class SyncedRoutine;
struct CoroutineNode;
struct KeelsonConfig;

// The fixed-point simulation's presence in the scene. It builds the physics world when it is created and
// again at every InitEngine, so that both players start each shot from the same fresh world.
//
// It can also drive the scene's behaviours from a lockstep session. A match runs none, and then the synced
// operations do nothing and answer zero or null.
class KeelsonManager : public Component {
 public:
  using Inputs = std::vector<std::shared_ptr<InputData>>;
  enum class StartState { BEHAVIOR_INITIALIZED, FIRST_UPDATE, STARTED };

  static inline Ref<KeelsonManager> instance;

  KeelsonManager();
  ~KeelsonManager() override;

  // ---- Configuration and the world

  // Handed to the next manager that reads its configuration, which keeps it as its customConfig.
  static inline std::shared_ptr<KeelsonConfig> KSCustomConfig;
  // Used instead of the global configuration when set.
  std::shared_ptr<KeelsonConfig> customConfig;
  FP lockedTimeStep;

  // The settings asset, read once.
  static const KeelsonConfig& KSGlobalConfig();
  // Null without a manager.
  static const KeelsonConfig* Config();
  const KeelsonConfig& ActiveConfig();
  // The 3D gravity.
  static KSVector Gravity();
  // This frame's real seconds, at most 1. It differs between players: keep it out of the simulation.
  static FP DeltaTime();

  // Replaces the world by a new one built from the scene, and starts the shared random generator again.
  // Step it with PhysicsManager::instance->UpdateStep(). A session ends with the world that it played in.
  void InitEngine();

  // ---- Setting up a lockstep session

  // Each player gets a copy of every player template, and a share in the manager objects.
  std::vector<Template<SceneObject>> playerPrefabs;
  std::vector<Ref<SceneObject>> managerPrefabs;
  std::vector<Ref<KeelsonBehaviour>> balls;
  StartState startState = StartState::BEHAVIOR_INITIALIZED;

  // Makes a session for the players of the room, or for one local player outside a room, and ticks it at
  // every physics step. Every peer must have called this before one of them calls RunSimulation.
  void Init();
  // Null before the first Init.
  static ILockstepSession* Session();

  // Clears away the balls that the last session made.
  void DestroyBalls();
  // Takes a session that has its players, and shares out the scene's behaviours among them.
  void AttachSession(std::shared_ptr<ILockstepSession> session);

  // What the session calls.
  void OnGameStarted();
  void OnGamePaused();
  void OnGameUnPaused();
  void OnGameEnded();
  void OnPlayerDisconnection(uint8_t playerId);
  void OnStepUpdate(const Inputs& allInputData);
  void GetLocalData(const std::shared_ptr<InputData>& playerInputData);

  // ---- Synced operations

  static FP Time();
  static int Ticks();
  static int LastSafeTick();
  // Those who have not dropped out.
  static std::vector<KSPlayerInfo> Players();
  static std::optional<KSPlayerInfo> LocalPlayer();

  static void RunSimulation();
  static void PauseSimulation();
  static void EndSimulation();
  static void RegisterIsReadyChecker(std::function<bool()> checker);

  static std::shared_ptr<CoroutineNode> SyncedStartCoroutine(SyncedRoutine routine);
  static void UpdateCoroutines();

  // The copy's behaviours start at the end of the tick. If the tick is stepped again, the copy is destroyed
  // first.
  static SceneObject* SyncedInstantiate(const Template<SceneObject>& prefab);
  static SceneObject* SyncedInstantiate(const Template<SceneObject>& prefab, const KSVector& position,
                                        const KSQuaternion& rotation);
  static SceneObject* SyncedInstantiate(const Template<SceneObject>& prefab, KSVector2 position,
                                        const KSQuaternion& rotation);
  static void SyncedDestroy(SceneObject& object);
  static void SyncedDisableBehaviour(SceneObject& object);
  static void RegisterIKSBehaviour(Component& behaviour);
  // Throws for a player who is not in the session.
  static void RemovePlayer(int playerId);

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnQuit() override;
  void OnDestroy() override;

 private:
  using Records = std::vector<std::shared_ptr<ManagedBehaviour>>;
  // A pose that replaces the template's own.
  struct Pose {
    KSVector position;
    KSQuaternion rotation;
  };

  void EndRunningSession();

  // synced_objects.cpp
  static SceneObject* InstantiateForTick(const Template<SceneObject>& prefab,
                                         const std::optional<Pose>& pose);
  SceneObject& MakeCopy(const Template<SceneObject>& prefab, const std::optional<Pose>& pose);
  static void InitializeGameObject(SceneObject& object, const std::optional<Pose>& pose);
  void DestroyKSRigidBody(SceneObject& object, IBody& body);
  void CheckGameObjectsSafeMap();

  // synced_behaviours.cpp
  std::shared_ptr<ManagedBehaviour> NewManagedBehavior(Component& behaviour);
  void initBehaviors();
  void GiveToPlayer(SceneObject& object, const KSPlayerInfo& player);
  void initGeneralBehaviors(const Records& records, bool realOwnerId);
  void IntroduceSession(KeelsonBehaviour& behaviour) const;
  void CheckQueuedBehaviours();
  void OnRemovedRigidBody(IBody* body);
  Records RecordsOf(uint8_t playerId) const;
  void CallEnabled(const Records& records, void (ManagedBehaviour::*call)());
  void CallEveryone(const std::function<void(ManagedBehaviour&)>& call);

  std::shared_ptr<ILockstepSession> lockstep_;
  std::unique_ptr<CoroutineScheduler> scheduler_;
  Records generalBehaviours_;
  std::map<uint8_t, Records> behaviorsByPlayer_;
  Records queuedBehaviours_;
  // Only ever looked up.
  std::map<const Component*, std::shared_ptr<ManagedBehaviour>> mapBehaviorToManagedBehavior_;
  // The copies made during each tick that a rollback can still undo.
  std::map<int, std::vector<Ref<SceneObject>>> gameOjectsSafeMap_;
};

}  // namespace lumen::Keelson
