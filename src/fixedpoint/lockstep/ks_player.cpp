/*
 * Keeps a player's input records by tick and fills gaps with predictions copied from the tick
 * before. A record marked fake is a prediction, and one marked dirty is a real input that differed
 * from its prediction. AddDataRollback sets the dirty marks, and AddDataProjected uses them to
 * renew the predictions that follow. Records are shared, so changing a fetched one changes the
 * stored one too.
 */
#include "fixedpoint/lockstep/ks_player.h"

#include <algorithm>

namespace lumen::Keelson {
namespace {

std::shared_ptr<SyncedData> PredictFrom(const SyncedData& base, int tick) {
  // Works on a clone, because the base may be a stored record that has to keep its own tick and
  // marks.
  auto prediction = base.clone();
  prediction->tick = tick;
  prediction->fake = true;
  return prediction;
}

}  // namespace

bool KSPlayer::IsDataReady(int tick) const {
  const auto* record = controls.Find(tick);
  return record != nullptr && !(*record)->fake;
}

bool KSPlayer::IsDataDirty(int tick) const {
  const auto* record = controls.Find(tick);
  return record != nullptr && (*record)->dirty;
}

std::shared_ptr<SyncedData> KSPlayer::PeekData(int tick) const {
  if (const auto* record = controls.Find(tick)) return *record;
  // Looks back one step only. If that record is missing, the prediction is an empty input, even
  // when older ones exist.
  const auto* previous = controls.Find(SyncedData::TickBefore(tick));
  return PredictFrom(previous != nullptr ? **previous : SyncedData(ID()), tick);
}

std::shared_ptr<SyncedData> KSPlayer::GetData(int tick) {
  auto record = PeekData(tick);
  controls.Set(tick, record);
  return record;
}

void KSPlayer::AddData(const std::shared_ptr<SyncedData>& data) {
  if (!controls.ContainsKey(data->tick)) controls.Set(data->tick, data);
}

void KSPlayer::AddData(const SyncedDataList& data) {
  for (const auto& record : data) AddData(record);
}

void KSPlayer::AddDataRollback(const SyncedDataList& data) {
  for (const auto& received : data) {
    // GetData stores a prediction for an unknown tick, so there is always a record to compare
    // with. A real one is final, which makes repeated inputs harmless.
    const auto known = GetData(received->tick);
    if (!known->fake) continue;
    if (known->EqualsData(*received)) {
      known->fake = known->dirty = false;
    } else {
      received->dirty = true;
      controls.Set(received->tick, received);
    }
  }
}

// With refTick 10, window 3 and a dirty input at 12, tick 11 is predicted from 10 and tick 13 from
// 12.
void KSPlayer::AddDataProjected(int refTick, int window) {
  auto base = GetData(refTick);
  for (int tick = refTick + 1; tick <= refTick + window; ++tick) {
    const auto record = GetData(tick);
    if (record->fake) {
      controls.Set(tick, PredictFrom(*base, tick));
    } else if (std::exchange(record->dirty, false)) {
      base = record;
    }
  }
}

SyncedDataList KSPlayer::GetDataFromTick(int tick, int sendWindow) {
  SyncedDataList records;
  // Stops at tick 0: tick 1 with a window of 3 gives ticks 1 and 0, and tick -1 gives none.
  for (int age = 0; age < sendWindow && age <= tick; ++age) records.push_back(GetData(tick - age));
  return records;
}

SyncedDataList KSPlayer::GetSendDataForDrop(uint8_t fromPlayerId, int sendWindow) {
  int last = -1;
  for (const auto& [tick, record] : controls) last = std::max(last, tick);
  SyncedDataList records = GetDataFromTick(last, sendWindow);
  if (records.empty()) return records;
  // The vote is marked on a clone, so the stored input stays free of it.
  records.front() = records.front()->clone();
  records.front()->dropFromPlayerId = fromPlayerId;
  records.front()->dropPlayer = true;
  return records;
}

}  // namespace lumen::Keelson
