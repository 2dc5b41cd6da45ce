#pragma once

#include "fixedpoint/lockstep/ks_player_info.h"
#include "fixedpoint/lockstep/synced_data.h"

namespace lumen::Keelson {

// A player of a lockstep session, with its known and predicted inputs by tick.
class KSPlayer {
 public:
  KSPlayerInfo playerInfo;
  // Votes against this player.
  int dropCount = 0;
  // Its input is no longer waited for.
  bool dropped = false;
  bool sentSyncedStart = false;
  SerializableDictionaryIntSyncedData controls;

  KSPlayer() = default;
  KSPlayer(uint8_t id, std::string name) : playerInfo{id, std::move(name)} {}

  uint8_t ID() const { return playerInfo.id; }

  // Whether the tick's real input is here.
  bool IsDataReady(int tick) const;
  bool IsDataDirty(int tick) const;

  // The tick's record, or else a prediction: the input of the tick before, or an empty one.
  std::shared_ptr<SyncedData> PeekData(int tick) const;
  // The same, but the prediction is stored, and AddData will not replace it.
  std::shared_ptr<SyncedData> GetData(int tick);

  // A tick that has a record keeps it.
  void AddData(const std::shared_ptr<SyncedData>& data);
  void AddData(const SyncedDataList& data);
  // Real inputs confirm their predictions, or replace them and are marked dirty.
  void AddDataRollback(const SyncedDataList& data);
  // Predicts the `window` ticks after `refTick` afresh, and clears their dirty marks.
  void AddDataProjected(int refTick, int window);
  void RemoveData(int refTick) { controls.Remove(refTick); }

  // Newest first, down to tick 0 at most.
  SyncedDataList GetDataFromTick(int tick, int sendWindow);
  SyncedDataList GetSendData(int tick, int sendWindow) { return GetDataFromTick(tick, sendWindow); }
  // The newest records, marked as a vote to drop this player; none if none is stored.
  SyncedDataList GetSendDataForDrop(uint8_t fromPlayerId, int sendWindow);
};

}  // namespace lumen::Keelson
