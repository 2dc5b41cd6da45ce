/*
 * Runs the clubs on three tables: clubs for the details, members for who belongs and in which
 * role, and club_marks for requests, invitations and bans. Handlers that need a member start with
 * ActingMember, which finds the caller, the club and the role, and those that act on another
 * member go on to TargetMember. Players enter through Admit and leave through Expel, which keeps
 * each in one club at most. A check that fails throws a Refusal, and ClubRecord and
 * MembershipRecord build the JSON that the game reads.
 */
#include "server/backend/clubs.h"

#include <algorithm>

#include "platform/core/text.h"
#include "server/backend/accounts.h"
#include "server/backend/boards.h"
#include "server/backend/limits.h"

namespace lumen::server {
namespace {

// In rising order of rights; stored by number.
enum Role { kMember, kOfficer, kCoLeader, kLeader };
// Indexed by Role, so both must keep the same order. The numbers are in stored rows as well: a
// stored 2 reads as "co-leader".
constexpr std::string_view kRoleNames[] = {"member", "officer", "co-leader", "leader"};

// What a club can have noted about a player who is not a member.
constexpr std::string_view kRequested = "request";
constexpr std::string_view kInvited = "invite";
constexpr std::string_view kBanned = "ban";

// Bounds the "limit" that a new club may ask for.
constexpr int kLargestClub = 200;
constexpr int kLargestPage = 50;

// Empty for a player who is not in this club, even if they are in another.
std::optional<Role> RoleIn(Call& call, int64_t club, AccountId player) {
  const auto row =
      call.database.First("SELECT role FROM members WHERE club = ? AND account = ?", club, player);
  return row ? std::optional(static_cast<Role>(row->Integer(0))) : std::nullopt;
}

// No club is named, because a player has one membership at most.
void SetRole(Call& call, AccountId player, Role role) {
  call.database.Run("UPDATE members SET role = ? WHERE account = ?", static_cast<int>(role), player);
}

// The values go in by position, so the table's columns must stand as club, kind, account.
void Mark(Call& call, int64_t club, std::string_view kind, AccountId player) {
  call.database.Run("INSERT OR IGNORE INTO club_marks VALUES (?, ?, ?)", club, kind, player);
}

bool IsMarked(Call& call, int64_t club, std::string_view kind, AccountId player) {
  return call.database
      .First("SELECT 1 FROM club_marks WHERE club = ? AND kind = ? AND account = ?", club, kind, player)
      .has_value();
}

// Removing a mark that is not there does nothing, so callers need not look first.
void Unmark(Call& call, int64_t club, std::string_view kind, AccountId player) {
  call.database.Run("DELETE FROM club_marks WHERE club = ? AND kind = ? AND account = ?", club, kind, player);
}

std::vector<Database::Row> MarkedPlayers(Call& call, int64_t club, std::string_view kind) {
  return call.database.Run("SELECT account FROM club_marks WHERE club = ? AND kind = ? ORDER BY rowid", club,
                           kind);
}

// Takes the first column of each row, be it an account or a club, as text, since the game is given
// its ids as strings.
Json IdTexts(const std::vector<Database::Row>& rows) {
  Json ids = Json::array();
  for (const auto& row : rows) ids.push_back(row.Text(0));
  return ids;
}

// Checks neither room nor bans, which is left to the caller. Only this club's marks are cleared;
// requests and invitations at other clubs stay.
void Admit(Call& call, int64_t club, AccountId player, Role role) {
  if (ClubOf(call, player)) throw Refusal(kConflict, "in another club");
  call.database.Run("INSERT INTO members (account, club, role) VALUES (?, ?, ?)", player, club,
                    static_cast<int>(role));
  Unmark(call, club, kRequested, player);
  Unmark(call, club, kInvited, player);
}

// Does not look at the role. Taking out a leader this way needs a successor, as Leave provides.
void Expel(Call& call, AccountId player) {
  call.database.Run("DELETE FROM members WHERE account = ?", player);
}

// The caller as a member of the club that the request names.
struct Actor {
  AccountId id;
  ClubCard club;
  Role role;
};

void Require(bool allowed) {
  if (!allowed) throw Refusal(kForbidden, "not allowed");
}

// The refusals come in a fixed order: unknown club, then "not member", then "not allowed". The
// card returned is a snapshot, so its memberCount does not follow later changes.
Actor ActingMember(Call& call, Role least) {
  const AccountId caller = call.Caller();
  ClubCard club = FindClub(call, call.Id("group_id"));
  const std::optional<Role> role = RoleIn(call, club.id, caller);
  if (!role) throw Refusal(kForbidden, "not member");
  Require(*role >= least);
  return {caller, std::move(club), *role};
}

struct Target {
  AccountId id;
  Role role;
};

// Nobody acts on themselves or on the leader.
Target TargetMember(Call& call, const Actor& actor) {
  const AccountId id = call.Id("target_id");
  const std::optional<Role> role = RoleIn(call, actor.club.id, id);
  // "not member" would tell the game that the caller has lost the club.
  if (!role) throw Refusal(kNotFound, "player not found");
  Require(id != actor.id && *role != kLeader);
  return {id, *role};
}

// The type is a role's name for a member and "join" for an applicant.
Json MemberRecord(Call& call, AccountId id, std::string_view type) {
  const PlayerCard player = FindPlayer(call, id);
  return {{"client_id", std::to_string(id)}, {"name", player.name},
          {"score", player.score},           {"rank", player.level},
          {"country", player.country},       {"type", type},
          {"avatar", player.avatar}};
}

// The caller supplies the join requests because their form differs: Get sends whole player
// records, Search only ids.
Json ClubRecord(Call& call, const ClubCard& club, Json joinRequests) {
  Json members = Json::array();
  for (const auto& row :
       call.database.Run("SELECT account, role FROM members WHERE club = ? ORDER BY joined", club.id)) {
    // The stored number is used as an index unchecked, so a role in the table must be from 0 to 3.
    members.push_back(MemberRecord(call, row.Integer(0), kRoleNames[row.Integer(1)]));
  }
  const Json data = {{"options", {{"scoreRequired", club.scoreRequired}, {"LogoIcon", club.logo}}},
                     {"requests", {{"join", std::move(joinRequests)}}},
                     {"members", members},
                     {"invites", IdTexts(MarkedPlayers(call, club.id, kInvited))}};
  // Here "rank" is the league and "score" the gain of the current week, while "score_main" is the
  // total that decides the league.
  return {{"group_id", std::to_string(club.id)},
          {"name", club.name},
          {"description", club.description},
          {"location", club.location},
          {"limit", club.memberLimit},
          {"rank", club.league},
          {"score", ClubGain(call, club.id, Period::Week(call.now))},
          {"score_main", club.totalScore},
          {"status", club.status},
          {"data", data}};
}

// Everything is read and checked before the single UPDATE, so a refusal leaves the stored details
// as they were.
void StoreDetails(Call& call, int64_t club) {
  const Json& details = call.Object("data");
  const Json& options = Member(details, "options");
  const auto name = PlainName(ReadMember<std::string>(details, "name"));
  const auto description = ReadMember<std::string>(details, "description");
  const auto status = ReadMember<std::string>(details, "status");
  const auto location = ReadMember<std::string>(details, "location");
  const auto logo = ReadMember<std::string>(options, "LogoIcon");
  // The name is tested after PlainName, so one that it leaves empty is refused. Join relies on the
  // three statuses: it takes whatever is neither "open" nor "close" as "request".
  if (name.empty() || (status != "open" && status != "request" && status != "close")) {
    throw Refusal(kBadRequest, "invalid club");
  }
  RequireShort("name", name, kLongestClubName);
  RequireShort("description", description, kLongestClubDescription);
  RequireShort("location", location);
  RequireShort("LogoIcon", logo);
  call.database.Run(
      "UPDATE clubs SET name = ?, description = ?, status = ?, location = ?, logo = ?, score_required = ? "
      "WHERE id = ?",
      name, description, status, location, logo, ReadMember<int>(options, "scoreRequired"), club);
}

Json Create(Call& call) {
  const AccountId caller = call.Caller();
  // A limit of 500 becomes 200 and one of 0 becomes 1, which leaves room for the founder.
  const int64_t limit = std::clamp<int64_t>(call.Integer("limit"), 1, kLargestClub);
  // The row comes first because StoreDetails updates by id. Bad details, or a founder who is
  // already in a club, are refused only after this, so the action counts on its transaction to
  // take the row back.
  const int64_t club =
      call.database.First("INSERT INTO clubs (member_limit) VALUES (?) RETURNING id", limit)->Integer(0);
  StoreDetails(call, club);
  Admit(call, club, caller, kLeader);
  // The name is read back from the table, as PlainName may have changed what was sent.
  return {{"group_id", std::to_string(club)}, {"name", FindClub(call, club).name}};
}

Json Modify(Call& call) {
  StoreDetails(call, ActingMember(call, kLeader).club.id);
  return "modified";
}

// With a "client_id" the game asks for its own club, and learns here when it has lost it.
Json Get(Call& call) {
  call.Caller();
  // Only the presence of "client_id" counts; its value is not read, and the membership checked is
  // the caller's own.
  const bool asMember = FindMember(call.body, "client_id") != nullptr;
  const ClubCard club = asMember ? ActingMember(call, kMember).club : FindClub(call, call.Id("group_id"));
  Json requests = Json::array();
  for (const auto& row : MarkedPlayers(call, club.id, kRequested)) {
    requests.push_back(MemberRecord(call, row.Integer(0), "join"));
  }
  return ClubRecord(call, club, std::move(requests));
}

// The clubs that have invited the caller come first.
std::vector<ClubCard> MatchingClubs(Call& call, const Json& filter) {
  const auto typed = ReadMember<std::string>(filter, "name");
  RequireShort("name", typed, kLongestClubSearch);
  const std::string name = ToLower(typed);
  const auto location = ReadMember<std::string>(filter, "location");
  const auto lowestLeague = ReadMember<int>(filter, "rank");
  const auto showFull = ReadMember<bool>(filter, "show_full");
  const auto showClosed = ReadMember<bool>(filter, "show_closed");

  std::vector<ClubCard> clubs;
  // NOT IN yields 0 for an inviting club and 1 for the others, and 0 sorts first. Of clubs 1, 2
  // and 3 with an invitation from 3, the order is 3, 1, 2.
  for (const auto& row : call.database.Run("SELECT id FROM clubs ORDER BY id NOT IN (SELECT club FROM "
                                           "club_marks WHERE kind = ? AND account = ?), id",
                                           kInvited, call.Caller())) {
    ClubCard club = FindClub(call, row.Integer(0));
    // An empty search name is found in every name, so it filters nothing.
    if (ToLower(club.name).find(name) == std::string::npos || club.league < lowestLeague) continue;
    if (location != "any" && !EqualsIgnoreCase(location, club.location)) continue;
    // These filters hold for inviting clubs as well, so a closed one shows only with
    // "show_closed".
    if ((club.IsFull() && !showFull) || (club.status == "close" && !showClosed)) continue;
    clubs.push_back(std::move(club));
  }
  return clubs;
}

Json Search(Call& call) {
  const Json& filter = call.Object("data");
  const std::vector<ClubCard> clubs = MatchingClubs(call, filter);
  const int count = static_cast<int>(clubs.size());
  // Of 120 matches, a start of 40 and an end of 200 give clubs 40 to 89 and an "end" of 90, where
  // the next page begins. A start of 130 becomes 120 and gives an empty page. As start never
  // exceeds count, the second clamp's bounds stay in order.
  const int start = std::clamp(ReadMember<int>(filter, "start"), 0, count);
  const int end = std::clamp(ReadMember<int>(filter, "end"), start, std::min(start + kLargestPage, count));

  Json page = Json::array();
  for (int i = start; i < end; ++i) {
    page.push_back(ClubRecord(call, clubs[i], IdTexts(MarkedPlayers(call, clubs[i].id, kRequested))));
  }
  return {{"groups", page}, {"end", end}};
}

// An invitation opens a club that asks for requests or is closed, but makes no room in a full one.
Json Join(Call& call) {
  const AccountId caller = call.Caller();
  const ClubCard club = FindClub(call, call.Id("group_id"));
  // A member who asks again is approved before the checks for bans and room, so a full club does
  // not turn them away.
  if (RoleIn(call, club.id, caller)) return "approved";
  // The ban is tested ahead of the invitation, so being invited does not lift it.
  if (IsMarked(call, club.id, kBanned, caller)) throw Refusal(kForbidden, "banned");
  if (club.IsFull()) throw Refusal(kForbidden, "is full");

  if (club.status == "open" || IsMarked(call, club.id, kInvited, caller)) {
    Admit(call, club.id, caller, kMember);
    return "approved";
  }
  if (club.status == "close") throw Refusal(kForbidden, "closed");
  // Membership in another club does not stop a request; Admit refuses it once an officer approves.
  Mark(call, club.id, kRequested, caller);
  return "requested";
}

// A leader is followed by the longest-serving member of the highest role; the last member ends the club.
Json Leave(Call& call) {
  const Actor actor = ActingMember(call, kMember);
  // The leaver must be gone before the query below, or a leader would be found as their own
  // successor.
  Expel(call, actor.id);
  const auto senior = call.database.First(
      "SELECT account FROM members WHERE club = ? ORDER BY role DESC, joined LIMIT 1", actor.club.id);
  if (senior) {
    // This runs whoever leaves. After an ordinary member the highest role is still the leader, who
    // is set to leader again without effect.
    SetRole(call, senior->Integer(0), kLeader);
  } else {
    call.database.Run("DELETE FROM clubs WHERE id = ?", actor.club.id);
  }
  return "left";
}

// Roles change one step at a time, among those up to the actor's own.
Json Promote(Call& call) {
  const Actor actor = ActingMember(call, kOfficer);
  const Target target = TargetMember(call, actor);
  // An unknown name gives the end of the array, so role becomes 4 and fails the test against
  // kLeader.
  const auto* name = std::find(std::begin(kRoleNames), std::end(kRoleNames), call.Text("promote_to"));
  const int role = static_cast<int>(name - kRoleNames);
  // Lowering goes through here too. A co-leader (2) may move a member from 0 to 1 or another
  // co-leader from 2 to 1, but not a member from 0 to 2. An officer (1) cannot move another from 1
  // to 2, as 2 is above their own role.
  Require(role < kLeader && std::abs(role - target.role) == 1 &&
          std::max<int>(role, target.role) <= actor.role);
  SetRole(call, target.id, static_cast<Role>(role));
  return "promoted";
}

// Leaves no mark, so the player may join or ask again, unlike after a ban.
Json Kick(Call& call) {
  Expel(call, TargetMember(call, ActingMember(call, kOfficer)).id);
  return "kicked";
}

// TargetMember accepts members only, so a player outside the club cannot be banned.
Json Ban(Call& call) {
  const Actor actor = ActingMember(call, kCoLeader);
  const Target target = TargetMember(call, actor);
  Expel(call, target.id);
  Mark(call, actor.club.id, kBanned, target.id);
  return "banned";
}

// Promote stops below leader, so leadership passes on only here or when a leader leaves. The
// former leader stays on as co-leader.
Json Transfer(Call& call) {
  const Actor actor = ActingMember(call, kLeader);
  SetRole(call, TargetMember(call, actor).id, kLeader);
  SetRole(call, actor.id, kCoLeader);
  return "transferred";
}

// The game takes the code "403" from this action to mean a full club.
Json Approve(Call& call) {
  // Asks for kMember and tests the role below, because ActingMember would refuse a low role with
  // kForbidden, which the game would read as a full club.
  const Actor actor = ActingMember(call, kMember);
  const AccountId applicant = call.Id("target_id");
  if (actor.role < kOfficer) throw Refusal(kUnauthorized, "not allowed");
  if (!IsMarked(call, actor.club.id, kRequested, applicant)) throw Refusal(kNotFound, "request not found");
  // Refusing here keeps the request, so it can be approved once there is room.
  if (actor.club.IsFull()) throw Refusal(kForbidden, "is full");
  Admit(call, actor.club.id, applicant, kMember);
  return "approved";
}

Json RejectRequest(Call& call) {
  // A request that does not exist is no error, and the answer is the same.
  Unmark(call, ActingMember(call, kOfficer).club.id, kRequested, call.Id("target_id"));
  return "rejected";
}

Json Invite(Call& call) {
  // Any member may invite, whatever their role.
  const Actor actor = ActingMember(call, kMember);
  const AccountId guest = FindPlayer(call, call.Id("target_id")).id;
  // A player who is already in the club gets no mark, though the answer does not say so.
  if (!RoleIn(call, actor.club.id, guest)) Mark(call, actor.club.id, kInvited, guest);
  return "invited";
}

// The caller is a guest, so the club is looked up directly instead of through ActingMember, which
// would refuse them.
Json RejectInvite(Call& call) {
  const AccountId caller = call.Caller();
  Unmark(call, FindClub(call, call.Id("group_id")).id, kInvited, caller);
  return "rejected";
}

}  // namespace

// "get" and "search" only read, yet they run as writes, since the dispatcher sets the access for
// the whole link.
Json RunClubAction(Call& call) {
  return RunAction(call, {{"create", Create},
                          {"modify", Modify},
                          {"get", Get},
                          {"search", Search},
                          {"join", Join},
                          {"leave", Leave},
                          {"promote", Promote},
                          {"kick", Kick},
                          {"ban", Ban},
                          {"transfer", Transfer},
                          {"approve", Approve},
                          {"reject_request", RejectRequest},
                          {"invite", Invite},
                          {"reject_invite", RejectInvite}});
}

ClubCard FindClub(Call& call, int64_t id) {
  // Members and total are counted afresh at each lookup, so a club's league can fall when a strong
  // scorer leaves. The numbered parameters let one bound id serve all three places.
  const auto row = call.database.First(
      "SELECT name, description, status, location, logo, score_required, member_limit, "
      "(SELECT count(*) FROM members WHERE club = ?1), "
      "(SELECT sum(total) FROM totals JOIN members USING (account) WHERE club = ?1 AND board = ?2) "
      "FROM clubs WHERE id = ?1",
      id, kScoreBoard);
  if (!row) throw Refusal(kNotFound, "group not found");

  // Filled by position: the columns selected must follow the order of ClubCard's fields. The
  // league is left at 0 for the loop below.
  ClubCard club{id,           row->Text(0),    row->Text(1),    row->Text(2),    row->Text(3),
                row->Text(4), row->Integer(5), row->Integer(6), row->Integer(7), row->Integer(8)};
  // Each threshold reached adds one league, and an exact hit counts. With thresholds of 100, 500
  // and 1000, a total of 500 gives league 2; their order in the settings does not matter.
  for (const Json& threshold : Member(call.settings, "leaguePromotions")) {
    if (club.totalScore >= ReadJson<int64_t>(threshold)) ++club.league;
  }
  return club;
}

std::optional<ClubCard> ClubOf(Call& call, AccountId player) {
  const auto row = call.database.First("SELECT club FROM members WHERE account = ?", player);
  return row ? std::optional(FindClub(call, row->Integer(0))) : std::nullopt;
}

Json MembershipRecord(Call& call, AccountId player) {
  // The reverse of MarkedPlayers: the clubs that hold a mark on this player, not the players
  // marked by a club.
  const auto clubsThatMarked = [&](std::string_view kind) {
    return IdTexts(
        call.database.Run("SELECT club FROM club_marks WHERE kind = ? AND account = ?", kind, player));
  };
  // A list in form only: it holds one club or none.
  Json groups = Json::array();
  if (const auto club = ClubOf(call, player)) {
    groups.push_back({{"id", std::to_string(club->id)}, {"name", club->name}});
  }
  return {{"requests", {{"join", clubsThatMarked(kRequested)}, {"leave", Json::array()}}},
          {"invites", clubsThatMarked(kInvited)},
          {"groups", groups}};
}

}  // namespace lumen::server
