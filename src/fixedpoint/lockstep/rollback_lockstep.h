#pragma once

#include "fixedpoint/components/physics_manager.h"
#include "fixedpoint/lockstep/abstract_lockstep.h"

namespace lumen::Keelson {

// The session that runs ahead on predicted input. When a real input turns out to differ, it puts the world
// and the tracked state back to that tick and steps to the present again.
//
// Its ring of snapshots and the state tracker's ring move together. Each slot holds the state before one of
// the last `rollbackWindow` ticks; between steps the current slot is that of the next reference tick.
class RollbackLockstep final : public AbstractLockstep {
 public:
  explicit RollbackLockstep(LockstepSetup lockstepSetup);

 private:
  int GetRefTick(int syncedDataTick) const override { return syncedDataTick - setup.rollbackWindow; }
  int GetSimulatedTick(int syncedDataTick) const override { return repeatedTick_.value_or(syncedDataTick); }
  bool IsStepReady(int syncedDataTick) const override;
  void BeforeStepUpdate(int syncedDataTick, int referenceTick) override;
  void OnSyncedDataReceived(KSPlayer& player, const SyncedDataList& data) override;
  std::string GetChecksumForSyncedInfo() override { return bufferWorldClone_.Current()->checksum(); }

  bool NeedsRollback(int tick, int referenceTick) const;
  bool IsMispredicted(int tick) const;
  // Steps that many ticks again, from `rollbackTick` on.
  void Rollback(int rollbackTick, int temporaryRollbackWindow);
  void RestorePreviousState();
  void SaveWorldClone(int refTicks);
  void SkipSlot();

  GenericBufferWindow<std::unique_ptr<IWorldClone>> bufferWorldClone_;
  // Set while a rollback steps that tick again.
  std::optional<int> repeatedTick_;
};

}  // namespace lumen::Keelson
