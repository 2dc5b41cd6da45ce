/*
 * Turns a recorded session into JSON and back, with field tables that name the stored members of
 * each record. The codecs use these tables for records and write each dictionary as two parallel
 * lists. While recording, a player has to be added before their inputs, because each input is
 * filed under its owner. Loading checks the whole replay before returning it, and the players it
 * holds can then be seated in a session.
 */
#include "fixedpoint/lockstep/replay_record.h"

#include <algorithm>
#include <stdexcept>

#include "fixedpoint/components/fp_json.h"
#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "platform/core/log.h"

namespace lumen {
namespace {

using namespace Keelson;

// The fields of each record that a replay holds. Drop states and the flags of inputs are not among them.
template <class Record>
struct Stored;

// True only for the types with a Stored specialization. The primary template is never defined, so
// other types fail the test and keep their own codecs.
template <class Record>
concept InReplay = requires {
  Stored<Record>::Fields();
};

template <>
struct Stored<KSPlayerInfo> {
  // Defined after the codecs below, which have to be declared before a table first needs the codec
  // of a nested record.
  static const FieldTable<KSPlayerInfo>& Fields();
};
template <>
struct Stored<InputData> {
  static const FieldTable<InputData>& Fields();
};
template <>
struct Stored<SyncedData> {
  static const FieldTable<SyncedData>& Fields();
};
template <>
struct Stored<KSPlayer> {
  static const FieldTable<KSPlayer>& Fields();
};

}  // namespace

template <InReplay Record>
struct JsonCodec<Record> {
  static void Read(const Json& json, Record& record) { Stored<Record>::Fields().Read(json, record); }
  static Json Write(const Record& record, EnumStyle style) {
    return Stored<Record>::Fields().Write(record, style);
  }
};

template <class Key, class Value>
struct JsonCodec<SerializableDictionary<Key, Value>> {
  // A missing list reads as empty. OnAfterDeserialize then rebuilds the entries and throws when
  // the lists differ in length or a key repeats, as in keys 1, 1.
  static void Read(const Json& json, SerializableDictionary<Key, Value>& table) {
    table.keys = ReadMemberOr<std::vector<Key>>(json, "keys", {});
    table.values = ReadMemberOr<std::vector<Value>>(json, "values", {});
    table.OnAfterDeserialize();
  }
  // Takes the table by value, because OnBeforeSerialize fills the lists and the caller's table is
  // const.
  static Json Write(SerializableDictionary<Key, Value> table, EnumStyle) {
    table.OnBeforeSerialize();
    return {{"keys", WriteJson(table.keys)}, {"values", WriteJson(table.values)}};
  }
};

namespace {

const FieldTable<KSPlayerInfo>& Stored<KSPlayerInfo>::Fields() {
  // Built on the first call and shared by all later ones.
  static const FieldTable<KSPlayerInfo> fields{{"id", &KSPlayerInfo::id}, {"name", &KSPlayerInfo::name}};
  return fields;
}

const FieldTable<InputData>& Stored<InputData>::Fields() {
  static const FieldTable<InputData> fields{
      {"ownerID", &InputData::ownerID},     {"stringTable", &InputData::stringTable},
      {"byteTable", &InputData::byteTable}, {"intTable", &InputData::intTable},
      {"fpTable", &InputData::fpTable},     {"ksVectorTable", &InputData::ksVectorTable}};
  return fields;
}

const FieldTable<SyncedData>& Stored<SyncedData>::Fields() {
  static const FieldTable<SyncedData> fields{{"inputData", &SyncedData::inputData},
                                             {"tick", &SyncedData::tick}};
  return fields;
}

const FieldTable<KSPlayer>& Stored<KSPlayer>::Fields() {
  static const FieldTable<KSPlayer> fields{{"playerInfo", &KSPlayer::playerInfo},
                                           {"controls", &KSPlayer::controls}};
  return fields;
}

// The id is stored twice, as the table's key and in the player, so the two may disagree in a
// loaded text. Null players and controls without input are refused too; a player with no controls
// passes.
bool IsComplete(const SerializableDictionaryBytePlayer::Entry& entry) {
  const auto& [id, player] = entry;
  const auto hasInput = [](const auto& control) { return control.second && control.second->inputData; };
  return player && player->ID() == id && std::ranges::all_of(player->controls, hasInput);
}

}  // namespace

void ReplayRecord::SaveRecord(const ReplayRecord& replay) {
  if (!ReplayRecordSave) return;
  // Covers the callback as well as the conversion, so an exception from either is handled in the
  // same way.
  Guarded("Saving a replay", [&] {
    const Json json = {{"players", WriteJson(replay.players)}};
    ReplayRecordSave(JsonText(json), replay.players.Count());
  });
}

std::shared_ptr<ReplayRecord> ReplayRecord::GetReplayRecord(std::string_view replayContent) {
  auto replay = std::make_shared<ReplayRecord>();
  try {
    // Malformed text, a missing member and lists that do not match all throw, and all end in the
    // null below.
    ReadJsonInto(Member(ParseObject(replayContent), "players"), replay->players);
  } catch (const std::exception&) {
    return nullptr;
  }
  // The count is tested separately because all_of is true for an empty table.
  return replay->players.Count() > 0 && std::ranges::all_of(replay->players, IsComplete) ? replay : nullptr;
}

void ReplayRecord::AddPlayer(const KSPlayer& player) {
  // A new player without inputs, so the record's controls fill only through AddSyncedData and not
  // from the session's player.
  players.Set(player.ID(), std::make_shared<KSPlayer>(player.ID(), player.playerInfo.name));
}

void ReplayRecord::AddSyncedData(const SyncedDataList& data) {
  for (const auto& record : data) {
    const auto* owner = players.Find(record->inputData->ownerID);
    // Records ahead of the one that throws stay added.
    if (owner == nullptr) throw std::invalid_argument("The replay has no such player");
    (*owner)->AddData(record);
  }
}

void ReplayRecord::ApplyRecord(AbstractLockstep& lockStep) const {
  for (const auto& [id, player] : players) {
    // The session shares the player objects with the replay and does not copy them, so what it
    // does to them also shows in the replay.
    lockStep.players[id] = player;
    // The first in the order in which the keys were set, not the lowest id.
    if (!lockStep.localPlayer) lockStep.localPlayer = player;
  }
}

}  // namespace lumen
