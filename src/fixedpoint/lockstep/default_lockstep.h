/*
 * Fills in the base session's hooks for plain lockstep: the reference tick and the simulated tick
 * are both the synced data tick itself, and a step is ready once HasAllInputs holds for it.
 */
#pragma once

#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "fixedpoint/lockstep/checksum_extractor.h"

namespace lumen::Keelson {

// The session that steps a tick only once it has every player's input for it.
class DefaultLockstep final : public AbstractLockstep {
 public:
  explicit DefaultLockstep(LockstepSetup lockstepSetup) : AbstractLockstep(std::move(lockstepSetup)) {}

 private:
  int GetRefTick(int syncedDataTick) const override { return syncedDataTick; }
  int GetSimulatedTick(int syncedDataTick) const override { return syncedDataTick; }
  bool IsStepReady(int syncedDataTick) const override { return HasAllInputs(syncedDataTick); }
  void BeforeStepUpdate(int syncedDataTick, int) override { CheckSafeRemotion(syncedDataTick); }
  // AddData keeps the record that a tick already has, so an input that arrives twice is harmless.
  void OnSyncedDataReceived(KSPlayer& player, const SyncedDataList& data) override { player.AddData(data); }
  std::string GetChecksumForSyncedInfo() override { return ChecksumExtractor::GetEncodedChecksum(); }
};

}  // namespace lumen::Keelson
