#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/json_fwd.h"

namespace lumen {

class Texture;

// A member of a club, or a player who asks to join it. Rows hold copies.
struct ClubMember {
  // Throws when a key other than the avatar is missing.
  static ClubMember FromJson(const Json& json);
  Json ToJson() const;
  bool operator==(const ClubMember&) const = default;

  std::string client_id{};
  int boardRank = 0;  // The place in the list that shows it, from 0.
  std::string name{};
  std::string clubId{};
  std::string clubName{};
  int memberRank = 0;  // The player's level.
  std::string type{};  // The role; "join" on a request to join.
  std::int64_t score = 0;
  std::string avatar{};
  std::shared_ptr<Texture> downloadedAvatar{};
  std::string rankIcon{};
  std::string country{};
};

// One club. The controller and the screens share it by pointer; a newer copy replaces it.
struct ClubData {
  // The pending requests.
  struct Request {
    std::vector<ClubMember> join;
    std::vector<ClubMember> leave;
    std::vector<std::string> joinsIds;
  };

  // Throws when a key is missing. Without `includeMemebersData` the members are only counted.
  static std::shared_ptr<ClubData> FromJson(const Json& json, bool includeMemebersData);
  Json ToJson() const;
  // What creating and editing a club send.
  Json ToJsonShort() const;

  bool IsFull() const { return memebersCount >= memeberLimit; }

  std::string id;
  std::string name = "none";
  std::string description = "none";
  std::int64_t score = 0;
  int rank = 0;                 // An index into the catalogue's leagues.
  std::string status = "open";  // "open", "request" or "close".
  int leagueEndTime = 0;
  std::int64_t totalScore = 0;
  int scoreRequired = 0;
  int memeberLimit = 50;
  std::string location = "any";
  std::string leagueName;
  int memebersCount = 0;
  std::optional<std::string> LogoIcon;
  std::string country;
  std::string leagueIcon;
  std::vector<ClubMember> memebers;
  Request requests;
  std::vector<std::string> member_types;
  std::vector<std::string> invites;
  // The viewing player's own role.
  bool isLeader = false;
  bool isColeader = false;
  bool isOfficer = false;
};

// The filter of a search for clubs. Each page of results moves `start` and `end` on.
struct ClubSreach {
  std::string client_id{};
  std::string name{};            // A part of the club's name.
  std::string location = "any";  // A country's name, not its code.
  bool showFull = false;
  int rank = 0;  // The lowest league.
  bool showClosed = false;
  int start = 0;
  int end = 20;
};

// The roles in a club, as the backend spells them.
namespace role {
inline constexpr char kLeader[] = "leader";
inline constexpr char kColeader[] = "co-leader";
inline constexpr char kOfficer[] = "officer";
inline constexpr char kMember[] = "member";
}  // namespace role

}  // namespace lumen
