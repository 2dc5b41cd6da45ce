// A session's players, states and tick.

#include "fixedpoint/lockstep/abstract_lockstep.h"

#include <algorithm>
#include <stdexcept>

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/lockstep/default_lockstep.h"
#include "fixedpoint/lockstep/rollback_lockstep.h"
#include "fixedpoint/lockstep/state_tracker.h"

namespace lumen::Keelson {

using enum AbstractLockstep::SimulationState;

std::shared_ptr<AbstractLockstep> AbstractLockstep::NewInstance(LockstepSetup setup) {
  if (setup.communicator && setup.rollbackWindow > 0)
    return std::make_shared<RollbackLockstep>(std::move(setup));
  return std::make_shared<DefaultLockstep>(std::move(setup));
}

AbstractLockstep::AbstractLockstep(LockstepSetup lockstepSetup) : setup(std::move(lockstepSetup)) {
  SetReplayMode(ReplayRecord::replayMode);
  if (IsReplaying()) {
    if (!ReplayRecord::replayToLoad) throw std::logic_error("There is no replay to load");
    // Applies the record while the session is still under construction, so ApplyRecord must not
    // use shared_from_this or the functions that the derived classes supply.
    SetReplayRecord(ReplayRecord::replayToLoad);
  }
  StateTracker::AddTracking(*this, "time");
  if (!IsOnline()) return;
  // The communicator may outlive the session. weak_from_this would still be empty inside the
  // constructor, so the listener watches Identity() instead.
  setup.communicator->AddEventListener([this, alive = Identity()](const auto&... event) {
    if (!alive.expired()) OnEventDataReceived(event...);
  });
}

std::span<const MemberInfo> AbstractLockstep::Members() const {
  static const MemberInfo members[] = {MemberInfo::Field("time", &AbstractLockstep::time)};
  return members;
}

void AbstractLockstep::SetReplayMode(ReplayMode mode) {
  replayMode_ = mode;
  if (mode == ReplayMode::RECORD_REPLAY) replayRecord_ = std::make_shared<ReplayRecord>();
}

void AbstractLockstep::SetReplayRecord(std::shared_ptr<ReplayRecord> record) {
  replayRecord_ = std::move(record);
  // A null record turns replaying off, so LOAD_REPLAY is not left with nothing to play.
  if (!replayRecord_) return SetReplayMode(ReplayMode::NO_REPLAY);
  replayMode_ = ReplayMode::LOAD_REPLAY;
  replayRecord_->ApplyRecord(*this);
}

void AbstractLockstep::AddPlayer(uint8_t playerId, const std::string& playerName, bool isLocal) {
  const auto player = std::make_shared<KSPlayer>(playerId, playerName);
  // emplace leaves a player who is already there untouched, so the throw comes before anything has
  // changed.
  if (!players.emplace(playerId, player).second)
    throw std::invalid_argument("The session already has this player");
  if (isLocal) {
    localPlayer = player;
    player->sentSyncedStart = true;
  }
  if (replayMode_ == ReplayMode::RECORD_REPLAY) replayRecord_->AddPlayer(*player);
}

std::vector<int> AbstractLockstep::GetActivePlayers() const {
  std::vector<int> ids;
  for (const auto& [id, player] : players) {
    if (!player->dropped) ids.push_back(id);
  }
  return ids;
}

std::vector<KSPlayerInfo> AbstractLockstep::PlayerInfos(Dropped dropped) const {
  std::vector<KSPlayerInfo> infos;
  // The map is sorted by id, so a player's place in the result is the same on every peer. Owner
  // indices in scenes depend on that.
  for (const auto& [id, player] : players) {
    if (dropped == Dropped::include || !player->dropped) infos.push_back(player->playerInfo);
  }
  return infos;
}

// A stored prediction would keep the real input out.
std::shared_ptr<InputData> AbstractLockstep::GetInputData(int playerId) {
  return RequirePlayer(playerId).PeekData(GetSyncedDataTick())->inputData;
}

void AbstractLockstep::RunSimulation(bool firstRun) {
  // Run may reach a callback that lets go of the last outside pointer; this one keeps the session
  // alive for the SendControl that follows.
  const auto self = shared_from_this();
  Run();
  if (!firstRun) SendControl(SIMULATION_EVENT_RUN);
}

void AbstractLockstep::PauseSimulation() {
  const auto self = shared_from_this();
  Pause();
  SendControl(SIMULATION_EVENT_PAUSE);
}

void AbstractLockstep::EndSimulation() {
  const auto self = shared_from_this();
  End();
  SendControl(SIMULATION_EVENT_END);
}

// The state changes before the callback, so that a callback may itself pause or end the session.
void AbstractLockstep::Run() {
  // Each call moves on by one stage: the first to WAITING_PLAYERS, the second to RUNNING. In
  // RUNNING or ENDED it does nothing.
  if (simulationState_ == NOT_STARTED) {
    simulationState_ = WAITING_PLAYERS;
  } else if (simulationState_ == WAITING_PLAYERS) {
    simulationState_ = RUNNING;
    setup.OnGameStarted();
  } else if (simulationState_ == PAUSED) {
    simulationState_ = RUNNING;
    setup.OnGameUnPaused();
  }
}

void AbstractLockstep::Pause() {
  if (simulationState_ != RUNNING) return;
  simulationState_ = PAUSED;
  setup.OnGamePaused();
}

void AbstractLockstep::End() {
  // A second End returns here, so the callback runs once and the replay is saved once.
  if (std::exchange(simulationState_, ENDED) == ENDED) return;
  setup.OnGameEnded();
  if (replayMode_ == ReplayMode::RECORD_REPLAY) ReplayRecord::SaveRecord(*replayRecord_);
}

void AbstractLockstep::Update() {
  const auto self = shared_from_this();
  if (simulationState_ == WAITING_PLAYERS) return CheckGameStart();
  if (simulationState_ != RUNNING) return;

  compoundStats.UpdateTime(setup.deltaTime);
  if (IsOnline()) compoundStats.AddValue(counters::kPing, setup.communicator->RoundTripTime());
  // Without a delay the step needs this very tick's input.
  if (setup.syncWindow == 0) UpdateData();
  for (const auto& [id, player] : players) CheckDrop(*player);

  // With ticks_ at 10 and a syncWindow of 3, the inputs of tick 7 are stepped while those of tick
  // 10 are gathered.
  const int syncedDataTick = GetSyncedDataTick();
  if (CheckGameIsReady() && IsStepReady(syncedDataTick)) {
    // With a syncWindow of 2 and a rollbackWindow of 5, a step that is not ready is a warm-up
    // while ticks_ is 0 to 6. From 7 on it ends a replay, and in a live session it counts as a
    // missed tick.
    Step(syncedDataTick);
  } else if (ticks_ < setup.syncWindow + setup.rollbackWindow) {
    WarmUp();
  } else if (IsReplaying()) {
    End();
  } else {
    MissTick();
  }
}

void AbstractLockstep::AddIsReadyChecker(std::function<bool()> checker) {
  gameIsReady_.push_back(std::move(checker));
}

bool AbstractLockstep::CheckGameIsReady() const {
  // True if no checker has been added.
  return std::ranges::all_of(gameIsReady_, [](const auto& isReady) { return isReady(); });
}

bool AbstractLockstep::HasAllInputs(int tick) const {
  return std::ranges::all_of(players, [tick](const auto& entry) {
    // Dropped players are passed over, or the session would wait for input that no longer comes.
    return entry.second->dropped || entry.second->IsDataReady(tick);
  });
}

void AbstractLockstep::Step(int syncedDataTick) {
  AdvanceTime();
  UpdateData();
  // The panic window counts misses in a row, so a completed step starts the count afresh.
  elapsedPanicTicks_ = 0;

  const int referenceTick = GetRefTick(syncedDataTick);
  // Sent for ticks 100, 200 and so on, but not for 0. The reference tick is used because newer
  // ones may still rest on predictions, which can differ between peers.
  if (referenceTick > 0 && referenceTick % kChecksumInterval == 0) SendInfoChecksum(referenceTick);
  // Set before the step runs, because the behaviours' step reads LastSafeTick. A reference tick of
  // 41 makes that 40.
  _lastSafeTick = referenceTick;
  BeforeStepUpdate(syncedDataTick, referenceTick);

  const SyncedDataList inputs = GetTickData(syncedDataTick);
  // Records the reference tick, whose inputs are final, and not the one being stepped, which may
  // be predicted. This has to precede AfterStepUpdate, which removes that tick's data; the
  // negative ticks of the start are left out.
  if (replayMode_ == ReplayMode::RECORD_REPLAY && referenceTick >= 0) {
    replayRecord_->AddSyncedData(GetTickData(referenceTick));
  }
  ExecutePhysicsStep(inputs, syncedDataTick);
  AfterStepUpdate(referenceTick);
  // Raised last, so that everything above works out its ticks from the same value.
  ++ticks_;
}

void AbstractLockstep::AfterStepUpdate(int referenceTick) {
  for (const auto& [id, player] : players) player->RemoveData(referenceTick);
}

// Until the first input is due, the world runs without any.
void AbstractLockstep::WarmUp() {
  AdvanceTime();
  // StepUpdate is not called, so physics and time move on while the behaviours do not. UpdateData
  // below still gathers the input that later steps will need.
  setup.physicsManager->UpdateStep();
  UpdateData();
  ++ticks_;
}

// Leaves ticks_ as it is, so the next Update tries the same step again. With a panicWindow of 10,
// the eleventh miss in a row is a panic. Completed steps do not take panics back: the first four
// call DropLagPlayers and the fifth ends the game.
void AbstractLockstep::MissTick() {
  compoundStats.Increment(counters::kMissedFrames);
  if (++elapsedPanicTicks_ <= setup.panicWindow) return;
  compoundStats.Increment(counters::kPanic);
  if (compoundStats.globalStats.GetInfo(counters::kPanic).count >= MAX_PANIC_BEFORE_END_GAME) return End();
  elapsedPanicTicks_ = 0;
  DropLagPlayers();
}

void AbstractLockstep::AdvanceTime() {
  time += setup.deltaTime;
  compoundStats.Increment(counters::kSimulatedFrames);
}

SyncedDataList AbstractLockstep::GetTickData(int tick) {
  SyncedDataList data;
  for (const auto& [id, player] : players) {
    if (!player->dropped) data.push_back(player->GetData(tick));
  }
  return data;
}

void AbstractLockstep::ExecutePhysicsStep(const SyncedDataList& data, int syncedDataTick) {
  // Actions are filed under the tick after their step, so step 20 runs those under 21. They stay
  // in the map, so that a repeated step runs them again; CheckSafeRemotion erases them.
  if (const auto due = delegatesToExecute.find(syncedDataTick + 1); due != delegatesToExecute.end()) {
    for (const auto& action : due->second) action();
  }
  std::vector<std::shared_ptr<InputData>> inputs;
  for (const auto& record : data) inputs.push_back(record->inputData);
  // The behaviours go before the physics, so what they change in the world counts in this same
  // step.
  setup.StepUpdate(inputs);
  setup.physicsManager->UpdateStep();
}

// Only disables the body and files it for removal. A step that simulates tick 20 files it under
// 21, and CheckSafeRemotion(21) takes it out of the world.
void AbstractLockstep::Destroy(IBody* rigidBody) {
  rigidBody->SetKSDisabled(true);
  std::vector<IBody*>& queued = bodiesToDestroy[GetSimulatedTick(GetSyncedDataTick()) + 1];
  // A step that is repeated destroys its bodies again.
  if (std::ranges::find(queued, rigidBody) == queued.end()) queued.push_back(rigidBody);
}

void AbstractLockstep::CheckSafeRemotion(int refTick) {
  // The list leaves the map before it is walked, so a Destroy called from a removal callback
  // cannot change it.
  if (const auto due = bodiesToDestroy.extract(refTick)) {
    for (IBody* body : due.mapped()) {
      // A rollback may have undone the body's destruction, or its making.
      const std::vector<IBody*> present = setup.physicsManager->GetWorld()->Bodies();
      // The pointer is looked up before it is followed, since a body whose making was undone may
      // no longer exist. The world's list is fetched anew for each body because the removal before
      // may have changed it.
      if (std::ranges::find(present, body) != present.end() && body->KSDisabled()) {
        setup.physicsManager->RemoveBody(body);
      }
    }
  }
  delegatesToExecute.erase(refTick);
}

}  // namespace lumen::Keelson
