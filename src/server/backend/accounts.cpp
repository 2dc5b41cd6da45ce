/*
 * Keeps each player's account as one flat JSON profile in a database row, with some members copied
 * into columns. Handlers take their input from the Call and, apart from Register, which creates
 * the account, establish the caller first. Profiles are written through StoreProfile, so that the
 * columns and the boards follow the JSON, and are read for replies through NestedProfile, which
 * gives them their nested form. History and reports only add rows.
 */
#include "server/backend/accounts.h"

#include <fmt/format.h>

#include <set>

#include "platform/core/crypto.h"
#include "server/backend/boards.h"
#include "server/backend/clubs.h"
#include "server/backend/limits.h"
#include "server/backend/pushes.h"

namespace lumen::server {
namespace {

// Saves arrive flat. These members stay on top in a reply; all others go under "data".
const std::set<std::string, std::less<>> kTopMembers = {
    "name", "email", "google_id", "status",          "country", "score",        "score_event", "coin",
    "cash", "rank",  "version",   "validated_coins", "invited", "isProMemeber", "platform",    "invite_code"};

// What only the backend may say. A save neither sets nor removes these.
constexpr const char* kBackendMembers[] = {"client_id",      "token",   "group",      "exposed_data",
                                           "inventoryItems", "invited", "invite_code"};

Json StoredProfile(Call& call, AccountId id) {
  const auto account = call.database.First("SELECT profile FROM accounts WHERE id = ?", id);
  if (!account) throw Refusal(kNotFound, "player not found");
  return ParseJson(account->Text(0));
}

// Every write of a profile belongs here, since FindPlayer reads the columns and not the JSON. The
// avatar is completed first because it is stored twice, inside the profile and in its own column.
// The member "rank" fills the column "level".
void StoreProfile(Call& call, AccountId id, Json profile) {
  profile["avatar"] = CompleteAvatar(Member(profile, "avatar"));
  const auto score = ReadMemberOr<int64_t>(profile, "score", 0);
  call.database.Run(
      "UPDATE accounts SET profile = ?, name = ?, country = ?, level = ?, score = ?, avatar = ? WHERE id = ?",
      CompactJson(profile), ReadMemberOr<std::string>(profile, "name", ""),
      ReadMemberOr<std::string>(profile, "country", "any"), ReadMemberOr<int>(profile, "rank", 0), score,
      CompactJson(profile["avatar"]), id);
  // The boards are given totals, not gains, so saving the same profile twice passes on the same
  // numbers.
  RecordTotal(call, id, kScoreBoard, score);
  RecordTotal(call, id, kHallBoard, ReadMemberOr<int>(profile, "hallWins", 0));
}

// Splits the flat profile by kTopMembers: "name" and "coin" stay on top, while "hallWins" moves
// under "data".
Json NestedProfile(Call& call, AccountId id) {
  Json profile = {{"client_id", std::to_string(id)}};
  Json data = Json::object();
  // items() only refers to the object, so flat is declared in the loop's header to live as long as
  // the loop.
  for (Json flat = StoredProfile(call, id); const auto& [key, value] : flat.items()) {
    (kTopMembers.contains(key) ? profile : data)[key] = std::move(value);
  }
  profile["data"] = std::move(data);
  // Membership comes from the clubs at each request; whatever group a profile had stored is
  // overwritten.
  profile["group"] = MembershipRecord(call, id);
  return profile;
}

Json GetOtherProfile(Call& call) {
  // The id is not used; the call is made to establish who is asking before another player's
  // profile is read.
  call.Caller();
  Json profile = NestedProfile(call, call.Id("client_id"));
  for (const char* personal : {"email", "google_id", "invite_code"}) profile.erase(personal);
  return profile;
}

// What lists show of a profile to every other player.
void RequireShortTexts(const Json& profile) {
  RequireShort("name", ReadMemberOr<std::string>(profile, "name", ""), kLongestPlayerName);
  RequireShort("country", ReadMemberOr<std::string>(profile, "country", ""));
  const Json& avatar = Member(profile, "avatar");
  for (const char* key : {"name", "icon", "iconLink", "prizeType"}) {
    if (const Json* text = FindMember(avatar, key); text && text->is_string()) RequireShort(key, *text);
  }
}

// The saved data replaces the whole profile, so an ordinary member that the client leaves out is
// gone afterwards.
Json SaveProfile(Call& call) {
  const AccountId id = call.Caller();
  Json profile = call.Object("data");
  // Has to run before the loop below, which erases client_id from the profile.
  if (ReadMember<std::string>(profile, "client_id") != std::to_string(id)) {
    throw Refusal(kForbidden, "not your profile");
  }
  RequireShortTexts(profile);
  if (const Json* name = FindMember(profile, "name"); name && name->is_string()) {
    profile["name"] = PlainName(name->get<std::string>());
  }
  const Json stored = StoredProfile(call, id);
  // Each of these is dropped from the save and put back from the stored profile if it is there. A
  // client that sends another invite_code thus keeps its old one, and a "token" that was never
  // stored disappears.
  for (const char* key : kBackendMembers) {
    profile.erase(key);
    if (const Json* kept = FindMember(stored, key)) profile[key] = *kept;
  }
  StoreProfile(call, id, std::move(profile));
  return "saved";
}

}  // namespace

// The row is inserted with the token's hash alone, because the guest name needs the id that the
// insert returns. StoreProfile then fills in the rest. The plain token stays in the call and is
// not written to the table.
Json Register(Call& call) {
  call.issuedToken = SecureToken();
  const AccountId id =
      call.database
          .First("INSERT INTO accounts (token_hash) VALUES (?) RETURNING id", HashToken(call.issuedToken))
          ->Integer(0);
  Json profile = Member(call.settings, "newProfile");
  profile["name"] = fmt::format("Guest {}", id);
  profile["invite_code"] = SecureToken(4);
  StoreProfile(call, id, std::move(profile));
  RememberPushToken(call, id);
  return "registered";
}

Json Login(Call& call) {
  return {{"config", Member(call.settings, "config")}, {"profile", GetMyProfile(call)}};
}

Json GetMyProfile(Call& call) {
  Json profile = NestedProfile(call, call.Caller());
  // The table holds just the hash, so the token is echoed from the request.
  profile["token"] = call.Text("token");
  return profile;
}

// One request serves two purposes: with a member "data" it saves the caller's own profile, without
// it the profile named by client_id is read.
Json GetOrSaveProfile(Call& call) {
  return FindMember(call.body, "data") ? SaveProfile(call) : GetOtherProfile(call);
}

Json AddHistory(Call& call) {
  const AccountId caller = call.Caller();
  const std::string type = call.Text("type"), data = call.Text("data");
  RequireShort("type", type);
  RequireShort("data", data);
  // The statement names no columns, so the values must keep the order of the table's columns. The
  // same holds for the reports below.
  call.database.Run("INSERT INTO history VALUES (?, ?, ?, ?)", caller, call.now, type, data);
  return "recorded";
}

Json ReportPlayer(Call& call) {
  const AccountId caller = call.Caller();
  const std::string target = call.Text("report_id"), reason = call.Text("reason");
  RequireShort("report_id", target);
  RequireShort("reason", reason);
  call.database.Run("INSERT INTO reports VALUES (?, ?, ?, ?)", caller, call.now, target, reason);
  return "reported";
}

// Builds the short card from the columns, without parsing the whole profile; only the avatar is
// JSON here.
PlayerCard FindPlayer(Call& call, AccountId id) {
  const auto row =
      call.database.First("SELECT name, country, level, score, avatar FROM accounts WHERE id = ?", id);
  if (!row) throw Refusal(kNotFound, "player not found");
  return {id, row->Text(0), row->Text(1), row->Integer(2), row->Integer(3), ParseJson(row->Text(4))};
}

// Builds a new object instead of patching the given one, so unknown members fall away. An avatar
// with just an "icon" comes back with that icon, the name "default", a prize of 0 and both flags
// false.
Json CompleteAvatar(const Json& avatar) {
  return {{"name", ReadMemberOr<std::string>(avatar, "name", "default")},
          {"icon", ReadMemberOr<std::string>(avatar, "icon", "default")},
          {"iconLink", WriteJson(ReadMemberOr<std::optional<std::string>>(avatar, "iconLink", std::nullopt))},
          {"prize", ReadMemberOr<int>(avatar, "prize", 0)},
          {"prizeType", ReadMemberOr<std::string>(avatar, "prizeType", "none")},
          {"isOwned", ReadMemberOr<bool>(avatar, "isOwned", false)},
          {"isUsing", ReadMemberOr<bool>(avatar, "isUsing", false)}};
}

}  // namespace lumen::server
