#pragma once

// Leaderboards. Games report running totals; a board ranks what those gained within its period.

#include "server/backend/calendar.h"
#include "server/backend/call.h"

namespace lumen::server {

inline constexpr std::string_view kScoreBoard = "weekly";
inline constexpr std::string_view kHallBoard = "hall";

Json GetPlayerBoard(Call& call);
Json GetClubBoard(Call& call);
// Hands out the rewards of finished weeks. A claim that lists in "credited" the ids of the rewards that the
// game has credited gets every other one it is due, with its "id", until a later claim lists it; a claim
// without that member gets each reward once, with no id.
Json CollectRewards(Call& call);

void RecordTotal(Call& call, AccountId id, std::string_view board, int64_t total);

// What a club's present members have scored in a period.
int64_t ClubGain(Call& call, int64_t club, Period period);

}  // namespace lumen::server
