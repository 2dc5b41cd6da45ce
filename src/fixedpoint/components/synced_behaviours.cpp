// How KeelsonManager shares out the scene's behaviours among a session's players, and calls them.
// The lists are walked as copies, because a behaviour may make or destroy others.

#include <algorithm>

#include "fixedpoint/components/coroutine_scheduler.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/lockstep_session.h"
#include "fixedpoint/components/managed_behaviour.h"
#include "fixedpoint/lockstep/ks_input.h"

namespace lumen::Keelson {
namespace {

// Players who dropped out are counted too, so neither a player's place in the list nor the number
// of players changes when someone leaves.
std::vector<KSPlayerInfo> AllPlayers(const ILockstepSession& session) {
  return session.PlayerInfos(ILockstepSession::Dropped::include);
}

// A scene names an owner by its place among the players; an index beyond them is taken as an id.
uint8_t IdAt(int ownerIndex, const std::vector<KSPlayerInfo>& players) {
  // With players 3 and 7, index 1 gives id 7, and index 2 is beyond the list and is itself the id.
  // An index of -1 becomes 255 in the cast, so it finds an owner only if some player has that id.
  return ownerIndex >= 0 && ownerIndex < std::ssize(players) ? players[ownerIndex].id
                                                             : static_cast<uint8_t>(ownerIndex);
}

}  // namespace

void KeelsonManager::AttachSession(std::shared_ptr<ILockstepSession> session) {
  // Must come before the move below, which leaves `session` empty.
  scheduler_ = std::make_unique<CoroutineScheduler>(*session);
  lockstep_ = std::move(session);

  generalBehaviours_.clear();
  // Scanned before initBehaviors copies the player prefabs, so the copies' behaviours enter
  // through GiveToPlayer alone.
  for (KeelsonBehaviour* behaviour : Scene::FindAll<KeelsonBehaviour>()) {
    generalBehaviours_.push_back(NewManagedBehavior(*behaviour));
  }
  // This clears the players' lists, so it has to run before initGeneralBehaviors adds the scene's
  // behaviours to them.
  initBehaviors();
  // A copy is passed because the call erases from generalBehaviours_ as it goes.
  initGeneralBehaviors(Records(generalBehaviours_), /*realOwnerId=*/false);

  if (PhysicsManager::instance) {
    PhysicsManager::instance->OnRemoveBody(
        WhileAlive(this, [this](IBody* body) { OnRemovedRigidBody(body); }));
  }
  startState = StartState::BEHAVIOR_INITIALIZED;
}

// Files a fresh record under the component's address, in place of any earlier one. Records whose
// component is gone are swept out first. SyncedDisableBehaviour finds records through this map.
std::shared_ptr<ManagedBehaviour> KeelsonManager::NewManagedBehavior(Component& behaviour) {
  std::erase_if(mapBehaviorToManagedBehavior_, [](const auto& entry) { return !entry.second->KSBehavior; });
  return mapBehaviorToManagedBehavior_[&behaviour] = std::make_shared<ManagedBehaviour>(behaviour);
}

// Builds the players' lists from nothing. Each player gets a copy of every player prefab, while
// the objects in managerPrefabs are used as they stand and handed to each player in turn.
void KeelsonManager::initBehaviors() {
  behaviorsByPlayer_.clear();
  balls.clear();
  for (const KSPlayerInfo& player : AllPlayers(*lockstep_)) {
    // A player without behaviours needs an entry as well, because RemovePlayer looks it up with
    // at(), which throws for a missing key.
    behaviorsByPlayer_[player.id] = {};
    for (const Template<SceneObject>& prefab : playerPrefabs) {
      SceneObject& copy = MakeCopy(prefab, std::nullopt);
      GiveToPlayer(copy, player);
      for (KeelsonBehaviour* behaviour : copy.GetAll<KeelsonBehaviour>()) {
        if (behaviour->IsBall()) balls.emplace_back(behaviour);
      }
    }
    for (const Ref<SceneObject>& object : managerPrefabs) GiveToPlayer(*object, player);
  }
}

void KeelsonManager::GiveToPlayer(SceneObject& object, const KSPlayerInfo& player) {
  InitializeGameObject(object, std::nullopt);
  for (KeelsonBehaviour* behaviour : object.GetAllInChildren<KeelsonBehaviour>()) {
    behaviour->owner = player;
    IntroduceSession(*behaviour);
    behaviorsByPlayer_[player.id].push_back(NewManagedBehavior(*behaviour));
  }
}

// Moves each record whose owner is in the session from the general list to that player's list; the
// others stay general. With `realOwnerId` the id is the one already in the behaviour's `owner`,
// otherwise it comes from the scene's ownerIndex.
void KeelsonManager::initGeneralBehaviors(const Records& records, bool realOwnerId) {
  const std::vector<KSPlayerInfo> players = AllPlayers(*lockstep_);
  for (const auto& record : records) {
    auto* behaviour = record->As<KeelsonBehaviour>();
    if (behaviour == nullptr) continue;
    IntroduceSession(*behaviour);

    const uint8_t id = realOwnerId ? behaviour->owner.id : IdAt(behaviour->ownerIndex, players);
    const auto owner = std::ranges::find(players, id, &KSPlayerInfo::id);
    // From here on ownerIndex holds the player's id instead of a place: with players 3 and 7, a 1
    // turns into 7. It is -1 if no such player exists.
    behaviour->ownerIndex = owner != players.end() ? id : -1;
    if (owner == players.end()) continue;
    behaviour->owner = *owner;
    // The lists share the record, so setting `disabled` on it counts wherever it is listed.
    behaviorsByPlayer_[id].push_back(record);
    std::erase(generalBehaviours_, record);
  }
}

void KeelsonManager::IntroduceSession(KeelsonBehaviour& behaviour) const {
  behaviour.localOwner = lockstep_->LocalPlayerInfo();
  behaviour.numberOfPlayers = static_cast<int>(AllPlayers(*lockstep_).size());
}

void KeelsonManager::RegisterIKSBehaviour(Component& behaviour) {
  if (Session()) instance->queuedBehaviours_.push_back(instance->NewManagedBehavior(behaviour));
}

// Whatever these behaviours make as they start waits for the next tick.
void KeelsonManager::CheckQueuedBehaviours() {
  if (queuedBehaviours_.empty()) return;
  // The queue is emptied before any OnSyncedStart runs, so what registers during one lands in the
  // fresh queue and not in the list being walked.
  const Records queued = std::exchange(queuedBehaviours_, {});
  // All go into the general list first, since initGeneralBehaviors takes out of it those that find
  // an owner.
  generalBehaviours_.insert(generalBehaviours_.end(), queued.begin(), queued.end());
  initGeneralBehaviors(queued, /*realOwnerId=*/true);
  for (const auto& record : queued) {
    record->SetGameInfo(lockstep_->LocalPlayerInfo(), static_cast<int>(AllPlayers(*lockstep_).size()));
    record->OnSyncedStart();
  }
}

// Strikes the behaviours on the body's object and below it from the queue and the call lists. The
// manager must call this while it still knows the body, because GetGameObject throws for one it
// did not make.
void KeelsonManager::OnRemovedRigidBody(IBody* body) {
  const SceneObject* object = PhysicsManager::instance->GetGameObject(body);
  if (object == nullptr) return;
  const auto belongsToObject = [object](const std::shared_ptr<ManagedBehaviour>& record) {
    const auto* behaviour = record->As<KeelsonBehaviour>();
    return behaviour && behaviour->object().IsWithin(*object);
  };
  std::erase_if(queuedBehaviours_, belongsToObject);
  std::erase_if(generalBehaviours_, belongsToObject);
  for (auto& [id, records] : behaviorsByPlayer_) std::erase_if(records, belongsToObject);
}

KeelsonManager::Records KeelsonManager::RecordsOf(uint8_t playerId) const {
  const auto found = behaviorsByPlayer_.find(playerId);
  return found != behaviorsByPlayer_.end() ? found->second : Records();
}

void KeelsonManager::CallEnabled(const Records& records, void (ManagedBehaviour::*call)()) {
  for (const auto& record : Records(records)) {
    // Read at each turn and not before the loop, so a behaviour that an earlier one has disabled
    // in this same pass is skipped.
    if (record->disabled) continue;
    (*record.*call)();
    scheduler_->UpdateAllCoroutines();
  }
}

// Unlike CallEnabled, this calls disabled records too. The whole list is gathered before the first
// call, so a record added meanwhile is not called and one struck out meanwhile still is.
void KeelsonManager::CallEveryone(const std::function<void(ManagedBehaviour&)>& call) {
  Records everyone = generalBehaviours_;
  for (const auto& [id, records] : behaviorsByPlayer_)
    everyone.insert(everyone.end(), records.begin(), records.end());
  for (const auto& record : everyone) {
    call(*record);
    scheduler_->UpdateAllCoroutines();
  }
}

// Runs the behaviours for one step in two passes. In each, the general ones go first and then the
// players in the order of their inputs, so that order has to be the same on every peer. A player
// without an input here is not called.
void KeelsonManager::OnStepUpdate(const Inputs& allInputData) {
  if (!lockstep_) return;
  CheckGameObjectsSafeMap();

  // Emptied so that the first pass cannot read the inputs of the step before.
  KSInput::currentAllInputsData.clear();
  CallEnabled(generalBehaviours_, &ManagedBehaviour::OnPreSyncedUpdate);
  for (const auto& input : allInputData)
    CallEnabled(RecordsOf(input->ownerID), &ManagedBehaviour::OnPreSyncedUpdate);

  KSInput::currentAllInputsData = allInputData;
  // General behaviours belong to no player, so no single player's input is current while they run.
  KSInput::currentSimulationData.reset();
  CallEnabled(generalBehaviours_, &ManagedBehaviour::OnSyncedUpdate);
  for (const auto& input : allInputData) {
    const ScopedInput simulated(KSInput::currentSimulationData, input);
    CallEnabled(RecordsOf(input->ownerID), &ManagedBehaviour::OnSyncedUpdate);
  }

  // Comes last, so behaviours made during this step are started at its end and get their first
  // update in the next one.
  CheckQueuedBehaviours();
}

// Leaves the coroutines alone, unlike CallEnabled: input is gathered for the local player only,
// and advancing them here would put the peers out of step.
void KeelsonManager::GetLocalData(const std::shared_ptr<InputData>& playerInputData) {
  const ScopedInput gathered(KSInput::currentInputData, playerInputData);
  for (const auto& record : RecordsOf(playerInputData->ownerID)) {
    if (!record->disabled) record->OnSyncedInput();
  }
}

void KeelsonManager::OnGameStarted() {
  CallEveryone(&ManagedBehaviour::OnSyncedStart);
  // Starts what the start calls themselves have made, before the first step runs.
  CheckQueuedBehaviours();
}

void KeelsonManager::OnGamePaused() { CallEveryone(&ManagedBehaviour::OnGamePaused); }

void KeelsonManager::OnGameUnPaused() { CallEveryone(&ManagedBehaviour::OnGameUnPaused); }

void KeelsonManager::OnGameEnded() { CallEveryone(&ManagedBehaviour::OnGameEnded); }

void KeelsonManager::OnPlayerDisconnection(uint8_t playerId) {
  CallEveryone([playerId](ManagedBehaviour& record) { record.OnPlayerDisconnection(playerId); });
}

}  // namespace lumen::Keelson
