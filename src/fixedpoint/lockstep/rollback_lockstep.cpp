#include "fixedpoint/lockstep/rollback_lockstep.h"

#include <algorithm>

#include "fixedpoint/lockstep/state_tracker.h"

namespace lumen::Keelson {

RollbackLockstep::RollbackLockstep(LockstepSetup lockstepSetup)
    : AbstractLockstep(std::move(lockstepSetup)),
      bufferWorldClone_(setup.rollbackWindow, [this] { return setup.physicsManager->GetWorldClone(); }) {
  StateTracker::Init(setup.rollbackWindow);
}

bool RollbackLockstep::IsStepReady(int syncedDataTick) const {
  const int referenceTick = GetRefTick(syncedDataTick);
  return localPlayer->IsDataReady(syncedDataTick) && (referenceTick < 0 || HasAllInputs(referenceTick));
}

void RollbackLockstep::OnSyncedDataReceived(KSPlayer& player, const SyncedDataList& data) {
  player.AddDataRollback(data);
}

// With a rollback or without, the rings make one full turn before the present is saved.
void RollbackLockstep::BeforeStepUpdate(int syncedDataTick, int referenceTick) {
  if (referenceTick >= 0) {
    int tick = referenceTick;
    for (; tick < syncedDataTick && !NeedsRollback(tick, referenceTick); ++tick) SkipSlot();
    if (tick < syncedDataTick) Rollback(tick, syncedDataTick - tick);
  }
  SaveWorldClone(syncedDataTick);
}

// A destroyed body leaves the world by a rollback too, so that every peer removes it before the same tick.
bool RollbackLockstep::NeedsRollback(int tick, int referenceTick) const {
  return (tick == referenceTick && bodiesToDestroy.contains(tick)) || IsMispredicted(tick);
}

bool RollbackLockstep::IsMispredicted(int tick) const {
  return std::ranges::any_of(players, [tick](const auto& entry) {
    return !entry.second->dropped && entry.second->IsDataDirty(tick);
  });
}

void RollbackLockstep::Rollback(int rollbackTick, int temporaryRollbackWindow) {
  compoundStats.Increment(counters::kRollback);
  for (const auto& [id, player] : players) {
    player->GetData(rollbackTick)->dirty = false;
    player->AddDataProjected(rollbackTick, setup.syncWindow + temporaryRollbackWindow);
  }
  RestorePreviousState();
  // No snapshot brings a removed body back, so none is removed while an earlier tick can still be corrected.
  if (temporaryRollbackWindow == setup.rollbackWindow) CheckSafeRemotion(rollbackTick);
  delegatesToExecute.erase(rollbackTick);

  for (int tick = rollbackTick; tick < rollbackTick + temporaryRollbackWindow; ++tick) {
    repeatedTick_ = tick;
    if (tick == rollbackTick) {
      SkipSlot();
    } else {
      SaveWorldClone(tick);
    }
    ExecutePhysicsStep(GetTickData(tick), tick);
    time += setup.deltaTime;
  }
  repeatedTick_.reset();
}

void RollbackLockstep::RestorePreviousState() {
  StateTracker::instance->RestoreState();
  bufferWorldClone_.Current()->Restore(*setup.physicsManager->GetWorld());
}

void RollbackLockstep::SaveWorldClone(int refTicks) {
  bufferWorldClone_.Current()->Clone(*setup.physicsManager->GetWorld(), refTicks % kChecksumInterval == 0);
  bufferWorldClone_.MoveNext();
  StateTracker::instance->SaveState();
}

void RollbackLockstep::SkipSlot() {
  bufferWorldClone_.MoveNext();
  StateTracker::instance->MoveNextState();
}

}  // namespace lumen::Keelson
