/*
 * Converts a profile to and from JSON. Writing starts from one table of plain fields; each form
 * then moves the keys it wants, in its own order, into a new object and adds the game data
 * flattened, whole or shortened. Reading goes through the codec, which fills the plain fields and
 * then the data. FromJson adds its own checks and settles avatar, country and validated coins,
 * while FromHashtable applies the peer limits instead. A copy is a round trip through the offline
 * form.
 */
#include "platform/core/record.h"
#include "platform/host/application.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"

namespace lumen {
namespace {

using Keys = std::initializer_list<const char*>;

constexpr char kRoomProperty[] = "profile";

// The forms differ in their choice and order of keys, so each picks its own from this table.
const FieldTable<Profile>& ProfileFields() {
  static const FieldTable<Profile> fields{
      {"actorId", &Profile::actorId},
      {"name", &Profile::name},
      {"client_id", &Profile::client_id},
      {"google_id", &Profile::google_id},
      {"email", &Profile::email},
      {"token", &Profile::token},
      {"score", &Profile::score},
      {"score_event", &Profile::score_event},
      {"coin", &Profile::coin},
      {"validated_coins", &Profile::validated_coins},
      {"cash", &Profile::cash},
      {"status", &Profile::status},
      {"country", &Profile::country},
      {"remote_data", &Profile::remote_data},
      {"ab_test", &Profile::ab_test},
      {"group", &Profile::group},
      {"rank", &Profile::rank},
      {"invited", &Profile::invited},
      {"invite_code", &Profile::invite_code},
      {"isProMemeber", &Profile::isProMemeber},
      {"exposed_data", &Profile::Exposed_data},
  };
  return fields;
}

// Kept apart from the plain fields so that writing those does not also write the whole game data;
// each form decides how much of it to include.
const FieldTable<Profile>& DataField() {
  static const FieldTable<Profile> fields{
      {"data", &Profile::data},
  };
  return fields;
}

Json WriteOwnFields(const Profile& profile) { return ProfileFields().Write(profile, EnumStyle::names); }

// An object that grows copies every member written so far.
Json NewForm() {
  // The largest form, ToJson, comes to 53 members: 11 + 35 + 1 + 2 + 3 + 1.
  constexpr std::size_t kMostMembers = 64;
  Json json = Json::object();
  json.get_ref<Json::object_t&>().reserve(kMostMembers);
  return json;
}

// Keys land in the order listed. A key missing from the source throws, and a moved member is left
// empty behind, so each key may be taken from one source only once.
void MoveMembers(Json& from, Json& to, Keys keys) {
  for (const char* key : keys) to[key] = std::move(from.at(key));
}

}  // namespace

void JsonCodec<Profile>::Read(const Json& json, Profile& profile) {
  ProfileFields().Read(json, profile);
  DataField().Read(json, profile);
}

// The requested enum style is ignored: a profile nested in another record takes the matchmaking
// form, with enums as names.
Json JsonCodec<Profile>::Write(const Profile& profile, EnumStyle) { return profile.ToJsonMatchmaking(); }

std::shared_ptr<Profile> Profile::FromJson(std::string_view json) {
  const Json object = ParseObject(json);
  const Json& avatar = Member(Member(object, "data"), "avatar");
  // Checked before the profile is built, so a record without a list of groups yields an exception
  // and no half-read profile.
  if (!Member(Member(object, "group"), "groups").is_array()) throw JsonError("groups: expected an array");

  auto profile = ReadJson<std::shared_ptr<Profile>>(object);
  // Replaces whatever the codec read for the avatar with the result of the avatar's own parser.
  profile->data.avatar = Avatar::FromJson(JsonText(avatar));
  // The country comes from the top level of the record, not from inside its data, and becomes
  // "any" when absent.
  profile->data.country = ReadMemberOr<std::string>(object, "country", "any");
  // The stored validated amount is overridden: a record with 500 coins and 300 validated ones ends
  // with 500 in both.
  profile->validated_coins = profile->coin;
  return profile;
}

// Does not pass through FromJson, so the validated coins stay as received and the limits are
// applied to the finished profile.
std::shared_ptr<Profile> Profile::FromHashtable(const rooms::Properties& table) {
  const auto* text = rooms::Find<std::string>(table, kRoomProperty);
  if (!text) throw JsonError("the properties hold no profile");
  auto profile = ParseRecord<std::shared_ptr<Profile>>(*text);
  KeepToPeerLimits(*profile);
  return profile;
}

Json Profile::ToJson(std::string_view version, std::string_view platform) const {
  Json own = WriteOwnFields(*this);
  Json game = data.ToJson();
  Json json = NewForm();
  MoveMembers(own, json,
              {"name", "email", "client_id", "google_id", "token", "status", "score", "score_event", "coin",
               "validated_coins", "cash"});
  // The game data is flattened into the top level here. The country is the one of the game data;
  // the profile's own country is left behind.
  MoveMembers(game, json,
              {"avatar",
               "xp",
               "clubIconName",
               "country",
               "rankType",
               "winSteak",
               "tournomentsWon",
               "tournomentsPlayed",
               "totalGamePlayed",
               "ballsPoted",
               "totalWinning",
               "gamesWon",
               "hallWins",
               "boxOpened",
               "winPercentage",
               "spinCount",
               "scratchCount",
               "lastScratchItems",
               "challengeSchedule",
               "challengesRequested",
               "challengesReceived",
               "vip",
               "cue",
               "cues",
               "prePurchasedCues",
               "trophies",
               "timers",
               "boxes",
               "highestTrophy",
               "avatars",
               "chats",
               "missions",
               "achievements",
               "lastOpponents",
               "creditedRewards"});
  MoveMembers(own, json, {"exposed_data"});
  json["version"] = version;
  json["platform"] = platform;
  MoveMembers(own, json, {"rank", "isProMemeber", "group"});
  MoveMembers(game, json, {"console"});
  return json;
}

Json Profile::ToJsonOffline(std::string_view version, std::string_view platform) const {
  Json own = WriteOwnFields(*this);
  Json json = NewForm();
  MoveMembers(own, json, {"name", "email", "client_id", "google_id", "token", "status"});
  // FromJson reads the country from the top level, so the game data's country has to be written
  // there for it to survive a round trip.
  json["country"] = data.country;
  MoveMembers(own, json, {"score", "score_event", "coin", "validated_coins", "cash"});
  json["data"] = data.ToJson();
  MoveMembers(own, json, {"exposed_data"});
  json["version"] = version;
  json["platform"] = platform;
  MoveMembers(own, json, {"rank", "isProMemeber", "group", "invited", "invite_code"});
  return json;
}

// Leaves out email and token, which the other two forms carry, and takes the short form of the
// game data.
Json Profile::ToJsonMatchmaking() const {
  Json own = WriteOwnFields(*this);
  Json json = NewForm();
  MoveMembers(own, json,
              {"actorId", "name", "client_id", "google_id", "score", "score_event", "coin", "validated_coins",
               "cash"});
  json["data"] = data.ToJsonShort();
  MoveMembers(own, json, {"group", "rank", "isProMemeber"});
  return json;
}

rooms::Properties Profile::ToHashtable() const { return {{kRoomProperty, CompactJson(ToJsonMatchmaking())}}; }

Json Profile::Exposed_data() const {
  return {{"name", WriteJson(name)}, {"client_id", client_id}, {"score", score}};
}

// The copy shares nothing with this profile, but has only what the offline form holds: actorId,
// remote_data and ab_test are not carried over, and the validated coins become equal to the coins.
std::shared_ptr<Profile> Profile::Copy() const {
  return FromJson(CompactJson(ToJsonOffline(Application::Version(), Application::PlatformName())));
}

}  // namespace lumen
