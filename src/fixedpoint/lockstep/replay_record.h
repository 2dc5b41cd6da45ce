#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "fixedpoint/lockstep/ks_player.h"

namespace lumen::Keelson {

class AbstractLockstep;

enum class ReplayMode { NO_REPLAY, RECORD_REPLAY, LOAD_REPLAY };

// The players of a session and their confirmed inputs, which are all that it takes to play it again.
class ReplayRecord {
 public:
  using SaveCallback = std::function<void(const std::string& replayRecord, int numberOfPlayers)>;

  // What the next session does. It plays `replayToLoad` only in LOAD_REPLAY mode, and uses it up.
  static inline ReplayMode replayMode = ReplayMode::RECORD_REPLAY;
  static inline std::shared_ptr<ReplayRecord> replayToLoad;
  // Gets the JSON of each recorded session when it ends.
  static inline SaveCallback ReplayRecordSave;

  SerializableDictionaryBytePlayer players;

  // A failure is logged and goes no further.
  static void SaveRecord(const ReplayRecord& replay);
  // Null for a text that is no replay, or one without players.
  static std::shared_ptr<ReplayRecord> GetReplayRecord(std::string_view replayContent);

  // Takes the id and the name only.
  void AddPlayer(const KSPlayer& player);
  // Throws for an owner who was not added.
  void AddSyncedData(const SyncedDataList& data);
  // Seats the players. The first becomes the local one, unless the session has one.
  void ApplyRecord(AbstractLockstep& lockStep) const;
};

}  // namespace lumen::Keelson
