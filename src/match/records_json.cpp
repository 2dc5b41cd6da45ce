// The JSON of rooms, matches and seats. Phones exchange it and store it, so keys and their order are fixed.

#include <algorithm>

#include "fixedpoint/components/fp_json.h"
#include "match/room.h"
#include "platform/core/log.h"
#include "profile/peer_limits.h"
#include "servicelib/string_extentions.h"

namespace lumen {
namespace {

// Both forms of the room, text and bytes, travel under this one key and are told apart by the type
// of the value.
constexpr char kRoomProperty[] = "room";
constexpr char kPlayerProperty[] = "player";

// The room's record is written by its creator, and the profiles in it are shown in the bracket and stored
// with the round, so they are held to what a game would send, as each member's own are.
std::shared_ptr<Room> KeptToPeerLimits(std::shared_ptr<Room> room) {
  // Missing seats or profiles are passed over here; refusing them is the readers' task.
  const auto keep = [](const std::shared_ptr<Player>& player) {
    if (player && player->profile) KeepToPeerLimits(*player->profile);
  };
  std::ranges::for_each(room->players, keep);
  // The seats in the matches are read from their own JSON, not from `players`, so limiting that
  // list alone would leave these untouched.
  for (const auto& match : room->matches) {
    if (!match) continue;
    keep(match->player1);
    keep(match->player2);
  }
  return room;
}

// Fields not listed here stay on the phone: roomPlayer, isRematchReady and targetBallNumber. A
// seat read from JSON therefore has a null roomPlayer until it is linked to a member again.
const FieldTable<Player>& PlayerFields() {
  static const FieldTable<Player> fields{
      {"actorNumber", &Player::actorNumber},
      {"overallTime", &Player::overallTime},
      {"win", &Player::win},
      {"ownerBall", &Player::ownerBall},
      {"targetBall", &Player::targetBall},
      {"turn", &Player::turn},
      {"pocketballs", &Player::pocketballs},
      {"profile", &Player::profile},
      {"selectedPocketIndex", &Player::selectedPocketIndex},
      {"allowExtraXp", &Player::allowExtraXp},
      {"currentExtraXp", &Player::currentExtraXp},
      {"allowCoinBack", &Player::allowCoinBack},
      {"coinBack", &Player::coinBack},
  };
  return fields;
}

// "isActive" comes from a method, not a stored field, so it follows from the seats. "Stage" has a
// capital in the JSON, unlike the member. The report listener is not part of the record, so a
// match that was read needs one attached anew.
const FieldTable<Match>& MatchFields() {
  static const FieldTable<Match> fields{
      {"isActive", &Match::IsActive},
      {"index", &Match::index},
      {"Stage", &Match::stage},
      {"id", &Match::id},
      {"turn", &Match::turn},
      {"turnTime", &Match::turnTime},
      {"winner", &Match::winner},
      {"isStarted", &Match::isStarted},
      {"isBreak", &Match::isBreak},
      {"isShooted", &Match::isShooted},
      {"isSetTargetball", &Match::isSetTargetball},
      {"allowPlaying", &Match::allowPlaying},
      {"shot", &Match::shot},
      {"playerDisconnected", &Match::playerDisconnected},
      {"isRematch", &Match::isRematch},
      {"isTimeout", &Match::isTimeout},
      {"round", &Match::round},
      {"breakRound", &Match::breakRound},
      {"player1", &Match::player1},
      {"player2", &Match::player2},
      {"ballStartPoses", &Match::ballStartPoses},
      {"lastBallsInPocket", &Match::lastBallsInPocket},
      {"cueball", &Match::cueball},
      {"lastRoundPitok", &Match::lastRoundPitok},
      {"selectedPocketIndex", &Match::selectedPocketIndex},
      {"nineBallTarget", &Match::nineBallTarget},
      {"isChallenged", &Match::isChallenged},
      {"matchTime", &Match::matchTime},
  };
  return fields;
}

const FieldTable<Room>& RoomFields() {
  static const FieldTable<Room> fields{
      {"id", &Room::id},
      {"mode", &Room::mode},
      {"exposedValues", &Room::exposedValues},
      {"expectedUsers", &Room::expectedUsers},
      {"players", &Room::players},
      {"matches", &Room::matches},
      {"version", &Room::version},
      {"matchMakingVersion", &Room::matchMakingVersion},
  };
  return fields;
}

template <class T>
bool IsPresent(const std::shared_ptr<T>& record) {
  return record != nullptr;
}

// One null entry makes the whole list fail, while an empty list passes.
template <class T>
bool IsPresent(const std::vector<std::shared_ptr<T>>& records) {
  return std::ranges::count(records, std::shared_ptr<T>()) == 0;
}

// The game relies on nested records being there, whatever another phone wrote.
void RequirePresent(const auto&... nested) {
  if (!(IsPresent(nested) && ...)) throw JsonError("a record of the room is null");
}

// The text "null" is valid JSON and gives a null pointer, so the outermost record is checked too.
// Callers get a record or an exception, never null.
template <class Record>
std::shared_ptr<Record> Parse(std::string_view text) {
  const auto record = ReadJson<std::shared_ptr<Record>>(ParseJson(text));
  RequirePresent(record);
  return record;
}

// A missing key and a value of another type end in the same exception. The result refers to the
// value inside `table`, so it must not outlive it.
template <class Form>
const Form& RequireProperty(const rooms::Properties& table, const std::string& key) {
  const Form* value = rooms::Find<Form>(table, key);
  if (!value) throw JsonError("the property \"" + key + "\" is missing or has another form");
  return *value;
}

}  // namespace

void JsonCodec<Player>::Read(const Json& json, Player& player) {
  PlayerFields().Read(json, player);
  // A new Player already has a profile, but a null in the JSON replaces it, hence the check after
  // reading.
  RequirePresent(player.profile);
}

Json JsonCodec<Player>::Write(const Player& player, EnumStyle style) {
  Json json = PlayerFields().Write(player, style);
  // Writes the clock as a plain float in place of what the table wrote for the fixed-point value.
  // The key already exists, so its position in the record does not change.
  json["overallTime"] = JsonFloat(player.overallTime.AsFloat());
  return json;
}

void JsonCodec<Match>::Read(const Json& json, Match& match) {
  MatchFields().Read(json, match);
  // The cue ball and each potted ball are dereferenced without a check by the referee, so a null
  // among them is refused here.
  RequirePresent(match.player1, match.player2, match.cueball, match.lastBallsInPocket);
}

Json JsonCodec<Match>::Write(const Match& match, EnumStyle style) {
  Json json = MatchFields().Write(match, style);
  json["turnTime"] = JsonFloat(match.turnTime.AsFloat());
  return json;
}

void JsonCodec<Room>::Read(const Json& json, Room& room) {
  RoomFields().Read(json, room);
  // Null entries in the lists count as well as a missing mode. The codecs of the nested records
  // make their own checks on what lies deeper.
  RequirePresent(room.mode, room.players, room.matches);
}

Json JsonCodec<Room>::Write(const Room& room, EnumStyle style) { return RoomFields().Write(room, style); }

std::shared_ptr<Player> Player::FromJson(std::string_view json) {
  const auto player = Parse<Player>(json);
  Log::Info("overallTime: {}", player->overallTime.AsFloat());
  return player;
}

std::shared_ptr<Player> Player::FromHashtable(const rooms::Properties& table) {
  return FromJson(RequireProperty<std::string>(table, kPlayerProperty));
}

Json Player::ToJson() const { return WriteJson(*this); }

rooms::Properties Player::ToHashtable() const { return {{kPlayerProperty, CompactJson(ToJson())}}; }

std::shared_ptr<Match> Match::FromJson(std::string_view json) { return Parse<Match>(json); }

Json Match::ToJson() const { return WriteJson(*this); }

std::shared_ptr<Room> Room::FromJson(std::string_view json) { return Parse<Room>(json); }

// For text that came from another phone. FromJson alone takes the profiles' values as they are
// written.
std::shared_ptr<Room> Room::FromPeer(std::string_view json) { return KeptToPeerLimits(FromJson(json)); }

// Reads the byte form, which is what ToHashtableLong writes; the text form of ToHashtable belongs
// to FromHashtableShort. The names do not pair up, so take care when changing one side.
std::shared_ptr<Room> Room::FromHashtable(const rooms::Properties& table) {
  const auto& bytes = RequireProperty<rooms::Bytes>(table, kRoomProperty);
  return FromPeer(std::string(bytes.begin(), bytes.end()));
}

std::shared_ptr<Room> Room::FromHashtableShort(const rooms::Properties& table) {
  return FromPeer(RequireProperty<std::string>(table, kRoomProperty));
}

// Picks the reader by the type of the value: text goes to the short form, anything else to the
// byte form. A missing property also takes the second way, throws there and ends as null, so
// callers have to handle null.
std::shared_ptr<Room> Room::TryFromProperties(const rooms::Properties& table) {
  try {
    return rooms::Find<std::string>(table, kRoomProperty) ? FromHashtableShort(table) : FromHashtable(table);
  } catch (const std::exception& error) {
    Log::Warning("Unreadable room property: {}", error.what());
    return nullptr;
  }
}

Json Room::ToJson() const { return WriteJson(*this); }

rooms::Properties Room::ToHashtableLong() const {
  // The text is kept to ASCII so that each character fills exactly one byte of the array.
  const std::string text = AsciiJson(ToJson());
  return {{kRoomProperty, rooms::Bytes(text.begin(), text.end())}};
}

rooms::Properties Room::ToHashtable() const { return {{kRoomProperty, CompactJson(ToJson())}}; }

std::string Room::ToString() const {
  const Json json = ToJson();
  std::string lines;
  for (const auto& member : json.items()) {
    lines += member.key() + " : " + StringExtentions::Green(JsonText(member.value())) + "\n";
  }
  return lines;
}

}  // namespace lumen
