#pragma once

#include <optional>

#include "server/backend/call.h"

namespace lumen::server {

Json RunClubAction(Call& call);

struct ClubCard {
  int64_t id = 0;
  std::string name;
  std::string description;
  // "open", "request" or "close".
  std::string status;
  std::string location;
  std::string logo;
  int64_t scoreRequired = 0;
  int64_t memberLimit = 0;
  int64_t memberCount = 0;
  // All that the present members have ever scored, which decides the league.
  int64_t totalScore = 0;
  int64_t league = 0;

  bool IsFull() const { return memberCount >= memberLimit; }
};

// Refuses an unknown club.
ClubCard FindClub(Call& call, int64_t id);
std::optional<ClubCard> ClubOf(Call& call, AccountId player);

// A profile's "group": the player's club, invitations and open join requests.
Json MembershipRecord(Call& call, AccountId player);

}  // namespace lumen::server
