/*
 * Converts clubs and their members between the backend's JSON and the structs that the screens
 * share. A club is read in one pass: its own fields first, then the league looked up from its
 * rank, then the nested options, requests, invites and members. Full member rows are built on
 * request, while the count is always set. Of the two ways to write a club, the short one carries
 * the details that a player can choose.
 */
#include "social/club_data.h"

#include "config/config.h"
#include "platform/core/record.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

// Falls back to "default" both when the avatar is missing and when its name is empty, so a member
// read from JSON always has an avatar name.
std::string AvatarName(const Json& member) {
  const Json* avatar = FindMember(member, "avatar");
  const std::string name = avatar ? ReadMemberOr<std::string>(*avatar, "name", "") : "";
  return name.empty() ? "default" : name;
}

// A club's own members are sent whole players; a search is sent only their ids.
ClubData::Request ReadJoinRequests(const Json& join) {
  ClubData::Request requests;
  for (const Json& request : join) {
    // Every entry adds an id text, but only a readable object adds a player. Two plain ids and one
    // player give three `joinsIds` and one `join`, so the lists must not be matched by index.
    requests.joinsIds.push_back(JsonText(request));
    if (!request.is_object()) continue;
    try {
      requests.join.push_back(ClubMember::FromJson(request));
    } catch (const JsonError&) {
      // One unreadable request must not hide the club.
    }
  }
  return requests;
}

}  // namespace

ClubMember ClubMember::FromJson(const Json& json) {
  return {.client_id = ReadMember<std::string>(json, "client_id"),
          .name = ReadMember<std::string>(json, "name"),
          .memberRank = ReadMember<int>(json, "rank"),
          .type = ReadMember<std::string>(json, "type"),
          .score = ReadMember<std::int64_t>(json, "score"),
          .avatar = AvatarName(json),
          .country = ReadMember<std::string>(json, "country")};
}

// The keys differ from those that FromJson reads: the level goes out as "memberRank", and the
// avatar as a plain name instead of an object.
Json ClubMember::ToJson() const {
  return {{"client_id", client_id},   {"name", name}, {"clubName", clubName}, {"boardRank", boardRank},
          {"memberRank", memberRank}, {"type", type}, {"score", score},       {"avatar", avatar}};
}

std::shared_ptr<ClubData> ClubData::FromJson(const Json& json, bool includeMemebersData) {
  auto club = std::make_shared<ClubData>();
  club->id = ReadMember<std::string>(json, "group_id");
  club->name = ReadMember<std::string>(json, "name");
  club->description = ReadMember<std::string>(json, "description");
  // One key fills both fields.
  club->location = club->country = ReadMember<std::string>(json, "location");
  club->memeberLimit = ReadMember<int>(json, "limit");
  club->rank = ReadMember<int>(json, "rank");
  club->score = ReadMember<std::int64_t>(json, "score");
  club->status = ReadMember<std::string>(json, "status");
  // "score" and "score_main" are separate numbers; the second becomes the total.
  club->totalScore = ReadMember<std::int64_t>(json, "score_main");
  // The roles come from the config, not from the reply.
  club->member_types = GameManager::Config().memeberTypes;

  const League league = GameManager::Config().GetNearestLeague(club->rank);
  club->leagueName = league.name;
  club->leagueIcon = league.icon;

  const Json& data = Member(json, "data");
  club->scoreRequired = ReadMember<int>(Member(data, "options"), "scoreRequired");
  club->LogoIcon = ReadMember<std::string>(Member(data, "options"), "LogoIcon");
  // Only requests to join are read, so `requests.leave` stays empty.
  club->requests = ReadJoinRequests(Member(Member(data, "requests"), "join"));
  club->invites = ReadMember<std::vector<std::string>>(data, "invites");

  const Json& members = Member(data, "members");
  // Counted even when the rows are left out, so IsFull works on search results too.
  club->memebersCount = static_cast<int>(members.size());
  if (includeMemebersData) {
    // An unreadable member throws and fails the whole club, unlike a request to join, which is
    // skipped.
    for (const Json& member : members) club->memebers.push_back(ClubMember::FromJson(member));
  }
  return club;
}

Json ClubData::ToJson() const {
  // The logo is optional, so it goes through WriteJson.
  return {{"id", id},
          {"name", name},
          {"description", description},
          {"score", score},
          {"rank", rank},
          {"status", status},
          {"totalScore", totalScore},
          {"scoreRequired", scoreRequired},
          {"limit", memeberLimit},
          {"location", location},
          {"leagueName", leagueName},
          {"LogoIcon", WriteJson(LogoIcon)},
          {"country", country},
          {"leagueIcon", leagueIcon},
          {"member_types", WriteJson(member_types)}};
}

// Has no id and no score. The logo and the required score sit under "options", the same nesting
// that FromJson reads, and the roles are taken from the config rather than from this object.
Json ClubData::ToJsonShort() const {
  const Json options{{"LogoIcon", WriteJson(LogoIcon)},
                     {"scoreRequired", scoreRequired},
                     {"member_types", WriteJson(GameManager::Config().memeberTypes)}};
  return {{"name", name},          {"description", description}, {"status", status},
          {"limit", memeberLimit}, {"location", location},       {"rank", rank},
          {"options", options}};
}

}  // namespace lumen
